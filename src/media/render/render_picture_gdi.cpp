// The output formats that lie in GDI objects. A memory context needs no screen context, so they also work
// without a display.

#include "media/render/bmp_file.h"
#include "media/render/bmp_image.h"
#include "media/render/picture_size.h"
#include "media/render/render_picture.h"
#include "platform/win32/gdi_handle.h"
#include "platform/win32/gdi_image.h"
#include "platform/win32/last_error.h"
#include "util/log.h"

namespace {

constexpr std::uint8_t kMidGrey = 0x80;

// A bitmap that stays selected into a context of its own.
struct Canvas {
    win32::UniqueBitmap hBitmap;
    win32::UniqueMemoryDc hDC;  // goes first, and so lets go of the bitmap
    void* pPixels = nullptr;    // of a DIB section
};

// What a format's builder logs when it cannot make its canvas.
struct CanvasFailures {
    const char* szNoDc;  // the system error follows
    const char* szNoSection;
};

constexpr CanvasFailures kDdbFailures{
    "=== CSsRenderExternal::OnRmtScreenInfoUpdate. DC is NULL.dwError:",
    "=== CSsRenderExternal::OnRmtScreenInfoUpdate. CreateDIBSection error!"};
constexpr CanvasFailures kDcFailures{"=== CSsRenderExternal::InitDCFormat. DC is NULL. dwError:",
                                     "=== CSsRenderExternal::InitDCFormat. CreateDIBSection error!"};

std::optional<Canvas> CreateUpdateCanvas(SsPictureSize stSize, const CanvasFailures& failures) {
    Canvas canvas{.hDC = win32::UniqueMemoryDc(CreateCompatibleDC(nullptr))};
    if (!canvas.hDC) return SS_FAIL(std::nullopt, failures.szNoDc << GetLastError());

    const BITMAPINFO stInfo{TopDownHeader(stSize)};
    canvas.hBitmap.reset(
        CreateDIBSection(canvas.hDC.get(), &stInfo, DIB_RGB_COLORS, &canvas.pPixels, nullptr, 0));
    if (!canvas.hBitmap) return SS_FAIL(std::nullopt, failures.szNoSection);
    SelectObject(canvas.hDC.get(), canvas.hBitmap.get());
    return canvas;
}

SsErrorCode CheckHandle(const void* handle, const char* szName) {
    if (handle) return VC_OK;
    return SS_FAIL(SS_ERR_CREATEGDI, "=== OnRenderSizeUpdate. GDI Handle Check. "
                                         << szName << " was NULL. Error:" << GetLastError());
}

class GdiPicture : public CSsRenderPicture {
protected:
    GdiPicture(SsRenderFormat eFormat, SsPictureSize stSize, Canvas update)
        : CSsRenderPicture(eFormat, stSize, static_cast<std::uint8_t*>(update.pPixels)),
          m_update(std::move(update)) {}

    const Canvas m_update;

private:
    void* Header() override { return &m_stViewHeader; }

    SsViewHeader m_stViewHeader{.rcPicture = ToRect(GetSize())};
};

class DcPicture final : public GdiPicture {
public:
    DcPicture(SsPictureSize stSize, Canvas update)
        : GdiPicture(SS_RENDER_FORMAT_DC, stSize, std::move(update)) {}

    SsErrorCode Save(const char* szPath) const override {
        if (win32::SaveImage(m_update.hBitmap.get(), szPath)) return VC_OK;
        return SS_FAIL(SS_ERR_FILE, "E== CSsRenderExternal::OnSaveAsPic. cannot write " << szPath);
    }

private:
    void* Data() override { return m_update.hDC.get(); }
};

class DdbPicture final : public GdiPicture {
public:
    DdbPicture(SsPictureSize stSize, Canvas update)
        : GdiPicture(SS_RENDER_FORMAT_DDB, stSize, std::move(update)) {}

    SsErrorCode InitView(SsPictureSize stViewSize, float fScale, HBRUSH hBackground) override {
        Invalidate();
        m_viewImage.reset();
        m_stViewBitmap = {};
        m_stViewSize = stViewSize;
        m_fScale = fScale;
        SS_TRY(InitScaleView(hBackground));
        return InitDDB();
    }

    SsErrorCode Save(const char* szPath) const override {
        if (!m_viewImage) return GdiPicture::Save(szPath);
        return WriteBmpFile(szPath, TopDownHeader(m_stViewSize), m_viewImage->GetPixels());
    }

private:
    SsErrorCode InitScaleView(HBRUSH hBackground) {
        const SsRect view = ToRect(m_stViewSize);
        m_scale.hDC.reset(CreateCompatibleDC(m_update.hDC.get()));
        SS_TRY(CheckHandle(m_scale.hDC.get(), "m_hScaleDC"));
        m_scale.hBitmap.reset(CreateCompatibleBitmap(m_update.hDC.get(), view.right, view.bottom));
        SS_TRY(CheckHandle(m_scale.hBitmap.get(), "m_hScaleBitmap"));

        SelectObject(m_scale.hDC.get(), m_scale.hBitmap.get());
        const RECT all{0, 0, view.right, view.bottom};
        if (hBackground) FillRect(m_scale.hDC.get(), &all, hBackground);
        return VC_OK;
    }

    SsErrorCode InitDDB() {
        m_viewImage = CSsBmpImage::Create(m_stViewSize, kMidGrey);
        if (!m_viewImage) {
            return SS_FAIL(SS_ERR_NOMEMORY,
                           "=== CSsRenderExternal::InitDDB. Alloc update bmp memory failed.");
        }
        const SsRect view = ToRect(m_stViewSize);
        m_stViewBitmap = {.bmWidth = view.right,
                          .bmHeight = view.bottom,
                          .bmWidthBytes = view.right * LONG{SS_BYTES_PER_PIXEL},
                          .bmBitsPixel = SS_BIT_COUNT,
                          .bmBits = m_viewImage->GetPixels()};
        return VC_OK;
    }

    void Derive() override {
        if (!m_viewImage) return;
        UpdateViewData();
        if (!TransformToDDB()) SS_DETAIL("=== CSsRenderExternal::UpdateViewData. TransformToDDB failed!");
    }

    void UpdateViewData() {
        const SsRect source = ToRect(GetSize());
        const HDC hFrom = m_update.hDC.get();
        const HDC hTo = m_scale.hDC.get();
        if (m_fScale == 1.0F) {
            BitBlt(hTo, 0, 0, source.right, source.bottom, hFrom, 0, 0, SRCCOPY);
        } else {
            const auto scaled = [&](int side) {
                return static_cast<int>(static_cast<float>(side) * m_fScale);
            };
            SetStretchBltMode(hTo, HALFTONE);
            SetBrushOrgEx(hTo, 0, 0, nullptr);
            StretchBlt(hTo, 0, 0, scaled(source.right), scaled(source.bottom), hFrom, 0, 0, source.right,
                       source.bottom, SRCCOPY);
        }
        GdiFlush();
    }

    bool TransformToDDB() {
        BITMAPINFO stInfo{TopDownHeader(m_stViewSize)};
        const UINT uiRows = GetDIBits(m_scale.hDC.get(), m_scale.hBitmap.get(), 0, m_stViewSize.dwHeight,
                                      m_viewImage->GetPixels(), &stInfo, DIB_RGB_COLORS);
        return uiRows == m_stViewSize.dwHeight ||
               SS_FAIL(false, "===  CSsRenderExternal::TransformToDDB. Transform failed!");
    }

    void* Data() override { return &m_stViewBitmap; }

    SsPictureSize m_stViewSize;
    float m_fScale = 1.0F;
    Canvas m_scale;
    std::optional<CSsBmpImage> m_viewImage;  // set only when the whole view could be built
    BITMAP m_stViewBitmap;
};

}  // namespace

CSsRenderPicture::Ptr CSsRenderPicture::InitDDBFormat(SsPictureSize stSize) {
    auto update = CreateUpdateCanvas(stSize, kDdbFailures);
    return update ? std::make_shared<DdbPicture>(stSize, std::move(*update)) : nullptr;
}

CSsRenderPicture::Ptr CSsRenderPicture::InitDCFormat(SsPictureSize stSize) {
    auto update = CreateUpdateCanvas(stSize, kDcFailures);
    return update ? std::make_shared<DcPicture>(stSize, std::move(*update)) : nullptr;
}
