#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "interaction/annotation/anno_callback.h"
#include "interaction/annotation/anno_frames.h"
#include "platform/docformat/ds_format.h"
#include "screenshare/annotation.h"

class CMufArchive;

// Where the shared picture lies on the sharer's screen.
struct SsShareWndInfo {
    std::int32_t xpos = 0;
    std::int32_t ypos = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const SsShareWndInfo&) const = default;
};

// A role's annotation overlay. It drives the annotation model with the host's operations, keeps it equal to
// the peers' through the conference's registry, and offers the result as a picture or, on the live screen,
// has the model draw into the annotation window.
//
// Every operation may be called from any thread. The model lock is taken before the frame lock: call nothing
// else here while holding what LockAnnoFrame returned.
// Results are the model's own (1101 to 1200 for its errors), or SS_ERR_INVALIDSTATE before Init.
class CSsAnnotation final : private IDsFormatCB {
public:
    explicit CSsAnnotation(CSsAnnoCB* pAnnoCB) : m_pAnnoCB(pAnnoCB) {}

    // ---- Life cycle and geometry. A PPI word has the horizontal value in its low 16 bits.

    SsErrorCode Init(std::uint32_t dwUserID);
    // Copies the background; a record without pixels gives a white one. Without a window, the marks go into
    // the annotation frame, which always has the background's size.
    SsErrorCode BeginAnno(const SsBmpData* pBackground, std::uint32_t dwPPI, const SsSize* pAndroidSize,
                          bool bSharer, HWND hAnnoWnd, std::uint32_t dwWndID, std::int32_t iShareW,
                          std::int32_t iShareH);
    SsErrorCode EndAnno(bool bShare);
    // The marks keep their places on a picture of another size.
    SsErrorCode UpdateBackground(const SsBmpData* pBackground);
    // Source pixels for each picture pixel.
    void SetFactor(double dX, double dY);
    // A size that is not positive keeps the previous one.
    void SetShareWndInfo(SsShareWndInfo stShareWnd);
    // These two do nothing without an annotation window.
    void FullScreenAnnoWnd();
    void HideAnnoWnd();
    // The render size, in pixels.
    SsErrorCode UpdateDispSize(const SsSize* pSize);
    void SetBgColor(COLORREF color);
    void RenderCalc(float fZoom, std::int32_t x, std::int32_t y);
    static std::uint32_t GetLocalPpi();

    SsLockedAnnoFrame LockAnnoFrame() { return m_frames.Lock(); }

    // ---- What the conference reports

    // The conference has confirmed an object that this node asked for; its content goes out now.
    SsErrorCode HandleRemoteAnnoAdd(MC_Reg_Object* pObj, std::uint32_t dwAnnoID, CMufArchive* pArchive,
                                    bool bLaser);
    SsErrorCode HandleRemoteAnnoUpdate(const char* pEditName, const std::uint8_t* pData, std::uint32_t dwLen);
    SsErrorCode HandleRemoteAnnoDelete(std::uint32_t dwAnnoID, bool bLaser);

    // ---- The host's operations; see IComponentAS.

    // Does nothing before Init.
    void InitResources(const char* szFontFamily, std::uint32_t dwSelectionColor);
    SsErrorCode RegCustomerAnnot(const SsAnnoPicture* pPictures, std::uint32_t nCount);
    SsErrorCode SetPen(std::uint32_t dwPenType, const SsAnnoPen* pPen, SsAnnoPen* pOldPen);
    SsErrorCode SetBrush(const SsAnnoBrush* pBrush, SsAnnoBrush* pOldBrush);

    SsErrorCode CreateAnnotStart(std::uint32_t dwType, std::uint32_t dwSubType, const SsAnnoPoint* pPoint);
    SsErrorCode CreateAnnotUpdate(SsAnnoPoint* pPoint);
    // The new annotation's id, or 0.
    std::uint32_t CreateAnnotDone(std::uint8_t bCancel);

    SsErrorCode AnnotTextCreate(const SsAnnoText* pText, std::uint32_t* pdwAnnoID);
    SsErrorCode AnnotTextUpdate(std::uint32_t dwAnnoID, const SsAnnoText* pText, std::uint32_t dwFields);
    SsErrorCode AnnotTextGetInfo(std::uint32_t dwAnnoID, SsAnnoText* pText);

    SsErrorCode EditAnnotStart(const std::uint32_t* pIds, std::uint32_t nCount, std::int32_t iGripX,
                               std::int32_t iGripY, const SsAnnoPoint* pPoint);
    SsErrorCode EditAnnotUpdate(const SsAnnoPoint* pPoint);
    SsErrorCode EditAnnotDone(std::uint8_t bCancel);

    SsErrorCode LaserPointerCreate(const SsAnnoPoint* pPosition, std::uint32_t dwPictureID,
                                   std::uint32_t dwWidth, std::uint32_t dwHeight, std::uint32_t dwColor,
                                   std::uint32_t dwRimColor, std::uint32_t dwRimWidth, std::uint8_t bShowHere,
                                   const SsAnnoPoint* pHotSpot);
    SsErrorCode LaserPointerMove(const SsAnnoPoint* pPosition);
    SsErrorCode LaserPointerStop();

    // The id of the annotation hit, or 0.
    std::uint32_t HitTest(const SsAnnoPoint* pPoint, std::uint32_t dwHitMode, std::uint32_t dwUserID,
                          std::int32_t* piGripX, std::int32_t* piGripY);
    SsErrorCode HitTestRect(SsRect* pRect, std::uint32_t dwHitMode, std::uint32_t dwUserID,
                            std::uint32_t* pIds, std::uint32_t* pnCount);
    SsErrorCode HitTestLine(SsAnnoPoint pt1, SsAnnoPoint pt2, std::uint32_t dwHitMode, std::uint32_t dwUserID,
                            std::uint32_t* pIds, std::uint32_t* pnCount);

    SsErrorCode SelectStart(const SsAnnoPoint* pPoint);
    SsErrorCode SelectUpdate(const SsAnnoPoint* pPoint);
    SsErrorCode SelectDone(std::uint8_t bCancel, std::uint32_t dwSelectMode, std::uint32_t dwUserID,
                           std::uint32_t* pIds, std::uint32_t* pnCount);
    SsErrorCode SelectAnnot(std::uint32_t dwAnnoID);
    SsErrorCode SelectAnnots(const std::uint32_t* pIds, std::uint32_t nCount, std::uint32_t dwSelectMode,
                             std::uint32_t dwUserID, std::uint8_t bAdd);
    SsErrorCode UnSelectAnnot(std::uint32_t dwAnnoID);
    SsErrorCode UnSelectAnnots(const std::uint32_t* pIds, std::uint32_t nCount, std::uint8_t bAll);

    SsErrorCode DeleteAnnot(std::uint32_t dwAnnoID);
    SsErrorCode DeleteAnnots(const std::uint32_t* pIds, std::uint32_t nCount);
    SsErrorCode GetAnnotInfo(std::uint32_t dwAnnoID, SsAnnoInfo* pInfo);

private:
    struct FormatDeleter {
        void operator()(IDsFormat* pFormat) const { DestroyDsFormat(pFormat); }
    };

    // Everything below runs with m_csModel held.

    void OnSurfaceDataNotify(std::uint32_t dwDocID, std::uint32_t dwPageID, const RECT& rcChanged) override;
    void OnAnnotAddNotify(std::uint32_t dwDocID, std::uint32_t dwPageID, const std::uint32_t* pIds,
                          std::int32_t nCount) override;
    void OnAnnotUpdateNotify(std::uint32_t dwDocID, std::uint32_t dwPageID, const std::uint32_t* pIds,
                             std::int32_t nCount, bool bFlag) override;
    void OnAnnotDeleteNotify(std::uint32_t dwDocID, std::uint32_t dwPageID, const std::uint32_t* pIds,
                             std::int32_t nCount) override;

    void HandleLocalAnnoAdd(std::uint32_t dwDocID, std::uint32_t dwPageID,
                            std::span<const std::uint32_t> ids);
    void HandleLocalAnnoUpdate(std::uint32_t dwDocID, std::uint32_t dwPageID,
                               std::span<const std::uint32_t> ids, bool bFlag);
    void HandleLocalAnnoDelete(std::uint32_t dwPageID, std::span<const std::uint32_t> ids);
    // False when the model could not serialise the annotation.
    bool SendAnnot(std::uint32_t dwDocID, std::uint32_t dwPageID, std::uint32_t dwAnnoID, bool bFlag);

    bool HasPage() const { return m_dwDocID != 0 && m_dwPageID != 0; }
    void EnsurePage(SIZE sizePage);
    void PreparePage(SIZE sizePage, SIZE sizeDisplay);
    SsErrorCode UpdatePageDe();
    void UpdateAnnoWndPos(SsShareWndInfo stWnd);
    void CalcDisplayFactor(SIZE sizeDisplay);
    void ReapplyPenBrush();
    SsAnnoPoint ToPicture(SsAnnoPoint pt) const;

    // Takes m_csModel and yields the result of `call`. It is refused without a model, and when one of the
    // pointers that it reads is null.
    template <class Call, class... Pointee>
    SsErrorCode WithModel(const char* szName, Call call, const Pointee*... pNeeded);

    CSsAnnoCB* const m_pAnnoCB;
    CSsAnnoFrames m_frames;

    MC_Critical_Section m_csModel;  // guards the model and every member below
    std::unique_ptr<IDsFormat, FormatDeleter> m_pFormat;
    std::uint32_t m_dwDocID = 0;
    std::uint32_t m_dwPageID = 0;
    std::uint32_t m_dwPageDeID = 0;  // the page's background image
    double m_dFactorX = 1.0;
    double m_dFactorY = 1.0;
    float m_fFactorDisplay = 1.0f;
    std::uint32_t m_dwAnnotType = 0;  // of the annotation being created
    bool m_bSharer = false;
    SsAnnoPen m_stPen;    // the last SS_PEN_NORMAL; width 0 before the first
    SsAnnoPen m_stBrush;  // the last SS_PEN_PAINT
    HWND m_hAnnoWnd = 0;
    SsShareWndInfo m_stAnnoWnd;  // as last applied to the window
    SsShareWndInfo m_stShareWnd;
};
