#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "screenshare/error_codes.h"
#include "t120/communication/h/message_types.h"

// An entry's type is an SsMspDataType, or this value plus the SsSessionDataType of a frame.
inline constexpr std::uint32_t SS_PDU_TYPE_PRIVATE_BASE = 10000;
inline constexpr std::uint32_t SS_PDU_TYPE_SCREEN_FRAME = SS_PDU_TYPE_PRIVATE_BASE + SS_PDU_COMBO;

// What is to be queued; the queue copies the bytes.
struct SsPduInfo {
    std::uint32_t dwSrcID = 0;
    bool bKey = false;
    std::uint32_t eType = 0;
    const std::uint8_t* pData = nullptr;
    std::uint32_t dwSize = 0;
    std::uint32_t dwFrameID = 0;
};

struct SsPduEntry {
    std::uint32_t dwSrcID = 0;
    std::unique_ptr<std::uint8_t[]> pBuffer;  // zero after the first dwSize bytes
    std::uint32_t dwSize = 0;
    std::uint32_t dwBufferSize = 0;
    std::uint32_t dwTime = 0;  // timeGetTime at the insert
    bool bReady = false;       // waiting, or with the reader
    bool bKey = false;
    std::uint32_t eType = 0;
    std::uint32_t dwFrameID = 0;
};

// The ring that carries received media from the conference thread to a decode task. The reader skips to
// the newest key frame; a full ring drops what lies before that frame, or else its oldest entries.
// There is one reader. Everything else may be called from any thread.
class CSsPduBuffer {
public:
    static constexpr std::uint32_t kMinBufferSize = 1600;  // any RTP packet fits
    static constexpr std::uint32_t kDiscardBatch = 10;

    // Empties the ring and gives it `dwCount` slots; 0 keeps their number.
    SsErrorCode InitBuffer(std::uint32_t dwCount);
    // Empties the ring and takes its slots away.
    SsErrorCode UninitBuffer();
    void ClearBuffer();

    // `bDiscarded` tells whether the ring filled up, so that entries were dropped.
    SsErrorCode InsertPDU(const SsPduInfo& info, bool& bDiscarded);

    // The entry to decode next, or null. It stays alive and unchanged until SetPduHandled or the next
    // GetPdu, even if the ring overflows or is cleared meanwhile.
    SsPduEntry* GetPdu();
    SsErrorCode SetPduHandled(SsPduEntry* pEntry);

    // Entries inserted, other than SS_MSP_DATA_RTCP, and overflows, since the ring was last emptied.
    std::uint32_t GetTotalCount() const;
    std::uint32_t GetDiscardCount() const;

private:
    void Resize(std::size_t nCount);
    std::uint32_t Next(std::uint32_t dwIndex, std::uint32_t dwSteps = 1) const;
    std::optional<std::uint32_t> FindKeyPdu() const;
    void CountInsert(const SsPduEntry& entry);
    void DiscardPdu();
    std::uint32_t DropUpTo(std::uint32_t dwTarget);

    mutable std::mutex m_lock;                        // guards everything below
    std::vector<std::shared_ptr<SsPduEntry>> m_pPDU;  // a slot is null until it is first used
    std::shared_ptr<SsPduEntry> m_pHeld;              // what the reader has
    std::uint32_t m_dwInsertIndex = 0;
    std::uint32_t m_dwHandleIndex = 0;  // the entries from here up to m_dwInsertIndex are waiting
    std::uint32_t m_dwTotalCount = 0;
    std::uint32_t m_dwDiscardPduCount = 0;
};
