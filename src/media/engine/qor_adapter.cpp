/*
 * Starts the video engine for the process and clears out channel records that were left half open.
 * InitQOR settles on a log directory, starts the engine and keeps the success in an atomic flag,
 * which makes later calls return early. DropChannels works only on the record it is given and
 * takes each handle out of it before the engine deletes the object.
 */
#include "media/engine/qor_adapter.h"

#include <cstring>
#include <utility>

#include "media/engine/qor_call.h"
#include "platform/video/capture.h"

namespace {

constexpr std::uint32_t kEngineLogLevel = 4;
constexpr std::uint32_t kEngineLogSize = 100 * 1024 * 1024;
constexpr std::uint32_t kNetATEMode = 1;

}  // namespace

// Never destroyed: the engine's threads may call back into it while the process runs its exit handlers.
CSsQORAdapter& CSsQORAdapter::GetInstance() {
    static auto* const instance = new CSsQORAdapter;
    return *instance;
}

void CSsQORAdapter::InitQOR(const char* szPath) {
    SS_INFO("==> CSsQORAdapter::InitQOR ");
    if (m_bEngineStarted) return SS_INFO("CSsQORAdapter::InitQOR, QOR has been Inited.");
    if (!szPath) szPath = mccfg_get_trace_dir();
    if (!szPath) return SS_ERROR("=== CSsQORAdapter::InitQOR szPath == NULL");

    // The host's path may fill its field without a terminator.
    QOR_V_EngineParams stParams{.log_level = kEngineLogLevel, .log_size = kEngineLogSize};
    // One byte is held back, so a path longer than the field is cut short instead of using up the
    // place of the terminator.
    constexpr std::size_t kMaxLength = sizeof stParams.log_directory - 1;
    std::copy_n(szPath, strnlen(szPath, kMaxLength), stParams.log_directory);

    SS_INFO("=== CSsQORAdapter::InitQOR, call QOR_V_Engine_Init ");
    const QOR_V_Result iResult = QOR_V_Engine_Init(&stParams);
    // Only a success is remembered, so after a failed start the next call tries again.
    m_bEngineStarted = iResult == QOR_V_OK;
    if (!m_bEngineStarted) SS_INFO("CSsQORAdapter::InitQOR, call QOR_V_Engine_Init failed, ret:" << iResult);
    SS_INFO("=== CSsQORAdapter::InitQOR, call QOR_V_Engine_Init, Log path:"
            << stParams.log_directory << ", Log Level: " << kEngineLogLevel << ", ret:" << iResult);

    QOR_CHECK(QOR_V_Engine_SetNetATEMode(kNetATEMode), "call QOR_V_Engine_SetNetATEMode failed, ret:");
    SS_INFO("<== CSsQORAdapter::InitQOR ");
}

void CSsQORAdapter::DropChannels(QorChannelParam& stParam) {
    // The engine stops and disconnects what it deletes.
    if (const QOR_V_Handle hDecoder = std::exchange(stParam.hDecChannel, nullptr)) {
        QOR_CALL(QOR_V_Decoder_Delete, hDecoder);
    }
    if (const QOR_V_Handle hEncoder = std::exchange(stParam.stQOREncoder.hEncChannel, nullptr)) {
        QOR_CALL(QOR_V_Encoder_Delete, hEncoder);
    }
    const QOR_V_Handle hCapture = std::exchange(stParam.hCapture, nullptr);
    // A borrowed capture is merely forgotten, because its owner still has to delete it.
    if (hCapture && !stParam.bExternalCapHandle) QOR_CALL(QOR_V_Capture_Delete, hCapture);
    // CaptureConnect and CodecConnect skip the engine when these are set, so stale flags would
    // keep new channels in this record from being connected.
    stParam.bCapConnected = false;
    stParam.bCodecConnected = false;
}
