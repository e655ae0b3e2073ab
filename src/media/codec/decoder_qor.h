#pragma once

#include "media/codec/decoder.h"
#include "media/engine/qor_channel_param.h"

// The decoder of the RTP codecs. An engine decoder channel turns packets into pictures; a connected
// encoder channel sends this viewer's RTCP feedback.
class CSsDecoderQor final : public CSsDecoder {
public:
    CSsDecoderQor() : CSsDecoder(SS_CODEC_VERSION_ENGINE) {}
    ~CSsDecoderQor() override;

    SsErrorCode Init(const SsDecodeParams* pParams, SsFrameBuffer::CSsFrameData* pFrameData,
                     CSsDispatcher* pDispatcher) override;
    // Publishes the last picture once more, so no consumer may be at work on the frame buffer. Without
    // such a picture the channels are closed all the same, and the result is SS_ERR_INVALIDPARAM.
    SsErrorCode Uninit() override;
    SsErrorCode ResetDecoder(const SsDecodeGeometry& /*stGeometry*/) override { return VC_OK; }

    SsErrorCode DecodeFrame(const SsPduEntry* pPdu) override;
    SsErrorCode GetDecQosStatistics(SsQosCodecInfo* pInfo) override;
    SsErrorCode SetRedistributedTmmbr(std::uint32_t tmmbr) override;

private:
    static void DecoderOutputDataCallback(QOR_V_UserId uiUserID, std::uint32_t dwPictureID,
                                          const QOR_V_Image* pPicture);
    static void EncoderOutputDataCallback(QOR_V_UserId uiUserID, bool isRtcp, const std::uint8_t* packet,
                                          std::uint32_t dwLen, bool isKeyFrame);

    void OfferCodecs(const std::vector<SsCodecInfo>& aCodecInfo);
    void EndChannels();

    QorChannelParam m_stQORParam;
};
