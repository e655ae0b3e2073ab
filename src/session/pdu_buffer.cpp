#include "session/pdu_buffer.h"

#include <algorithm>
#include <new>

#include "platform/win32/clock.h"
#include "util/log.h"

namespace {

constexpr std::uint32_t kInsertsPerLog = 100;
constexpr std::uint32_t kOverflowsPerLog = 50;

// False when memory runs out; the slot is then null, or has no buffer.
bool MakeRoom(std::shared_ptr<SsPduEntry>& pSlot, std::uint32_t dwCapacity) {
    try {
        if (!pSlot) pSlot = std::make_shared<SsPduEntry>();
        if (pSlot->dwBufferSize >= dwCapacity) return true;
        *pSlot = {};
        pSlot->pBuffer = std::make_unique<std::uint8_t[]>(dwCapacity);
        pSlot->dwBufferSize = dwCapacity;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void Fill(SsPduEntry& entry, const SsPduInfo& info) {
    std::uint8_t* const pEnd = std::copy_n(info.pData, info.dwSize, entry.pBuffer.get());
    if (entry.dwSize > info.dwSize) std::fill_n(pEnd, entry.dwSize - info.dwSize, 0);
    entry.dwSrcID = info.dwSrcID;
    entry.dwSize = info.dwSize;
    entry.dwTime = timeGetTime();
    entry.bReady = true;
    entry.bKey = info.bKey;
    entry.eType = info.eType;
    entry.dwFrameID = info.dwFrameID;
}

}  // namespace

SsErrorCode CSsPduBuffer::InitBuffer(std::uint32_t dwCount) {
    const std::lock_guard lock(m_lock);
    Resize(dwCount != 0 ? dwCount : m_pPDU.size());
    return VC_OK;
}

SsErrorCode CSsPduBuffer::UninitBuffer() {
    const std::lock_guard lock(m_lock);
    Resize(0);
    return VC_OK;
}

void CSsPduBuffer::ClearBuffer() {
    const std::lock_guard lock(m_lock);
    Resize(m_pPDU.size());
}

SsErrorCode CSsPduBuffer::InsertPDU(const SsPduInfo& info, bool& bDiscarded) {
    bDiscarded = false;
    const std::lock_guard lock(m_lock);
    if (m_pPDU.empty() || (!info.pData && info.dwSize != 0)) return SS_ERR_INVALIDPARAM;

    std::shared_ptr<SsPduEntry>& pSlot = m_pPDU[m_dwInsertIndex];
    const std::uint32_t dwCapacity = std::max(info.dwSize, kMinBufferSize);
    if (!MakeRoom(pSlot, dwCapacity)) {
        return SS_FAIL(SS_ERR_NOMEMORY,
                       "<== CSsPduBuffer::InsertPDU() iRet:" << SS_ERR_NOMEMORY << ", Size:" << dwCapacity);
    }
    Fill(*pSlot, info);
    CountInsert(*pSlot);

    m_dwInsertIndex = Next(m_dwInsertIndex);
    bDiscarded = Next(m_dwInsertIndex) == m_dwHandleIndex;
    if (bDiscarded) DiscardPdu();
    return VC_OK;
}

SsPduEntry* CSsPduBuffer::GetPdu() {
    const std::lock_guard lock(m_lock);
    m_pHeld.reset();
    if (m_pPDU.empty()) SS_INFO("<== CSsPduBuffer::GetPdu() m_pPDU is Null.  pBuffer:NULL");
    if (m_dwHandleIndex == m_dwInsertIndex) return nullptr;

    DropUpTo(FindKeyPdu().value_or(m_dwHandleIndex));
    m_pHeld = m_pPDU[m_dwHandleIndex];
    return m_pHeld.get();
}

SsErrorCode CSsPduBuffer::SetPduHandled(SsPduEntry* pEntry) {
    if (!pEntry) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsPduBuffer::SetPduHandled()  ret:" << SS_ERR_INVALIDPARAM);
    }
    const std::lock_guard lock(m_lock);
    if (pEntry != m_pHeld.get()) return VC_OK;

    pEntry->bReady = false;
    const bool bStillInRing = !m_pPDU.empty() && m_pPDU[m_dwHandleIndex] == m_pHeld;
    if (bStillInRing) m_dwHandleIndex = Next(m_dwHandleIndex);
    m_pHeld.reset();
    return VC_OK;
}

std::uint32_t CSsPduBuffer::GetTotalCount() const {
    const std::lock_guard lock(m_lock);
    return m_dwTotalCount;
}

std::uint32_t CSsPduBuffer::GetDiscardCount() const {
    const std::lock_guard lock(m_lock);
    return m_dwDiscardPduCount;
}

void CSsPduBuffer::Resize(std::size_t nCount) {
    m_pPDU = std::vector<std::shared_ptr<SsPduEntry>>(nCount);
    m_dwInsertIndex = m_dwHandleIndex = m_dwTotalCount = m_dwDiscardPduCount = 0;
}

std::uint32_t CSsPduBuffer::Next(std::uint32_t dwIndex, std::uint32_t dwSteps) const {
    return static_cast<std::uint32_t>((std::size_t{dwIndex} + dwSteps) % m_pPDU.size());
}

// The newest key frame that is waiting.
std::optional<std::uint32_t> CSsPduBuffer::FindKeyPdu() const {
    std::optional<std::uint32_t> newest;
    for (std::uint32_t dwIndex = m_dwHandleIndex; dwIndex != m_dwInsertIndex; dwIndex = Next(dwIndex)) {
        if (m_pPDU[dwIndex]->bKey) newest = dwIndex;
    }
    return newest;
}

void CSsPduBuffer::CountInsert(const SsPduEntry& entry) {
    if (entry.eType == SS_MSP_DATA_RTCP) return;
    if (entry.bKey || m_dwTotalCount % kInsertsPerLog == 0) {
        SS_INFO("=== CSsPduBuffer::InsertPDU() SrcID:"
                << entry.dwSrcID << ", InsertIndex:" << m_dwInsertIndex << ", HandleIndex:" << m_dwHandleIndex
                << ", TotalCount:" << m_dwTotalCount << ", Size:" << entry.dwSize << ", Key:" << entry.bKey
                << ", Ready:" << entry.bReady << ", Type:" << entry.eType);
    }
    ++m_dwTotalCount;
}

// All slots but one are waiting. Something must go, or the next insert would make the ring look empty.
void CSsPduBuffer::DiscardPdu() {
    if (m_dwDiscardPduCount % kOverflowsPerLog == 0) {
        SS_INFO(" CSsPduBuffer::DiscardPdu  m_dwDiscardPduCount: " << m_dwDiscardPduCount);
    }
    ++m_dwDiscardPduCount;

    std::uint32_t dwTarget = FindKeyPdu().value_or(m_dwHandleIndex);
    if (dwTarget == m_dwHandleIndex) {
        const auto dwWaiting = static_cast<std::uint32_t>(m_pPDU.size() - 1);
        dwTarget = Next(m_dwHandleIndex, std::min(kDiscardBatch, dwWaiting));
    }
    const std::uint32_t dwDropped = DropUpTo(dwTarget);
    SS_DETAIL("<== SsPduBuffer::DiscardPdu....PDU Count:" << dwDropped << ", HandleIndex:" << m_dwHandleIndex
                                                          << ", InsertIndex:" << m_dwInsertIndex);
}

// The entry that the reader holds leaves the ring untouched, and its slot gets a new one when next used.
std::uint32_t CSsPduBuffer::DropUpTo(std::uint32_t dwTarget) {
    std::uint32_t dwDropped = 0;
    for (; m_dwHandleIndex != dwTarget; m_dwHandleIndex = Next(m_dwHandleIndex), ++dwDropped) {
        std::shared_ptr<SsPduEntry>& pSlot = m_pPDU[m_dwHandleIndex];
        if (pSlot == m_pHeld) {
            pSlot.reset();
        } else {
            pSlot->bReady = false;
        }
    }
    return dwDropped;
}
