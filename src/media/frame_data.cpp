/*
 * Passes pictures from a producer to a consumer by changing slot states under one mutex, while the
 * pixels are filled and read outside the lock. A slot becomes ready in SetFrameReady, handling in
 * GetFrameToHandle and handled in SetFrameHandled, after which GetFrameToInsert may give it out
 * again. Within a state, the choice of slot depends on ullOrder, the number a picture gets when it
 * becomes ready. InitBuffer must succeed first, since it provides the pixel memory and the shape.
 */
#include "media/frame_data.h"

#include "util/log.h"

namespace SsFrameBuffer {

CSsFrameData::CSsFrameData() {
    SS_INFO("=== SsFrameBuffer::CSsFrameData()");
}

CSsFrameData::~CSsFrameData() {
    SS_INFO("=== SsFrameBuffer::~CSsFrameData()");
}

SsErrorCode CSsFrameData::InitBuffer(void* pOwner, NotifyCallback pfnNotify, const SsBmpData* pInfo) {
    if (!pInfo)
        return SS_FAIL(SS_ERR_INVALIDPARAM, "<== SsFrameBuffer::InitBuffer() NULL frame information.");
    SS_INFO("==> SsFrameBuffer::InitBuffer() size:" << pInfo->size);

    const std::lock_guard lock(m_mutex);
    m_bNotifyPending = false;
    // With slots of 8000 bytes, a picture of 6000 is only reshaped. m_dwBufferSize stays 8000, so
    // a later picture of 8000 still fits.
    if (pInfo->size <= m_dwBufferSize) {
        m_evtReady.reset_event();
        ShapeSlots(*pInfo);
        SS_INFO("<== SsFrameBuffer::InitBuffer() Same size. ret:" << VC_OK);
        return VC_OK;
    }

    // This sets the capacity to 0, and it is raised again only after the last allocation. If one
    // fails, the next InitBuffer with a size above 0 allocates afresh instead of relying on
    // half-filled slots.
    ClearBuffer();
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].pixels.reset(CSsUtil::AllocMemery(pInfo->size));
        if (!m_slots[i].pixels) {
            return SS_FAIL(SS_ERR_NOMEMORY, "<== SsFrameBuffer::InitBuffer()  Alloc memery failed! i:" << i);
        }
    }
    ShapeSlots(*pInfo);
    m_dwBufferSize = pInfo->size;
    m_pOwner = pOwner;
    m_pfnNotify = pfnNotify;
    SS_INFO("<== SsFrameBuffer::InitBuffer() ret:" << VC_OK);
    return VC_OK;
}

void CSsFrameData::UninitBuffer() {
    const SsTraceScope scope("SsFrameBuffer::UninitBuffer()");
    const std::lock_guard lock(m_mutex);
    ClearBuffer();
}

void CSsFrameData::ClearBuffer() {
    SS_INFO("=== SsFrameBuffer::ClearBuffer() size:" << m_dwBufferSize);
    m_evtReady.reset_event();
    m_slots = {};
    m_stInfo = {};
    m_dwBufferSize = 0;
}

void CSsFrameData::ShapeSlots(const SsBmpData& info) {
    // Rows are padded to whole 32-bit words: 1366 pixels of 24 bits make 32784 bits, which round
    // up to 1025 words or 4100 bytes.
    m_stInfo = {.size = info.size,
                .iLineOffset = static_cast<std::int32_t>((info.uiBitCount * info.uiBmpWidth + 31) / 32 * 4),
                .uiBitCount = info.uiBitCount,
                .uiBmpWidth = info.uiBmpWidth,
                .uiBmpHeight = info.uiBmpHeight};
    for (Slot& slot : m_slots) {
        slot.frame = m_stInfo;
        // The shared record carries no pixel address, so this must follow the copy.
        slot.frame.pBuffer = slot.pixels.get();
        slot.ullOrder = 0;
    }
}

SsBmpData* CSsFrameData::GetFrameToInsert() {
    const std::lock_guard lock(m_mutex);
    for (const SsFrameState eState : {SS_FRAME_FREE, SS_FRAME_HANDLED, SS_FRAME_READY}) {
        if (Slot* pSlot = GetEarliestFrame(eState)) {
            // A slot being filled counts as free, which hides it from GetFrameToHandle and leaves
            // it reusable if the producer gives up. A second call before SetFrameReady can
            // therefore return the same slot.
            pSlot->frame.state = SS_FRAME_FREE;
            SS_DETAIL("[Frame] SsFrameBuffer::GetFrameToInsert() pBuffer:" << &pSlot->frame);
            return &pSlot->frame;
        }
    }
    SS_INFO("[Frame] SsFrameBuffer::GetFrameToInsert()  Get buffer NULL");
    return nullptr;
}

SsErrorCode CSsFrameData::SetFrameReady(SsBmpData* pFrame) {
    const std::lock_guard lock(m_mutex);
    Slot* pSlot = FindSlot(pFrame);
    if (pSlot) {
        pFrame->state = SS_FRAME_READY;
        pSlot->ullOrder = ++m_ullLastOrder;
        SS_DETAIL("[Frame] SsFrameBuffer::SetFrameReady() pBuffer:" << pFrame << ", time:" << pFrame->time);
    }
    // Pictures that become ready before the next take share one callback and one event;
    // GetFrameToHandle clears the flag.
    if (!m_bNotifyPending) {
        m_bNotifyPending = true;
        if (m_pfnNotify && m_pOwner) m_pfnNotify(m_pOwner, 0);
        m_evtReady.set_event();
    }
    return pSlot ? VC_OK : SS_ERR_FAILED;
}

SsBmpData* CSsFrameData::GetFrameToHandle(bool bForce) {
    const std::lock_guard lock(m_mutex);
    // Done under the same lock as the search: a picture that is ready now is found below, and a
    // later one signals anew.
    m_bNotifyPending = false;
    m_evtReady.reset_event();
    for (const SsFrameState eState : {SS_FRAME_READY, SS_FRAME_HANDLED}) {
        if (Slot* pSlot = GetLatestFrame(eState)) {
            pSlot->frame.state = SS_FRAME_HANDLING;
            SS_DETAIL("[Frame] SsFrameBuffer::GetFrameToHandle() pBuffer:"
                      << &pSlot->frame << ", time:" << pSlot->frame.time << ", bForce:" << bForce);
            return &pSlot->frame;
        }
    }
    SS_INFO("[Frame] SsFrameBuffer::GetFrameToHandle()  Get buffer NULL");
    return nullptr;
}

SsErrorCode CSsFrameData::SetFrameHandled(SsBmpData* pFrame) {
    const std::lock_guard lock(m_mutex);
    const Slot* pHandled = FindSlot(pFrame);
    if (!pHandled) {
        SS_INFO("[Frame]SsFrameBuffer::SetFrameHandled() Search buffer failed, pBuffer:" << pFrame);
        return SS_ERR_FAILED;
    }
    pFrame->state = SS_FRAME_HANDLED;
    // Ready pictures older than the handled one are retired, or the next take would go back in
    // time. If 5 was handled while 4 and 6 are ready, 4 becomes handled and 6 stays ready.
    for (Slot& slot : m_slots) {
        if (slot.frame.state == SS_FRAME_READY && slot.ullOrder < pHandled->ullOrder) {
            slot.frame.state = SS_FRAME_HANDLED;
        }
    }
    SS_DETAIL("[Frame] SsFrameBuffer::SetFrameHandled() pBuffer:" << pFrame << ", time:" << pFrame->time);
    return VC_OK;
}

SsErrorCode CSsFrameData::GetFrameBufferInfo(std::uint32_t& uiWidth, std::uint32_t& uiHeight,
                                             std::uint32_t& uiBitCount) const {
    // One copy taken under the lock, so the three values belong to the same shape.
    const SsBmpData info = GetFrameInfo();
    uiWidth = info.uiBmpWidth;
    uiHeight = info.uiBmpHeight;
    uiBitCount = info.uiBitCount;
    return VC_OK;
}

SsBmpData CSsFrameData::GetFrameInfo() const {
    const std::lock_guard lock(m_mutex);
    return m_stInfo;
}

CSsFrameData::Slot* CSsFrameData::GetLatestFrame(SsFrameState eState) {
    Slot* pBest = nullptr;
    for (Slot& slot : m_slots) {
        if (slot.frame.state == eState && (!pBest || slot.ullOrder > pBest->ullOrder)) pBest = &slot;
    }
    return pBest;
}

CSsFrameData::Slot* CSsFrameData::GetEarliestFrame(SsFrameState eState) {
    Slot* pBest = nullptr;
    for (Slot& slot : m_slots) {
        if (slot.frame.state == eState && (!pBest || slot.ullOrder < pBest->ullOrder)) pBest = &slot;
    }
    return pBest;
}

CSsFrameData::Slot* CSsFrameData::FindSlot(const SsBmpData* pFrame) {
    // Compares addresses without reading through pFrame, so null or a foreign pointer just finds
    // nothing.
    for (Slot& slot : m_slots) {
        if (&slot.frame == pFrame) return &slot;
    }
    return nullptr;
}

}  // namespace SsFrameBuffer
