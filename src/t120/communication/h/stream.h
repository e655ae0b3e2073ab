#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

enum SsSeekOrigin : std::uint32_t { SS_SEEK_BEGIN = 0, SS_SEEK_CURRENT = 1, SS_SEEK_END = 2 };

template <class Field>
concept SsWireField = std::is_integral_v<Field> || std::is_enum_v<Field>;

// The bytes of one message, with a position that stays within them. Integers are little-endian and follow
// each other without padding. One thread uses a stream for its whole life.
class CSsStream {
public:
    static constexpr std::uint32_t kGrowSize = 4096;

    // An empty stream that owns its buffer and grows.
    explicit CSsStream(std::uint32_t dwCapacity = 0);
    // A stream that reads somebody else's bytes, which must outlive it. It refuses every write.
    CSsStream(const std::uint8_t* pData, std::uint32_t dwLen);
    CSsStream(const CSsStream&) = delete;
    CSsStream& operator=(const CSsStream&) = delete;

    // False once a write was lost for want of room: the bytes are then not the whole message.
    bool IsValid() const { return m_bValid; }
    const std::uint8_t* GetBuffer() const { return m_lpBuffer; }
    std::uint32_t GetCapacity() const { return m_dwCapacity; }
    std::uint32_t GetLength() const { return m_dwLength; }
    std::uint32_t GetPosition() const { return m_dwCurrentPos; }
    std::uint32_t GetRemaining() const { return m_dwLength - m_dwCurrentPos; }

    // ---- Reading

    // Copies at most `dwCount` bytes and returns how many there were.
    std::uint32_t Read(void* pDestination, std::uint32_t dwCount);
    // Reads the fields in order. One that lies beyond the end keeps its value.
    template <SsWireField... Fields>
    void Get(Fields&... fields) {
        (Read(&fields, sizeof fields), ...);
    }
    // The next `dwCount` bytes in place, or as many as remain.
    std::span<const std::uint8_t> Take(std::uint32_t dwCount);
    // Reads a u16 count and that many bytes into room for `wMax` + 1, and returns the bytes consumed.
    // A longer text stays unread.
    std::uint32_t ReadString(char* szDestination, std::uint16_t wMax);

    // ---- Writing

    // Writes at the position, over what is there.
    void Write(const void* pData, std::uint32_t dwData);
    template <SsWireField... Fields>
    void Put(Fields... fields) {
        (Write(&fields, sizeof fields), ...);
    }
    // Like Write, but no bytes are no error.
    void PutBytes(std::span<const std::uint8_t> bytes);
    void WriteString(const char* szText);
    // Writes the next `dwCount` bytes of another stream, or as many as it has left.
    void CopyFrom(CSsStream& source, std::uint32_t dwCount);
    // Writes at the end without moving the position; returns the bytes written.
    std::uint32_t Append(const void* pData, std::uint32_t dwData);

    // ---- Moving

    // The result is not always the new position: ask GetPosition for that.
    std::int32_t Seek(std::int32_t iOffset, std::uint32_t dwOrigin);
    std::int32_t Skip(std::int32_t iCount) { return Seek(iCount, SS_SEEK_CURRENT); }
    // Drops the bytes before the position and returns the new length.
    std::uint32_t Compact();
    // Empties the stream and keeps its buffer.
    void Reset();
    void Close() {}

private:
    bool Store(std::uint32_t dwAt, const void* pData, std::uint32_t dwData);

    std::unique_ptr<std::uint8_t[]> m_pOwned;  // null in a reading stream
    const std::uint8_t* m_lpBuffer = nullptr;
    std::uint32_t m_dwCapacity = 0;
    std::uint32_t m_dwLength = 0;
    std::uint32_t m_dwCurrentPos = 0;
    bool m_bValid = true;
    bool m_bNotOwned = false;
};
