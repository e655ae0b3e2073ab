// The overlay's life cycle, its sizes and units, its window and its background.

#include "interaction/annotation/annotation.h"

#include <algorithm>

#include "platform/win32/gdi_handle.h"
#include "platform/win32/window.h"
#include "util/display_metrics.h"
#include "util/log.h"

namespace {

constexpr SIZE kDefaultPpi{DS_DEFAULT_PPI, DS_DEFAULT_PPI};
constexpr SIZE kDefaultPageTwips{25200, 15750};

bool IsPositive(SIZE size) {
    return size.cx > 0 && size.cy > 0;
}

SIZE PpiOf(std::uint32_t dwPPI) {
    const SIZE ppi{LOWORD(dwPPI), HIWORD(dwPPI)};
    return IsPositive(ppi) ? ppi : kDefaultPpi;
}

SIZE PpiOf(HDC hScreen) {
    return {GetDeviceCaps(hScreen, LOGPIXELSX), GetDeviceCaps(hScreen, LOGPIXELSY)};
}

SIZE ToTwips(SIZE pixels, std::uint32_t dwPPI) {
    const auto convert = [](LONG lPixels, LONG lPpi) {
        constexpr float kLargest = 1 << 30;
        const float fTwips =
            static_cast<float>(lPixels) * DS_TWIPS_PER_INCH / static_cast<float>(lPpi) + 0.5f;
        return static_cast<LONG>(std::clamp(fTwips, -kLargest, kLargest));
    };
    const SIZE ppi = PpiOf(dwPPI);
    return {convert(pixels.cx, ppi.cx), convert(pixels.cy, ppi.cy)};
}

SIZE GetScreenTwips() {
    const win32::UniqueWindowDc hScreen = win32::AcquireDc(0);
    if (!hScreen) return kDefaultPageTwips;

    const SIZE ppi = PpiOf(hScreen.get());
    if (!IsPositive(ppi)) {
        SS_ERROR("CSsAnnotation::Init. GetDeviceCaps HORZRES VERTRES Error! x:" << ppi.cx
                                                                                << ", y:" << ppi.cy);
        return kDefaultPageTwips;
    }
    return {GetWindowDeviceCaps(hScreen.get(), HORZRES) * DS_TWIPS_PER_INCH / ppi.cx,
            GetWindowDeviceCaps(hScreen.get(), VERTRES) * DS_TWIPS_PER_INCH / ppi.cy};
}

struct AnnoSize {
    SIZE page;  // twips, as is the display
    SIZE display;
};

AnnoSize GetAnnoSize(SIZE sizeFrame, std::uint32_t dwRemotePPI, const SsSize* pAndroidSize, SIZE sizeShare) {
    const bool bUseShare = IsPositive(sizeShare) && sizeShare != sizeFrame;
    if (bUseShare) SS_INFO("<== CSsAnnotation::GetAnnoSize()... sizeorg != sizeshare");
    if (pAndroidSize) {
        SS_INFO("=== CSsAnnotation::GetAnnoSize() AndroidX:" << pAndroidSize->cx
                                                             << ", AndroidY:" << pAndroidSize->cy);
    }
    return {ToTwips(bUseShare ? sizeShare : sizeFrame, dwRemotePPI),
            ToTwips(sizeFrame, CSsAnnotation::GetLocalPpi())};
}

}  // namespace

// ---- Life cycle

SsErrorCode CSsAnnotation::Init(std::uint32_t dwUserID) {
    const std::lock_guard lock(m_csModel);
    if (!m_pFormat) m_pFormat.reset(CreateDsFormat(this, dwUserID));
    EnsurePage(GetScreenTwips());
    return VC_OK;
}

void CSsAnnotation::EnsurePage(SIZE sizePage) {
    if (m_dwDocID == 0) m_dwDocID = m_pFormat->CreateDoc();
    if (m_dwPageID == 0) m_dwPageID = m_pFormat->CreatePage(m_dwDocID, sizePage);
}

SsErrorCode CSsAnnotation::BeginAnno(const SsBmpData* pBackground, std::uint32_t dwPPI,
                                     const SsSize* pAndroidSize, bool bSharer, HWND hAnnoWnd,
                                     std::uint32_t dwWndID, std::int32_t iShareW, std::int32_t iShareH) {
    const std::lock_guard lock(m_csModel);
    if (!pBackground)
        return SS_CHECK(SS_ERR_INVALIDSTATE, "=== CSsAnnotation::BeginAnno. pBackground is Null. ret: ");
    if (!m_pFormat)
        return SS_CHECK(SS_ERR_INVALIDSTATE, "=== CSsAnnotation::BeginAnno. Format is Null. ret: ");

    m_hAnnoWnd = hAnnoWnd;
    SS_CHECK(m_pFormat->SetWndID(dwWndID), "=== CSsAnnotation::BeginAnno  m_pFormat->SetWndID failed!! ret:");
    m_bSharer = bSharer;

    // Without pictures the page is still made: it takes the peers' marks until a background comes.
    const SsErrorCode ret = m_frames.InitFrameBuffer(*pBackground);
    const AnnoSize stSize = GetAnnoSize(m_frames.GetSize(), dwPPI, pAndroidSize, {iShareW, iShareH});
    PreparePage(stSize.page, stSize.display);
    SS_CHECK(UpdatePageDe(), "=== CSsAnnotation::BeginAnno UpdatePageDe Error! ret:");

    m_stAnnoWnd = {};
    if (m_bSharer) {
        FullScreenAnnoWnd();
    } else {
        HideAnnoWnd();
    }
    SS_INFO("<== CSsAnnotation::BeginAnno()  ret:" << ret << ", DocID:" << m_dwDocID << ", PageID:"
                                                   << m_dwPageID << ", PageDeID:" << m_dwPageDeID);
    return ret;
}

void CSsAnnotation::PreparePage(SIZE sizePage, SIZE sizeDisplay) {
    SS_CHECK(m_pFormat->SetDispSize(sizeDisplay, /*redraw=*/false),
             "=== CSsAnnotation::BeginAnno  m_pFormat->SetDispSize failed!! ret:");
    m_pFormat->ReservedAfterSurface(0);
    CalcDisplayFactor(sizeDisplay);
    ReapplyPenBrush();

    EnsurePage(sizePage);
    SS_CHECK(m_pFormat->SetPageSize(m_dwDocID, m_dwPageID, sizePage),
             "=== CSsAnnotation::BeginAnno  m_pFormat->SetPageSize failed!! ret:");
    if (m_bSharer) {
        SS_CHECK(m_pFormat->DeleteAllAnnots(m_dwDocID, m_dwPageID),
                 "=== CSsAnnotation::BeginAnno  m_pFormat->DeleteAllAnnots failed!! ret:");
    }
    SS_CHECK(m_pFormat->SetZoomReal(m_dwDocID, DS_ZOOM_FIT),
             "=== CSsAnnotation::BeginAnno  m_pFormat->SetZoomReal failed!! ret:");
}

SsErrorCode CSsAnnotation::EndAnno(bool bShare) {
    const std::lock_guard lock(m_csModel);
    HideAnnoWnd();
    if (!m_pFormat)
        return SS_CHECK(SS_ERR_INVALIDSTATE, "<== CSsAnnotation::EndAnnotation. Format is Null. ret: ");

    if (m_dwPageID != 0) {
        if (bShare) {
            SS_INFO("=== CSsAnnotation::EndAnno()  DeleteAllAnnots ");
            m_pFormat->DeleteAllAnnots(m_dwDocID, m_dwPageID);
        } else {
            m_pFormat->LaserPointerStop();
        }
        m_pFormat->DeletePage(m_dwDocID, m_dwPageID);
    }
    if (m_dwDocID != 0) m_pFormat->DeleteDoc(m_dwDocID);
    m_dwDocID = m_dwPageID = m_dwPageDeID = 0;
    m_hAnnoWnd = 0;
    return VC_OK;
}

// ---- The background and the annotation frame

SsErrorCode CSsAnnotation::UpdateBackground(const SsBmpData* pBackground) {
    if (!pBackground) {
        SS_RECORD_FAILURE("E== CSsAnnotation::UpdateBackground()  Null pBackground.");
        return SS_ERR_INVALIDPARAM;
    }
    const std::lock_guard lock(m_csModel);
    SsErrorCode ret = m_frames.BackgroundTrans(*pBackground);
    if (ret == VC_OK) ret = UpdatePageDe();
    if (ret != VC_OK)
        SS_RECORD_FAILURE("E== CSsAnnotation::UpdateBackground(), Call UpdatePageDe failed!  ret:" << ret);
    return ret;
}

// Gives the page its background image, or replaces the one that it has.
SsErrorCode CSsAnnotation::UpdatePageDe() {
    if (!m_pFormat) return VC_OK;

    const DsBitmap stImage = m_frames.GetPageImage();
    SsErrorCode ret = VC_OK;
    if (m_dwPageDeID == 0 && HasPage()) {
        m_dwPageDeID = m_pFormat->CreatePageDe(m_dwDocID, m_dwPageID, stImage, DS_IMAGE_BITMAP);
        if (m_dwPageDeID == 0) return SS_ERR_FAILED;
    } else {
        ret = m_pFormat->UpdatePageDe(m_dwDocID, m_dwPageID, m_dwPageDeID, stImage, DS_IMAGE_BITMAP);
    }
    SS_CHECK(m_pFormat->SetCurrentPage(m_dwDocID, m_dwPageID),
             "=== CSsAnnotation::UpdatePageDe. VC_OK != m_pFormat->SetCurrentPage! ret:");
    return ret;
}

void CSsAnnotation::OnSurfaceDataNotify(std::uint32_t, std::uint32_t, const RECT&) {
    if (m_hAnnoWnd) return;

    m_frames.TransData2FrameBuffer(m_pFormat->GetSurfaceDC());
    m_pFormat->ReleaseSurfaceDC();
    SS_DETAIL("=== CSsAnnotation::OnSurfaceDataNotify() buffer = " << m_frames.GetPageImage().bits
                                                                   << ", W:" << m_frames.GetSize().cx
                                                                   << ", H:" << m_frames.GetSize().cy);
    if (m_pAnnoCB) m_pAnnoCB->AnnotationUpdate();
}

void CSsAnnotation::SetBgColor(COLORREF color) {
    const std::lock_guard lock(m_csModel);
    SS_INFO("CSsAnnotation::SetBgColor...bgColor=" << color);
    if (!m_pFormat) return SS_ERROR("CAsAnnotation::SetBgColor..NULL == m_pFormat");
    m_pFormat->SetBgColor(color);
}

void CSsAnnotation::RenderCalc(float fZoom, std::int32_t x, std::int32_t y) {
    const std::lock_guard lock(m_csModel);
    SS_INFO("=== CSsAnnotation::RenderCalc. Zoom: " << fZoom << ", x:" << x << ", y:" << y);
    if (m_bSharer && m_pFormat) m_pFormat->RenderCalc();
}

// ---- Sizes and factors

std::uint32_t CSsAnnotation::GetLocalPpi() {
    SIZE ppi = PpiOf(win32::AcquireDc(0).get());
    if (!IsPositive(ppi)) ppi = kDefaultPpi;
    return MAKELONG(ppi.cx, ppi.cy);
}

void CSsAnnotation::SetFactor(double dX, double dY) {
    const std::lock_guard lock(m_csModel);
    if (dX == m_dFactorX && dY == m_dFactorY) return;
    m_dFactorX = dX;
    m_dFactorY = dY;
    ReapplyPenBrush();
}

SsErrorCode CSsAnnotation::UpdateDispSize(const SsSize* pSize) {
    if (!pSize) return SS_ERR_INVALIDPARAM;
    const std::lock_guard lock(m_csModel);
    if (!m_pFormat) return VC_OK;

    const SIZE sizeDisplay = ToTwips({pSize->cx, pSize->cy}, GetLocalPpi());
    SsErrorCode ret = m_pFormat->SetDispSize(sizeDisplay, /*redraw=*/true);
    if (ret == VC_OK) ret = m_pFormat->SetCurrentPage(m_dwDocID, m_dwPageID);
    CalcDisplayFactor(sizeDisplay);
    ReapplyPenBrush();
    return ret;
}

void CSsAnnotation::CalcDisplayFactor(SIZE sizeDisplay) {
    const SIZE sizeImage = m_frames.GetSize();
    if (!IsPositive(sizeImage)) return;
    m_fFactorDisplay = std::min(static_cast<float>(sizeDisplay.cx) / static_cast<float>(sizeImage.cx),
                                static_cast<float>(sizeDisplay.cy) / static_cast<float>(sizeImage.cy));
}

void CSsAnnotation::ReapplyPenBrush() {
    if (m_stPen.dwWidth != 0) SetPen(SS_PEN_NORMAL, &m_stPen, nullptr);
    if (m_stBrush.dwWidth != 0) SetPen(SS_PEN_PAINT, &m_stBrush, nullptr);
}

// ---- The annotation window

void CSsAnnotation::SetShareWndInfo(SsShareWndInfo stShareWnd) {
    const std::lock_guard lock(m_csModel);
    if (!IsPositive({stShareWnd.width, stShareWnd.height})) {
        stShareWnd.width = m_stShareWnd.width;
        stShareWnd.height = m_stShareWnd.height;
    }
    m_stShareWnd = stShareWnd;
}

void CSsAnnotation::FullScreenAnnoWnd() {
    const std::lock_guard lock(m_csModel);
    if (m_hAnnoWnd) ShowWindow(m_hAnnoWnd, SW_SHOW);
    UpdateAnnoWndPos(m_stShareWnd);
}

void CSsAnnotation::HideAnnoWnd() {
    const std::lock_guard lock(m_csModel);
    UpdateAnnoWndPos({});
}

void CSsAnnotation::UpdateAnnoWndPos(SsShareWndInfo stWnd) {
    if (!m_hAnnoWnd || stWnd == m_stAnnoWnd) return;
    m_stAnnoWnd = stWnd;
    SetWindowPos(m_hAnnoWnd, HWND_TOPMOST, stWnd.xpos, stWnd.ypos, stWnd.width, stWnd.height, SWP_SHOWWINDOW);
    const SsSize size{stWnd.width, stWnd.height};
    UpdateDispSize(&size);
}
