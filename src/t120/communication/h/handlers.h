#pragma once

#include <cstdint>

#include "screenshare/error_codes.h"
#include "t120/communication/h/share_state.h"

// Who receives the content of a message. Called on the conference thread; data is valid during the call.

class CSsHandleMspData {
public:
    virtual ~CSsHandleMspData() = default;

    // An RTP or RTCP packet, by SsMspDataType. The result is not read.
    virtual std::uint32_t HandleMspData(std::uint8_t ucDataType, const std::uint8_t* pData,
                                        std::uint32_t dwLen) = 0;
};

class CSsHandleSessionData {
public:
    virtual ~CSsHandleSessionData() = default;

    // A frame of the screen codec. The result is not read.
    virtual std::uint32_t HandleSessionData(std::uint8_t ucDataType, const std::uint8_t* pData,
                                            std::uint32_t dwLen, std::uint32_t dwSrcID, bool bKey,
                                            std::uint32_t dwFrameID) = 0;
};

class CSsHandleMspSignal {
public:
    virtual ~CSsHandleMspSignal() = default;

    virtual SsErrorCode HandleShareStateInd(SsShareState stState) = 0;
    virtual SsErrorCode HandleShareStateCfm(SsShareStateCfm stCfm) = 0;
};

class CSsHandleMsg2TopMS {
public:
    virtual ~CSsHandleMsg2TopMS() = default;

    virtual SsErrorCode HandleDctSkip(std::uint32_t dwSkip) = 0;
    virtual SsErrorCode HandleDynamicBg(std::uint32_t bDynamicbg) = 0;
    virtual SsErrorCode HandleKeyFrameReq(std::uint32_t dwReason) = 0;
};
