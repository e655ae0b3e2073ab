#pragma once

#include <memory>

#include "media/codec/codec.h"

struct SsPduEntry;

struct SsDecodeGeometry {
    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
    std::uint32_t dwBitCount = 0;
};

// The picture decoder of the viewing node. It decodes straight into the slots of the frame buffer; the
// frame buffer, with its slots, and the dispatcher must outlive it.
//
// Init, Uninit, ResetDecoder and the destructor overlap no other call. The other operations may run at
// the same time as one another, each on one thread at a time; the statistics may be read by several.
class CSsDecoder : public CSsCodec {
public:
    // Null when memory is short.
    static std::unique_ptr<CSsDecoder> CreateCssDecoder(std::uint32_t dwCodecVersion);
    static void DestroyCssDecoder(std::unique_ptr<CSsDecoder> pDecoder);

    // Publishes a picture that already lies in the slot's pixels. Any thread.
    static SsErrorCode SetDecFrame(std::uint32_t dwWidth, std::uint32_t dwHeight, SsBmpData* pSlot,
                                   SsFrameBuffer::CSsFrameData* pFrameData);

    // The record is read during the call only.
    virtual SsErrorCode Init(const SsDecodeParams* pParams, SsFrameBuffer::CSsFrameData* pFrameData,
                             CSsDispatcher* pDispatcher) = 0;
    // The destructor runs it.
    virtual SsErrorCode Uninit() = 0;
    virtual SsErrorCode ResetDecoder(const SsDecodeGeometry& stGeometry) = 0;

    // One RTP or RTCP packet, or one frame of the screen codec; read during the call only.
    virtual SsErrorCode DecodeFrame(const SsPduEntry* pPdu) = 0;
    virtual SsErrorCode GetDecQosStatistics(SsQosCodecInfo* pInfo) = 0;
    // A bit-rate limit in kbit/s, for the sharer to keep.
    virtual SsErrorCode SetRedistributedTmmbr(std::uint32_t tmmbr) = 0;

    // Sends a message without data to the callback.
    SsErrorCode CallBackDecodeMsg(SsDecodeMsgType eMsg);

protected:
    using CSsCodec::CSsCodec;
};
