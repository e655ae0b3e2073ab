#pragma once

#include <algorithm>

#include "media/engine/qor_adapter.h"
#include "util/log.h"

// What the adapter's operations share. Their error lines all begin "E== CSsQORAdapter::<operation>, ".

#define QOR_ERROR(...) SS_ERROR("E== CSsQORAdapter::" << __func__ << ", " << __VA_ARGS__)

// Logs an error and yields `code`.
#define QOR_FAIL(code, ...) (QOR_ERROR(__VA_ARGS__), (code))

// Whether the engine accepted `call`. A refusal is logged: the text, then the engine's code.
#define QOR_CHECK(call, szText) QorAccepted(call, __func__, szText)

// The same in the usual wording:   if (!QOR_CALL(QOR_V_Encoder_Start, hEncChannel)) ...
#define QOR_CALL(function, ...) QOR_CHECK(function(__VA_ARGS__), "call " #function " failed, ret : ")

inline bool QorAccepted(QOR_V_Result iResult, const char* szOperation, const char* szText) {
    if (iResult != QOR_V_OK) SS_ERROR("E== CSsQORAdapter::" << szOperation << ", " << szText << iResult);
    return iResult == QOR_V_OK;
}

constexpr SsErrorCode QorStepResult(bool bAccepted) {
    return bAccepted ? VC_OK : SS_ERR_ENGINE_STEP;
}

constexpr SsErrorCode QorDecoderResult(bool bAccepted) {
    return bAccepted ? VC_OK : SS_ERR_DECODER_CHANNEL;
}

// Gives the channel a TMMBR within the record's bounds; where they cross, the minimum wins.
inline SsErrorCode QorAssignTmmbr(const QorChannelParam& stParam, std::uint32_t uiWanted,
                                  QOR_V_Handle hChannel, decltype(&QOR_V_Encoder_SetAssignedTMMBR) pfnAssign,
                                  const char* szOperation) {
    const std::uint32_t uiTmmbr = std::max(std::min(uiWanted, stParam.uiTmmbrMax), stParam.uiTmmbrMin);
    SS_TRY_LOG(pfnAssign(hChannel, uiTmmbr),
               "E== CSsQORAdapter::" << szOperation << ", call " << szOperation << " failed, result = ");
    SS_INFO("CSsQORAdapter::" << szOperation << ", call " << szOperation << " success, tmmbr = " << uiTmmbr);
    return VC_OK;
}

inline constexpr std::uint32_t QOR_ONLY_STREAM = 0;
inline constexpr QOR_V_ChrParams QOR_CHR_PARAMS{.level = 33, .period = 5};
