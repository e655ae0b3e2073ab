#include "t120/communication/h/private_media.h"

#include "session/dispatcher.h"
#include "session/messages/transfer.h"

namespace {

constexpr SsWireRect kDefaultRect{0, 0, 1680, 1050};
constexpr std::uint8_t kDefaultBitCount = 32;
constexpr std::uint8_t kDefaultReserved2 = 16;

constexpr std::uint8_t kLargestPaletteBitCount = 8;
constexpr std::uint32_t kPaletteEntrySize = 3;

// With a one-byte size, and neither palette nor image.
constexpr std::uint32_t kSmallestRectPduSize = 24;

constexpr std::uint8_t kHasDirtyList = 0x01;
constexpr std::uint8_t kHasBounds = 0x02;

void WriteRect(CSsStream& stream, const SsWireRect& rect) {
    stream.Put(rect.left, rect.top, rect.right, rect.bottom);
}

void ReadRect(CSsStream& stream, SsWireRect& rect) {
    stream.Get(rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace

SsErrorCode CSsSessionMedia::Create(const std::uint8_t* pData, std::uint32_t dwLen, bool bCopy, bool bKey) {
    if (!pData || dwLen == 0) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "=== CSsSessionMedia::Create(). pState is Null.  pData:"
                                                << pData << ", Len:" << dwLen);
    }
    m_bKey = bKey;
    m_copy.assign(pData, pData + (bCopy ? dwLen : 0));
    m_frame = {bCopy ? m_copy.data() : pData, dwLen};
    return VC_OK;
}

SsErrorCode CSsPrivateMedia::Dispatche(CSsDispatcher* pDispatcher) {
    if (!pDispatcher) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsSessionMedia::Dispatche(). pDispatcher:" << pDispatcher);
    }
    constexpr SsSendTexts kTexts{"E== CSsSessionMedia::Dispatche, call Serialize failed, ret:",
                                 "E== CSsSessionData::Dispatche, Buffer size is 0, ret:"};
    return SsSerializeAndSend(
        kTexts, [&](CSsStream& stream) { return Serialize(stream); },
        [&](const std::uint8_t* pData, std::uint32_t dwLen) {
            return pDispatcher->SendDataPrivateChannel(pData, dwLen, m_bKey);
        });
}

// ---- The rectangle

SsErrorCode CSsPrivateCodecRect::Create(const std::uint8_t* pData, std::uint32_t dwLen, bool bCopy,
                                        bool bKey) {
    m_stRect = kDefaultRect;
    m_wWidth = kDefaultRect.right;
    m_wHeight = kDefaultRect.bottom;
    m_ucBitCount = kDefaultBitCount;
    m_ucColorsUsed = 0;
    m_ucReserved1 = 0;
    m_ucReserved2 = kDefaultReserved2;
    m_aPalette.clear();
    return CSsSessionMedia::Create(pData, dwLen, bCopy, bKey);
}

// The entries are counted in eight bits, so a full palette of 256 is no palette.
std::uint32_t CSsPrivateCodecRect::PaletteSize() const {
    if (m_ucBitCount > kLargestPaletteBitCount) return 0;
    const auto ucEntries =
        static_cast<std::uint8_t>(m_ucColorsUsed != 0 ? m_ucColorsUsed : 1 << m_ucBitCount);
    return ucEntries * kPaletteEntrySize;
}

SsErrorCode CSsPrivateCodecRect::Serialize(CSsStream& stream) {
    const std::uint32_t dwStart = stream.GetPosition();
    WriteHeader(stream);
    stream.Put(m_ucFlag);
    WriteRect(stream, m_stRect);
    stream.Put(m_wWidth, m_wHeight, m_ucBitCount, m_ucColorsUsed, m_ucReserved1, m_ucReserved2,
               static_cast<std::uint32_t>(m_frame.size()));
    stream.PutBytes(m_aPalette);
    stream.PutBytes(m_frame);
    SerializeSize(stream, stream.GetPosition() - dwStart);
    return VC_OK;
}

SsErrorCode CSsPrivateCodecRect::Deserialize(CSsStream& stream) {
    m_frame = {};
    const std::uint32_t dwStart = stream.GetPosition();
    std::uint32_t dwImageSize = 0;
    ReadHeader(stream);
    stream.Get(m_ucFlag);
    ReadRect(stream, m_stRect);
    stream.Get(m_wWidth, m_wHeight, m_ucBitCount, m_ucColorsUsed, m_ucReserved1, m_ucReserved2, dwImageSize);
    if (!SsReadBytes(stream, PaletteSize(), m_aPalette) || !SsReadBytes(stream, dwImageSize, m_copy)) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "CSsPrivateCodecRect::Deserialize... 0 == Archive.Read");
    }
    m_frame = m_copy;
    SS_DETAIL("CSsPrivateCodecRect::Deserialize... ImageSize:"
              << dwImageSize << " Width:" << m_wWidth << " Height:" << m_wHeight << " BitCount"
              << m_ucBitCount << " success m_pRectData: " << m_frame.data());

    // Another writer may have added fields. A size that claims less than was read is not followed back.
    const std::uint32_t dwRead = stream.GetPosition() - dwStart;
    const std::uint32_t dwKipPos = m_dwSize > dwRead ? m_dwSize - dwRead : 0;
    SS_DETAIL("CSsPrivateCodecRect::Deserialize... dwKipPos:" << dwKipPos);
    stream.Take(dwKipPos);
    return VC_OK;
}

// ---- The combo

SsErrorCode CSsPrivateCodecMedia::Serialize(CSsStream& stream) {
    constexpr std::uint16_t kRectCount = 1;
    stream.Reset();
    stream.Put(SrcID);
    WriteHeader(stream);
    stream.Put(std::uint32_t{0}, FrameID, kRectCount, m_ucDirtyFlags);
    SS_TRY(m_ssPrivateCodecRect.Serialize(stream));
    WriteDirtyArea(stream);
    SerializeSize(stream, stream.GetPosition());
    return VC_OK;
}

SsErrorCode CSsPrivateCodecMedia::DeserializeWithKey(const std::uint8_t* pData, std::uint32_t dwLen,
                                                     bool bKey) {
    m_bKey = bKey;
    m_bReceived = false;
    return Deserialize(pData, dwLen);
}

SsErrorCode CSsPrivateCodecMedia::Deserialize(CSsStream& stream) {
    m_bReceived = false;
    std::uint32_t dwReserved = 0;
    std::int16_t nRectCount = 0;
    stream.Get(SrcID);
    ReadHeader(stream);
    stream.Get(dwReserved, FrameID, nRectCount, m_ucDirtyFlags);
    SS_TRY(ReadRectangles(stream, nRectCount));
    SS_TRY(ReadDirtyArea(stream));
    m_bReceived = true;
    return VC_OK;
}

// The first is read whatever the count says.
SsErrorCode CSsPrivateCodecMedia::ReadRectangles(CSsStream& stream, std::int16_t nCount) {
    if (nCount > std::int64_t{stream.GetRemaining() / kSmallestRectPduSize}) return SS_ERR_INVALIDPARAM;
    SS_TRY(m_ssPrivateCodecRect.Deserialize(stream));
    if (m_ssPrivateCodecRect.GetFrame().empty()) return SS_ERR_INVALIDPARAM;

    CSsPrivateCodecRect further;
    for (int nRead = 1; nRead < nCount; ++nRead) {
        if (stream.GetRemaining() < kSmallestRectPduSize) return SS_ERR_INVALIDPARAM;
        SS_TRY(further.Deserialize(stream));
    }
    return VC_OK;
}

void CSsPrivateCodecMedia::WriteDirtyArea(CSsStream& stream) const {
    if (m_ucDirtyFlags & kHasDirtyList) {
        stream.Put(static_cast<std::uint16_t>(m_aDirtyRects.size()));
        for (const SsWireRect& rect : m_aDirtyRects) {
            WriteRect(stream, rect);
        }
    } else if (m_ucDirtyFlags & kHasBounds) {
        WriteRect(stream, m_stBounds);
    }
}

SsErrorCode CSsPrivateCodecMedia::ReadDirtyArea(CSsStream& stream) {
    if (m_ucDirtyFlags & kHasDirtyList) {
        std::int16_t nCount = 0;
        stream.Get(nCount);
        const std::size_t nRects = nCount > 0 ? nCount : 0;
        if (nRects > stream.GetRemaining() / sizeof(SsWireRect)) {
            return SS_FAIL(SS_ERR_INVALIDPARAM, "CAsCoreComboPDU::Read()... 0 == Archive.Read!!");
        }
        m_aDirtyRects.resize(nRects);
        for (SsWireRect& rect : m_aDirtyRects) {
            ReadRect(stream, rect);
        }
    } else if (m_ucDirtyFlags & kHasBounds) {
        ReadRect(stream, m_stBounds);
    }
    return VC_OK;
}

SsErrorCode CSsPrivateCodecMedia::Handle(CSsHandleSessionData* pHandler) const {
    if (!pHandler) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsPrivateCodecMedia::Deserialize(). pHandler:" << pHandler);
    }
    if (!m_bReceived) return SS_ERR_INVALIDPARAM;
    const auto image = m_ssPrivateCodecRect.GetFrame();
    pHandler->HandleSessionData(SS_PDU_COMBO, image.data(), static_cast<std::uint32_t>(image.size()), SrcID,
                                m_bKey, FrameID);
    return VC_OK;
}
