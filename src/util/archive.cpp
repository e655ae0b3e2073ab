#include "util/archive.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "util/archive_file.h"

namespace {
constexpr std::uint64_t kMaxCapacity = std::numeric_limits<std::uint32_t>::max();
}

CMufArchive::CMufArchive(std::uint8_t* pBuffer, std::uint32_t dwCapacity, std::uint32_t dwGrowBy)
    : m_pData(pBuffer), m_pWritable(pBuffer), m_dwCapacity(pBuffer ? dwCapacity : 0), m_dwGrowBy(dwGrowBy) {
    if (!pBuffer && dwCapacity > 0) MoveToOwnBuffer(dwCapacity, 0);
}

CMufArchive::CMufArchive(std::span<const std::uint8_t> data)
    : m_pData(data.data()),
      m_dwCapacity(static_cast<std::uint32_t>(std::min<std::uint64_t>(data.size(), kMaxCapacity))),
      m_dwLength(m_dwCapacity) {}

CMufArchive::~CMufArchive() = default;

std::uint32_t CMufArchive::Read(void* pDest, std::uint32_t dwCount) {
    dwCount = std::min(dwCount, m_dwLength - m_dwPosition);
    if (!pDest || dwCount == 0) return 0;
    std::memcpy(pDest, m_pData + m_dwPosition, dwCount);
    m_dwPosition += dwCount;
    return dwCount;
}

std::uint32_t CMufArchive::CopyFrom(CMufArchive& source, std::uint32_t dwCount) {
    const std::uint32_t dwSourceLength = source.GetLength();
    dwCount = std::min(dwCount, dwSourceLength - std::min(dwSourceLength, source.GetPosition()));
    if (&source == this || dwCount == 0) return m_dwLength;
    if (std::uint8_t* pRoom = MakeRoom(m_dwPosition, dwCount)) Advance(source.Read(pRoom, dwCount));
    return m_dwLength;
}

void CMufArchive::Write(const void* pSource, std::uint32_t dwCount) {
    if (!pSource || dwCount == 0) return;
    std::uint8_t* pRoom = MakeRoom(m_dwPosition, dwCount);
    if (!pRoom) return;
    std::memcpy(pRoom, pSource, dwCount);
    Advance(dwCount);
}

void CMufArchive::Seek(std::int32_t iOffset, int iOrigin) {
    std::int64_t llTarget = iOffset;
    if (iOrigin == SEEK_CUR) {
        llTarget += m_dwPosition;
    } else if (iOrigin == SEEK_END && iOffset <= 0) {
        llTarget += m_dwLength;
    } else if (iOrigin != SEEK_SET || iOffset < 0) {
        return;
    }
    m_dwPosition = static_cast<std::uint32_t>(std::clamp<std::int64_t>(llTarget, 0, m_dwLength));
}

void CMufArchive::Reset() {
    m_dwLength = m_dwPosition = 0;
}

std::uint32_t CMufArchive::Append(const void* pSource, std::uint32_t dwCount) {
    if (!pSource || dwCount == 0 || !m_pData) return 0;
    std::uint8_t* pRoom = MakeRoom(m_dwLength, dwCount);
    if (!pRoom) return 0;
    std::memcpy(pRoom, pSource, dwCount);
    m_dwLength += dwCount;
    return dwCount;
}

std::uint32_t CMufArchive::Compact() {
    const std::uint32_t dwUnread = m_dwLength - m_dwPosition;
    if (dwUnread > 0) {
        std::uint8_t* pFront = MakeRoom(0, dwUnread);
        if (!pFront) return m_dwLength;
        std::memmove(pFront, pFront + m_dwPosition, dwUnread);
    }
    m_dwPosition = 0;
    return m_dwLength = dwUnread;
}

bool CMufArchive::SaveToFile(const char* szPath) {
    CMufArchiveFile file;
    std::FILE* pFile = file.Open(szPath, "wb+");
    if (!pFile) return false;
    Seek(0, SEEK_SET);
    const std::uint32_t dwLength = GetLength();
    return file.CopyFrom(*this, dwLength) == dwLength && std::fflush(pFile) == 0 && !std::ferror(pFile);
}

void CMufArchive::ReadString(char* szBuffer, std::uint32_t dwMaxLength) {
    std::uint16_t wLength = 0;
    if (!szBuffer || Read(&wLength, sizeof wLength) != sizeof wLength || wLength > dwMaxLength) return;
    szBuffer[Read(szBuffer, wLength)] = '\0';
}

void CMufArchive::WriteString(const char* szText) {
    const auto wLength = static_cast<std::uint16_t>(szText ? std::strlen(szText) : 0);
    Write(&wLength, sizeof wLength);
    Write(szText, wLength);
}

std::uint8_t* CMufArchive::MakeRoom(std::uint32_t dwOffset, std::uint32_t dwCount) {
    const std::uint64_t ullEnd = std::uint64_t{dwOffset} + dwCount;
    if (ullEnd > m_dwCapacity) {
        if (!MoveToOwnBuffer(ullEnd + m_dwGrowBy, dwOffset)) return nullptr;
    } else if (!m_pWritable) {
        if (!MoveToOwnBuffer(m_dwCapacity, m_dwLength)) return nullptr;
    }
    return m_pWritable + dwOffset;
}

bool CMufArchive::MoveToOwnBuffer(std::uint64_t ullCapacity, std::uint32_t dwKeep) {
    if (ullCapacity > kMaxCapacity) return false;
    std::unique_ptr<std::uint8_t[]> pBuffer(new (std::nothrow) std::uint8_t[ullCapacity]());
    if (!pBuffer) return false;
    std::copy_n(m_pData, dwKeep, pBuffer.get());

    m_pOwned = std::move(pBuffer);
    m_pData = m_pWritable = m_pOwned.get();
    m_dwCapacity = static_cast<std::uint32_t>(ullCapacity);
    m_dwLength = dwKeep;
    return true;
}

void CMufArchive::Advance(std::uint32_t dwCount) {
    m_dwPosition += dwCount;
    m_dwLength = std::max(m_dwLength, m_dwPosition);
}
