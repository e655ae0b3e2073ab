#pragma once

#include <optional>
#include <span>

#include "media/engine/qor_adapter.h"
#include "t120/communication/h/codec_records.h"
#include "t120/communication/h/media_packets.h"
#include "util/log.h"

// What the media-engine encoder and decoder share.

// One step of a start-up or a shut-down.
struct QorStep {
    using Operation = SsErrorCode (*)(QorChannelParam&);

    std::uint32_t dwNumber;
    const char* szText;  // null for a step without a line in the log
    Operation pfnRun;
    Operation pfnUndo = nullptr;
};

// Runs the steps in order. The first that fails ends the run, and those before it are undone.
bool QorRunSteps(const SsStepSequence& stSequence, std::span<const QorStep> aSteps, QorChannelParam& stParam);

// Last step first.
void QorUndoSteps(std::span<const QorStep> aSteps, QorChannelParam& stParam);

// Nothing for a codec that does not travel as RTP.
std::optional<QorCodecType> QorCodecOf(SsCodecType eType);

// Sets the HARQ id and the anti-loss type that the entry's flags ask for.
void QorSetLossProtection(const SsCodecInfo& stCodec, QorChannelParam& stParam);

// Sends the packet, without copying it, as a CSsDataRtp or a CSsDataRtcp.
template <class Data>
SsErrorCode QorDispatch(const QorChannelParam& stParam, const std::uint8_t* pPacket, std::uint32_t dwLen) {
    Data data;
    SS_TRY(data.Create(pPacket, dwLen, false));
    return data.Dispatche(stParam.pDispatcher);
}
