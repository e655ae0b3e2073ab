#include "media/render/render_picture.h"

#include <cstring>

#include "media/render/picture_size.h"
#include "util/log.h"

std::size_t CSsRenderPicture::GetUpdateDataSize() const {
    return PixelBytes(m_stSize);
}

std::uint8_t* CSsRenderPicture::Update(const std::uint8_t* pPixels) {
    std::memcpy(m_pUpdateData, pPixels, GetUpdateDataSize());
    Invalidate();
    return m_pUpdateData;
}

void CSsRenderPicture::Describe(SsRenderData& stData) {
    if (!m_bDerived) Derive();
    m_bDerived = true;
    stData = {static_cast<std::uint8_t>(m_eFormat), Header(), Data()};
}

SsErrorCode CSsRenderPicture::Save(const char* /*szPath*/) const {
    return SS_FAIL(SS_ERR_FILE, "E== CSsRenderExternal::OnSaveAsPic. cannot save format " << m_eFormat);
}
