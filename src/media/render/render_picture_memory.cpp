// The output formats that lie in plain memory.

#include "media/render/bmp_file.h"
#include "media/render/bmp_image.h"
#include "media/render/picture_size.h"
#include "media/render/render_picture.h"
#include "media/render/rgb_to_i420.h"
#include "util/log.h"

namespace {

class DibPicture final : public CSsRenderPicture {
public:
    DibPicture(SsPictureSize stSize, CSsBmpImage image)
        : CSsRenderPicture(SS_RENDER_FORMAT_DIB, stSize, image.GetPixels()), m_image(std::move(image)) {}

    SsErrorCode Save(const char* szPath) const override {
        BITMAPINFOHEADER stInfo = TopDownHeader(GetSize());
        stInfo.biSizeImage = static_cast<DWORD>(GetUpdateDataSize());
        return WriteBmpFile(szPath, stInfo, GetUpdateData());
    }

private:
    void* Data() override { return m_image.GetFile(); }

    const CSsBmpImage m_image;
};

class RawPicture final : public CSsRenderPicture {
public:
    RawPicture(SsPictureSize stSize, SsBytes pRgbData)
        : CSsRenderPicture(SS_RENDER_FORMAT_RAW, stSize, pRgbData.get()), m_pRgbData(std::move(pRgbData)) {}

private:
    void* Data() override { return m_pRgbData.get(); }

    const SsBytes m_pRgbData;
};

class YuvPicture final : public CSsRenderPicture {
public:
    YuvPicture(SsPictureSize stSize, SsBytes pRgbData, SsBytes pYuvData)
        : CSsRenderPicture(SS_RENDER_FORMAT_YUV, stSize, pRgbData.get()),
          m_pRgbData(std::move(pRgbData)),
          m_pYuvData(std::move(pYuvData)) {}

private:
    void Derive() override {
        ConvertRgb32ToI420(m_pRgbData.get(), m_pYuvData.get(), GetSize().dwWidth, GetSize().dwHeight);
    }
    void* Data() override { return m_pYuvData.get(); }

    const SsBytes m_pRgbData;
    const SsBytes m_pYuvData;
};

CSsRenderPicture::Ptr NoMemory() {
    return SS_FAIL(nullptr, "=== CSsRenderExternal::OnRmtScreenInfoUpdate. alloc error!");
}

}  // namespace

CSsRenderPicture::Ptr CSsRenderPicture::InitDIBFormat(SsPictureSize stSize) {
    auto image = CSsBmpImage::Create(stSize, 0);
    return image ? std::make_shared<DibPicture>(stSize, std::move(*image)) : NoMemory();
}

CSsRenderPicture::Ptr CSsRenderPicture::InitRawFormat(SsPictureSize stSize) {
    SsBytes pRgbData = AllocateFilled(PixelBytes(stSize), 0);
    return pRgbData ? std::make_shared<RawPicture>(stSize, std::move(pRgbData)) : NoMemory();
}

CSsRenderPicture::Ptr CSsRenderPicture::InitYuvFormat(SsPictureSize stSize) {
    SS_INFO("==> CSsRenderExternal::InitYuvFormat. enter.");
    SsBytes pRgbData = AllocateFilled(PixelBytes(stSize), 0);
    SsBytes pYuvData = AllocateFilled(I420Size(stSize.dwWidth, stSize.dwHeight), 0);
    if (!pRgbData || !pYuvData) return NoMemory();
    SS_INFO("<== CSsRenderExternal::InitYuvFormat. leave.");
    return std::make_shared<YuvPicture>(stSize, std::move(pRgbData), std::move(pYuvData));
}
