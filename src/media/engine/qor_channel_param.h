#pragma once

#include <array>
#include <cstdint>

#include "platform/video/decoder.h"
#include "platform/video/encoder.h"
#include "t120/communication/h/bmp_data.h"
#include "t120/communication/h/codec_message.h"
#include "t120/communication/h/notify.h"

class CSsDecoderQor;
class CSsDispatcher;
class CSsEncoderQor;
namespace SsFrameBuffer {
class CSsFrameData;
}

enum QorCodecType : std::uint32_t { QOR_CODEC_H264 = 0, QOR_CODEC_H265 = 2 };

enum QorAntiLossType : std::uint32_t {
    QOR_ANTI_LOSS_NONE = 0,
    QOR_ANTI_LOSS_FEC_1 = 10,
    QOR_ANTI_LOSS_FEC_2 = 11,
    QOR_ANTI_LOSS_FEC_3 = 12,
    QOR_ANTI_LOSS_NETWORK = 30,
};

inline constexpr std::uint32_t QOR_DEFAULT_PACKET_SIZE = 1200;

// The engine objects of one encoder or decoder, and their settings. Its address is the user id of every
// callback, so it must not move or go while it holds a channel. Bit rates are in kbit/s.
//
// The owner fills it before it opens a channel. From then on a field changes only where a comment says
// so, or while the owner is being initialised or un-initialised.
struct QorChannelParam {
    static constexpr std::size_t kMaxDecPayloads = 3;

    QOR_V_UserId UserId() const { return reinterpret_cast<std::uintptr_t>(this); }
    static QorChannelParam* FromUserId(QOR_V_UserId uiUserID) {
        return reinterpret_cast<QorChannelParam*>(static_cast<std::uintptr_t>(uiUserID));
    }

    // The id must be one that a one-byte RTP header extension can carry (RFC 8285).
    bool HasHarq() const { return uiHarqId >= 1 && uiHarqId <= 14; }

    // ---- The capture
    QOR_V_Handle hCapture = nullptr;
    bool bExternalCapHandle = false;  // borrowed: never created, started, stopped or deleted by the adapter
    bool bCapConnected = false;

    // ---- The encoder channel: the sharer's pictures, or a viewer's feedback
    struct {
        QOR_V_Handle hEncChannel = nullptr;
    } stQOREncoder;
    QOR_V_ChannelType eEncChannelType = QOR_V_CHANNEL_RTP_RTCP;
    QorCodecType eEncodeType = QOR_CODEC_H264;
    std::uint32_t uiFrameRate = 0;  // belongs to the thread that sets the frame rate
    std::uint32_t uiMinFrameRate = 0;
    std::uint32_t uiBitRate = 0;
    std::uint32_t uiMinBitRate = 0;
    std::uint32_t uiMaxBitRate = 0;
    std::uint32_t uiWidth = 0;
    std::uint32_t uiHeight = 0;
    std::uint32_t uiSendPT = 0;
    std::uint32_t uiBasicParamWord41 = 0;  // the engine's key-frame interval
    std::uint32_t uiPacketSize = 0;
    std::uint32_t dwShareStrategy = 0;
    std::int32_t uiSccHierarchical = 0;
    QOR_V_PacketCallback pfnEncPacketOuputCallback = nullptr;
    // These three belong to the thread that encodes.
    std::uint32_t bTransformSkip = 0;
    std::uint32_t uiSccQualityLevel = 0;
    std::uint32_t uiEncodeMode = 0;

    // ---- The decoder channel: a viewer's pictures, or the feedback that reaches the sharer
    QOR_V_Handle hDecChannel = nullptr;
    QOR_V_ChannelType eDecChannelType = QOR_V_CHANNEL_RTP_RTCP;
    std::uint32_t uiDecMaxWidth = 0;
    std::uint32_t uiDecMaxHeight = 0;
    std::uint32_t uiDecMaxBitRate = 0;
    std::uint32_t uiDering = 0;
    std::uint16_t usDecPayloadNum = 0;
    std::array<std::uint16_t, kMaxDecPayloads> ausDecPT{};
    std::array<QorCodecType, kMaxDecPayloads> aeDecType{};
    QOR_V_HookCallback pfnDecOutputCallback = nullptr;
    QOR_V_BufPtrCallback pfnGetPtrCallback = nullptr;
    // The slot last handed to the engine. It belongs to the channel's callbacks, which never overlap.
    SsBmpData* pCurrentFrameBuffer = nullptr;

    // ---- Both channels
    bool bCodecConnected = false;
    std::uint32_t uiHarqId = 0;
    QorAntiLossType uiAntiLossType = QOR_ANTI_LOSS_NONE;
    std::uint32_t uiTmmbrMax = 0;
    std::uint32_t uiTmmbrMin = 0;
    // These two belong to the thread that redistributes the TMMBR.
    std::uint32_t uiEncTmmbr = 0;
    std::uint32_t uiDecTmmbr = 0;

    // ---- The owner's, for its callbacks
    SsCodecMsgCallback pfnMsgCallback = nullptr;
    std::uint64_t ullCallbackUser = 0;
    SsNotifyCallback pAppCallback = nullptr;
    SsFrameBuffer::CSsFrameData* pFrameData = nullptr;
    CSsDispatcher* pDispatcher = nullptr;
    CSsEncoderQor* pEncoderOwner = nullptr;
    CSsDecoderQor* pDecoderOwner = nullptr;
};
