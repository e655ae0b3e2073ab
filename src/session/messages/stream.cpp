#include "t120/communication/h/stream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

#include "util/log.h"

static_assert(std::endian::native == std::endian::little, "fields are written as they lie in memory");

namespace {

// Null when memory runs out, or when a stream's 32-bit length could not count that far.
std::unique_ptr<std::uint8_t[]> Allocate(std::uint64_t qwSize) {
    if (qwSize > std::numeric_limits<std::uint32_t>::max()) return nullptr;
    try {
        return std::make_unique_for_overwrite<std::uint8_t[]>(qwSize);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

CSsStream::CSsStream(std::uint32_t dwCapacity)
    : m_pOwned(dwCapacity != 0 ? Allocate(dwCapacity) : nullptr),
      m_lpBuffer(m_pOwned.get()),
      m_dwCapacity(m_pOwned ? dwCapacity : 0) {
    std::fill_n(m_pOwned.get(), m_dwCapacity, 0);
}

CSsStream::CSsStream(const std::uint8_t* pData, std::uint32_t dwLen)
    : m_lpBuffer(pData), m_dwCapacity(pData ? dwLen : 0), m_dwLength(m_dwCapacity), m_bNotOwned(true) {}

std::span<const std::uint8_t> CSsStream::Take(std::uint32_t dwCount) {
    const std::uint32_t dwTaken = std::min(dwCount, GetRemaining());
    const std::span bytes(m_lpBuffer + m_dwCurrentPos, dwTaken);
    m_dwCurrentPos += dwTaken;
    return bytes;
}

std::uint32_t CSsStream::Read(void* pDestination, std::uint32_t dwCount) {
    if (!pDestination) return 0;
    const auto bytes = Take(dwCount);
    std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(pDestination));
    return static_cast<std::uint32_t>(bytes.size());
}

std::uint32_t CSsStream::ReadString(char* szDestination, std::uint16_t wMax) {
    std::uint16_t wCount = 0;
    Get(wCount);
    if (wCount > wMax || !szDestination) return sizeof wCount;
    const std::uint32_t dwRead = Read(szDestination, wCount);
    szDestination[dwRead] = '\0';
    return dwRead + sizeof wCount;
}

void CSsStream::Write(const void* pData, std::uint32_t dwData) {
    if (!pData || dwData == 0) return SS_ERROR("CSsStream::Write, date is null.");
    if (m_bNotOwned) return SS_ERROR("CSsStream::Write, m_lpBuffer is null.");

    const std::uint32_t dwOldCapacity = m_dwCapacity;
    if (!Store(m_dwCurrentPos, pData, dwData)) return;
    m_dwCurrentPos += dwData;
    if (m_dwCapacity != dwOldCapacity) {
        SS_DETAIL("CSsStream::Write, buffer is not enough. m_dwCurrentPos = "
                  << m_dwCurrentPos << ", dwData = " << dwData << ", m_dwGrowSize = " << kGrowSize
                  << ", m_dwLength = " << m_dwLength);
    } else {
        SS_DETAIL("CSsStream::Write, buffer is enough. m_dwCurrentPos = "
                  << m_dwCurrentPos << ", dwData = " << dwData << ", m_dwLength = " << m_dwLength);
    }
}

void CSsStream::PutBytes(std::span<const std::uint8_t> bytes) {
    if (!bytes.empty()) Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

void CSsStream::WriteString(const char* szText) {
    const auto wCount = static_cast<std::uint16_t>(szText ? std::strlen(szText) : 0);
    Put(wCount);
    if (wCount != 0) Write(szText, wCount);
}

void CSsStream::CopyFrom(CSsStream& source, std::uint32_t dwCount) {
    PutBytes(source.Take(dwCount));
}

std::uint32_t CSsStream::Append(const void* pData, std::uint32_t dwData) {
    if (!pData || dwData == 0 || m_bNotOwned) return 0;
    return Store(m_dwLength, pData, dwData) ? dwData : 0;
}

bool CSsStream::Store(std::uint32_t dwAt, const void* pData, std::uint32_t dwData) {
    const std::uint64_t qwEnd = std::uint64_t{dwAt} + dwData;
    if (qwEnd <= m_dwCapacity) {
        std::memmove(m_pOwned.get() + dwAt, pData, dwData);
    } else if (auto pGrown = Allocate(qwEnd + kGrowSize)) {
        std::copy_n(m_lpBuffer, dwAt, pGrown.get());
        std::memcpy(pGrown.get() + dwAt, pData, dwData);
        m_pOwned = std::move(pGrown);
        m_lpBuffer = m_pOwned.get();
        m_dwCapacity = static_cast<std::uint32_t>(qwEnd + kGrowSize);
    } else {
        m_bValid = false;
        return false;
    }
    m_dwLength = std::max(m_dwLength, static_cast<std::uint32_t>(qwEnd));
    return true;
}

std::int32_t CSsStream::Seek(std::int32_t iOffset, std::uint32_t dwOrigin) {
    // False when the target lies before the start.
    const auto MoveFrom = [&](std::uint32_t dwBase) {
        const std::int64_t llTarget = std::int64_t{dwBase} + iOffset;
        m_dwCurrentPos = static_cast<std::uint32_t>(std::clamp<std::int64_t>(llTarget, 0, m_dwLength));
        return llTarget >= 0;
    };
    switch (dwOrigin) {
        case SS_SEEK_BEGIN:
            if (iOffset >= 0) MoveFrom(0);
            return iOffset;
        case SS_SEEK_CURRENT:
            if (!MoveFrom(m_dwCurrentPos)) return static_cast<std::int32_t>(-std::int64_t{iOffset});
            return static_cast<std::int32_t>(iOffset > 0 ? m_dwLength : m_dwCurrentPos);
        case SS_SEEK_END:
            if (iOffset > 0) return 0;
            MoveFrom(m_dwLength);
            return static_cast<std::int32_t>(m_dwCurrentPos);
        default:
            return static_cast<std::int32_t>(dwOrigin - SS_SEEK_END);
    }
}

std::uint32_t CSsStream::Compact() {
    const auto unread = Take(GetRemaining());
    if (m_bNotOwned) {
        m_lpBuffer = unread.data();
    } else if (!unread.empty()) {
        std::memmove(m_pOwned.get(), unread.data(), unread.size());
    }
    m_dwCurrentPos = 0;
    m_dwLength = static_cast<std::uint32_t>(unread.size());
    return m_dwLength;
}

void CSsStream::Reset() {
    m_dwLength = m_dwCurrentPos = 0;
    m_bValid = true;
}
