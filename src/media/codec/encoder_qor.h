#pragma once

#include "media/codec/encoder.h"
#include "media/engine/qor_channel_param.h"

// The encoder of the RTP codecs. Frames are pushed into an engine capture that feeds an encoder channel;
// a connected decoder channel takes the RTCP that the viewers return.
class CSsEncoderQor final : public CSsEncoder {
public:
    CSsEncoderQor() : CSsEncoder(SS_CODEC_VERSION_ENGINE) {}
    ~CSsEncoderQor() override;

    SsErrorCode Init(const SsCameraCapInfo* pCapInfo, const SsEncodeParams* pParams,
                     SsFrameBuffer::CSsFrameData* pFrameData, CSsDispatcher* pDispatcher,
                     std::uint32_t MyNodeID) override;
    SsErrorCode Uninit() override;
    SsErrorCode InitEx(const SsCameraCapInfo* pCapInfo, const SsEncodeParams* pParams,
                       CSsDispatcher* pDispatcher) override;
    SsErrorCode EncodeStart() override;
    SsErrorCode UninitEx() override;

    SsErrorCode EncodeFrame(const SsBmpData* pBmpData, std::uint32_t dwFrameType,
                            const SsEncodeRegion* pChanged, const SsEncodeRegion* pBounds,
                            std::uint32_t dwQuality, SsEncodeContent eContent,
                            std::uint32_t bDctSkip) override;
    SsErrorCode SetEncodeMaxFramerate(std::uint32_t uiMaxFramerate) override;
    SsErrorCode DecodeRTCP(const std::uint8_t* pData, std::uint32_t dwLen) override;
    SsErrorCode GetEncQosStatistics(SsQosCodecInfo* pInfo) override;
    SsErrorCode SetRedistributedTmmbr(std::uint32_t tmmbr) override;

private:
    static std::uint32_t GetSccQualityLevel(std::uint32_t bDctSkip);
    static void EncoderOutputProc(QOR_V_UserId uiUserID, bool isRtcp, const std::uint8_t* packet,
                                  std::uint32_t dwLen, bool isKeyFrame);
    SsErrorCode DispatchRtpPacket(const std::uint8_t* pPacket, std::uint32_t dwLen);
    SsErrorCode DispatchRtcpPacket(const std::uint8_t* pPacket, std::uint32_t dwLen);

    SsErrorCode FillRecord(const SsEncodeParams& stParams, SsCodecType eType, std::uint32_t dwWidth,
                           std::uint32_t dwHeight, std::uint32_t dwFrameRate, CSsDispatcher* pDispatcher);
    void LogParams(const SsCodecInfo& stRemote) const;
    void SetTransformSkip(std::uint32_t bDctSkip);
    void ApplyContent(SsEncodeContent eContent, std::uint32_t bDctSkip);
    SsErrorCode AbandonStart();
    void EndChannels();

    QorChannelParam m_stQORParam;
    SsCodecType m_eCodecType = SS_CODEC_NONE;
};
