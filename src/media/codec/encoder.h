#pragma once

#include <memory>

#include "media/codec/codec.h"
#include "platform/screencodec/screen_codec.h"

// The open camera of a camera share.
struct SsCameraCapInfo {
    SsCameraInfo stCameraInfo;
    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
    std::uint32_t dwFrameRate = 0;
    void* hCapture = nullptr;  // the media engine's capture, which stays the camera's
};

using SsEncodeRegion = AsRect;

enum SsEncodeContent : std::uint32_t {
    SS_CONTENT_STILL = 0,  // the background of an annotation
    SS_CONTENT_LIVE = 1,
};

inline constexpr std::uint32_t SS_ENCODE_QUALITY = 50;

// The picture encoder of the sharing node. What it produces leaves through the dispatcher, which must
// outlive it.
//
// Init, InitEx, EncodeStart, Uninit, UninitEx and the destructor overlap no other call. The other
// operations may run at the same time as one another, each on one thread at a time; the statistics may
// be read by several.
class CSsEncoder : public CSsCodec {
public:
    // Null when memory is short.
    static std::unique_ptr<CSsEncoder> CreateCssEncoder(std::uint32_t encoder_type);

    // `pCapInfo` is null unless a camera is shared. The records are read during the call only.
    virtual SsErrorCode Init(const SsCameraCapInfo* pCapInfo, const SsEncodeParams* pParams,
                             SsFrameBuffer::CSsFrameData* pFrameData, CSsDispatcher* pDispatcher,
                             std::uint32_t MyNodeID) = 0;
    // The destructor runs it.
    virtual SsErrorCode Uninit() = 0;

    // A frame type other than 0 asks for a key frame. The frame is read during the call only.
    virtual SsErrorCode EncodeFrame(const SsBmpData* pBmpData, std::uint32_t dwFrameType,
                                    const SsEncodeRegion* pChanged, const SsEncodeRegion* pBounds,
                                    std::uint32_t dwQuality, SsEncodeContent eContent,
                                    std::uint32_t bDctSkip) = 0;
    virtual SsErrorCode SetEncodeMaxFramerate(std::uint32_t /*uiMaxFramerate*/) { return VC_OK; }
    // Takes an RTCP packet that a viewer returned.
    virtual SsErrorCode DecodeRTCP(const std::uint8_t* /*pData*/, std::uint32_t /*dwLen*/) { return VC_OK; }
    virtual SsErrorCode GetEncQosStatistics(SsQosCodecInfo* pInfo) = 0;
    // A bit-rate limit in kbit/s.
    virtual SsErrorCode SetRedistributedTmmbr(std::uint32_t /*tmmbr*/) { return VC_OK; }

    // For a capture that the media engine runs by itself: InitEx opens the channels, EncodeStart starts
    // them, and UninitEx ends them. The last two may also follow Init. The capture must stay open until
    // UninitEx has returned.
    virtual SsErrorCode InitEx(const SsCameraCapInfo* /*pCapInfo*/, const SsEncodeParams* /*pParams*/,
                               CSsDispatcher* /*pDispatcher*/) {
        return VC_OK;
    }
    virtual SsErrorCode EncodeStart() { return VC_OK; }
    virtual SsErrorCode UninitEx() { return VC_OK; }

protected:
    using CSsCodec::CSsCodec;
};
