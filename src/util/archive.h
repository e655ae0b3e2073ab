#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>

// A growable byte buffer with one position for reading and writing. Used by one thread at a time.
// A write that cannot get its memory, or would pass 4 GiB, leaves the archive unchanged.
class CMufArchive {
public:
    static constexpr std::uint32_t kGrowBy = 4096;

    // An empty archive over the caller's buffer or, for null, over `dwCapacity` bytes of its own.
    // The caller's buffer is never freed; an archive that outgrows it moves to one of its own.
    explicit CMufArchive(std::uint8_t* pBuffer = nullptr, std::uint32_t dwCapacity = 0,
                         std::uint32_t dwGrowBy = kGrowBy);
    // Attached to data that is to be read. The data is never changed: a write moves to a copy first.
    explicit CMufArchive(std::span<const std::uint8_t> data);
    CMufArchive(const CMufArchive&) = delete;
    CMufArchive& operator=(const CMufArchive&) = delete;
    virtual ~CMufArchive();

    // True for an archive in memory.
    virtual bool IsValid() const { return true; }
    virtual std::uint32_t GetLength() { return m_dwLength; }
    // Returns the number of bytes copied, fewer than asked at the end of the data.
    virtual std::uint32_t Read(void* pDest, std::uint32_t dwCount);
    // Reads from the other archive into this one's position; returns the new length.
    virtual std::uint32_t CopyFrom(CMufArchive& source, std::uint32_t dwCount);
    // A write that has to grow the buffer drops what stood after the position.
    virtual void Write(const void* pSource, std::uint32_t dwCount);
    // SEEK_SET, SEEK_CUR or SEEK_END. The position stays within the data.
    virtual void Seek(std::int32_t iOffset, int iOrigin);
    virtual void Skip(std::int32_t iCount) { Seek(iCount, SEEK_CUR); }
    virtual void Close() {}
    virtual void Reset();
    virtual std::uint32_t GetPosition() { return m_dwPosition; }
    // Writes after the data without moving the position; returns the count, or 0.
    virtual std::uint32_t Append(const void* pSource, std::uint32_t dwCount);
    // Drops what lies before the position; returns the remaining length.
    virtual std::uint32_t Compact();
    // The path is UTF-8. False when no complete file was written.
    virtual bool SaveToFile(const char* szPath);
    // `szBuffer` holds dwMaxLength + 1 bytes. A longer string is not read, and the buffer left alone.
    virtual void ReadString(char* szBuffer, std::uint32_t dwMaxLength);
    // A 16-bit length, then the characters.
    virtual void WriteString(const char* szText);

    // All the data of an archive in memory; valid until the next write.
    std::span<const std::uint8_t> GetData() const { return {m_pData, m_dwLength}; }
    std::uint32_t GetCapacity() const { return m_dwCapacity; }

private:
    // Room for `dwCount` bytes at `dwOffset`, or null.
    std::uint8_t* MakeRoom(std::uint32_t dwOffset, std::uint32_t dwCount);
    bool MoveToOwnBuffer(std::uint64_t ullCapacity, std::uint32_t dwKeep);
    void Advance(std::uint32_t dwCount);

    std::unique_ptr<std::uint8_t[]> m_pOwned;
    const std::uint8_t* m_pData = nullptr;  // m_pOwned's bytes or the caller's
    std::uint8_t* m_pWritable = nullptr;    // the same, or null while attached to constant data
    std::uint32_t m_dwCapacity = 0;
    std::uint32_t m_dwLength = 0;    // at most the capacity
    std::uint32_t m_dwPosition = 0;  // at most the length
    std::uint32_t m_dwGrowBy = kGrowBy;
};
