#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "t120/communication/h/session_data.h"

// Session data that carries a frame. The key flag travels beside the bytes, not in them.
class CSsSessionMedia : public CSsSessionData {
public:
    CSsSessionMedia(const CSsSessionMedia&) = delete;
    CSsSessionMedia& operator=(const CSsSessionMedia&) = delete;

    // Without `bCopy` the frame must outlive the object.
    virtual SsErrorCode Create(const std::uint8_t* pData, std::uint32_t dwLen, bool bCopy, bool bKey);
    std::span<const std::uint8_t> GetFrame() const { return m_frame; }

protected:
    explicit CSsSessionMedia(SsSessionDataType eType) : CSsSessionData(eType, SizeField::kFourBytes) {}

    bool m_bKey = false;
    std::vector<std::uint8_t> m_copy;
    std::span<const std::uint8_t> m_frame;  // the caller's bytes, or m_copy
};

// A frame for the private channel.
class CSsPrivateMedia : public CSsSessionMedia {
public:
    SsErrorCode Dispatche(CSsDispatcher* pDispatcher) final;

protected:
    using CSsSessionMedia::CSsSessionMedia;
};

struct SsWireRect {
    std::uint16_t left = 0;
    std::uint16_t top = 0;
    std::uint16_t right = 0;
    std::uint16_t bottom = 0;
};
static_assert(sizeof(SsWireRect) == 8);

// The image inside a combo. Its geometry is a fixed default that no receiver uses.
//
//     the header (the size counts from its type), u8 the flag again, rectangle (4 x u16), u16 width,
//     u16 height, u8 bit count, u8 colours used, u8 0, u8 16, u32 image size,
//     a palette of 3 bytes an entry when the bit count is 8 or less, the image
class CSsPrivateCodecRect final : public CSsPrivateMedia {
public:
    CSsPrivateCodecRect() : CSsPrivateMedia(SS_PDU_RECT) {}

    SsErrorCode Create(const std::uint8_t* pData, std::uint32_t dwLen, bool bCopy, bool bKey) override;

    using CSsPrivateMedia::Deserialize;
    SsErrorCode Serialize(CSsStream& stream) override;
    // Keeps a copy of the image.
    SsErrorCode Deserialize(CSsStream& stream) override;

private:
    std::uint32_t PaletteSize() const;

    SsWireRect m_stRect;
    std::uint16_t m_wWidth = 0;
    std::uint16_t m_wHeight = 0;
    std::uint8_t m_ucBitCount = 0;
    std::uint8_t m_ucColorsUsed = 0;
    std::uint8_t m_ucReserved1 = 0;
    std::uint8_t m_ucReserved2 = 0;
    std::vector<std::uint8_t> m_aPalette;
};

// The combo: one frame of the screen codec.
//
//     u32 SrcID, the header (the size counts from SrcID), u32 0, u32 FrameID, u16 rectangle count, u8 flags,
//     the rectangles, then with flag bit 0: u16 n and n dirty rectangles; else with bit 1: their bounds
//
// This library writes one rectangle and no flags, and hands on only the first rectangle's image.
class CSsPrivateCodecMedia final : public CSsPrivateMedia {
public:
    CSsPrivateCodecMedia() : CSsPrivateMedia(SS_PDU_COMBO) {}

    using CSsPrivateMedia::Deserialize;
    SsErrorCode Serialize(CSsStream& stream) override;
    SsErrorCode Deserialize(CSsStream& stream) override;
    SsErrorCode DeserializeWithKey(const std::uint8_t* pData, std::uint32_t dwLen, bool bKey);
    // Hands nothing on unless the last Deserialize succeeded.
    SsErrorCode Handle(CSsHandleSessionData* pHandler) const override;

    // A sender sets these two, and calls Create on the combo (for the key flag) and on its rectangle.
    std::uint32_t SrcID = 0;
    std::uint32_t FrameID = 0;
    CSsPrivateCodecRect m_ssPrivateCodecRect;

private:
    SsErrorCode ReadRectangles(CSsStream& stream, std::int16_t nCount);
    void WriteDirtyArea(CSsStream& stream) const;
    SsErrorCode ReadDirtyArea(CSsStream& stream);

    std::uint8_t m_ucDirtyFlags = 0;
    std::vector<SsWireRect> m_aDirtyRects;
    SsWireRect m_stBounds;
    bool m_bReceived = false;
};
