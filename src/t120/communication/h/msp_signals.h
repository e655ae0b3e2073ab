#pragma once

#include <cstdint>

#include "screenshare/error_codes.h"
#include "t120/communication/h/handlers.h"
#include "t120/communication/h/message_types.h"
#include "t120/communication/h/share_state.h"

class CSsDispatcher;
class CSsNetwork;
class CSsStream;

// A message to or from the media server. Its type travels beside the bytes. In a short message, the fields
// that are missing read as 0.
class CSsSignal {
public:
    virtual ~CSsSignal() = default;

    virtual SsErrorCode Serialize(CSsStream& stream) const = 0;
    virtual SsErrorCode Deserialize(CSsStream& stream) = 0;
    SsErrorCode Deserialize(const std::uint8_t* pData, std::uint16_t wLen);
    SsErrorCode Dispatche(CSsNetwork* pNetwork) const;
    SsErrorCode Dispatche(CSsDispatcher* pDispatcher) const;
    // Does nothing, but for the share state and its confirmation.
    virtual SsErrorCode Handle(CSsHandleMspSignal* /*pHandler*/) const { return VC_OK; }
    virtual void Print() const = 0;

protected:
    explicit CSsSignal(SsMspMsgType eType) : m_ucMsgType(eType) {}

    std::uint8_t m_ucMsgType;
};

// Sharer to media server, and media server to viewers.
//
//     u16 Size, u32 MajorState, u32 SubState, u32 ShareType, codec entry, u16 wWidth, u16 wHeight,
//     u16 MaxBitRate, u32 dwPPI, and only when Size is 60: u32 dwUserType, u32 dwSenderID
//
//     codec entry: u16 wSize, i32 eType, u32 dwMFS, u32 dwMMBPS, u8 ucPT, u8 ucSecVersion,
//                  u8 ucNetworkFlag, u8 ucSVCLevel, u8 ucHaqHeadID
class CSsSignalShareState final : public CSsSignal {
public:
    CSsSignalShareState() : CSsSignal(SS_MSG_TYPE_STATE_IND) {}

    SsErrorCode Create(const SsShareState* pState);
    const SsShareState& GetState() const { return m_stState; }

    using CSsSignal::Deserialize;
    SsErrorCode Serialize(CSsStream& stream) const override;
    SsErrorCode Deserialize(CSsStream& stream) override;
    SsErrorCode Handle(CSsHandleMspSignal* pHandler) const override;
    void Print() const override;

private:
    SsShareState m_stState;
};

// Media server to sharer.
//
//     u16 Size, u32 Result, u32 Sender, and only when Size is 16: u32 UserType
class CSsSignalShareStateCfm final : public CSsSignal {
public:
    explicit CSsSignalShareStateCfm(const SsShareStateCfm& stCfm = {})
        : CSsSignal(SS_MSG_TYPE_STATE_CFM), m_stCfm(stCfm) {}

    const SsShareStateCfm& GetConfirmation() const { return m_stCfm; }

    using CSsSignal::Deserialize;
    SsErrorCode Serialize(CSsStream& stream) const override;
    SsErrorCode Deserialize(CSsStream& stream) override;
    SsErrorCode Handle(CSsHandleMspSignal* pHandler) const override;
    void Print() const override;

private:
    SsShareStateCfm m_stCfm;
};

// Tells the media server what this node can decode. It is only sent.
//
//     u16 wSize, u8 ucKeyReq, u8 count, count codec entries, u16 wMaxBitRate, u8 ucEncrypt, u8 0
class CSsSingnalConsulDecodersReq final : public CSsSignal {
public:
    CSsSingnalConsulDecodersReq() : CSsSignal(SS_MSG_TYPE_CONSULT_DECODERS_REQ) {}

    // Copies the list.
    SsErrorCode Create(const SsDecodersInfo* pDecodersInfo);

    using CSsSignal::Deserialize;
    SsErrorCode Serialize(CSsStream& stream) const override;
    SsErrorCode Deserialize(CSsStream& /*stream*/) override { return SS_ERR_FAILED; }
    void Print() const override;

private:
    SsDecodersInfo m_stDecodersInfo;
};

// The answer, in the layout of the request: what every node can decode. It is only received.
class CSsSingnalConsulDecodersCfm final : public CSsSignal {
public:
    CSsSingnalConsulDecodersCfm() : CSsSignal(SS_MSG_TYPE_CONSULT_DECODERS_CFM) {}

    // Names the caller's list, which Deserialize replaces. A message that is refused leaves it as it was.
    SsErrorCode Create(SsDecodersInfo* pDecodersInfo);

    using CSsSignal::Deserialize;
    SsErrorCode Serialize(CSsStream& /*stream*/) const override { return SS_ERR_FAILED; }
    SsErrorCode Deserialize(CSsStream& stream) override;
    void Print() const override;

private:
    SsDecodersInfo* m_pDecodersInfo = nullptr;
};

// Viewer to media server.
//
//     u8 the message type again, u32 Reason
class CSsKeyFrameReq final : public CSsSignal {
public:
    CSsKeyFrameReq() : CSsSignal(SS_MSG_TYPE_KEYFRAME_REQ) {}

    using CSsSignal::Deserialize;
    using CSsSignal::Handle;
    SsErrorCode Serialize(CSsStream& stream) const override;
    SsErrorCode Deserialize(CSsStream& stream) override;
    SsErrorCode Handle(CSsHandleMsg2TopMS* pHandler) const;
    void Print() const override;

    std::uint32_t Reason = 0;
};
