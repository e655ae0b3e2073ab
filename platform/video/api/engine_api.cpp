#include "platform/video/api/handles.h"
#include "platform/video/core/channel.h"
#include "platform/video/engine.h"

using namespace video;

QOR_V_Result QOR_V_Engine_Init(const QOR_V_EngineParams* params) {
    if (!params) return QOR_V_ERR_PARAM;
    MarkInitialised();
    return QOR_V_OK;
}

QOR_V_Result QOR_V_Engine_SetNetATEMode(std::uint32_t /*mode*/) {
    return IsInitialised() ? QOR_V_OK : QOR_V_ERR_STATE;
}

QOR_V_Result QOR_V_Engine_SetMsgCallback(QOR_V_UserId user, QOR_V_Message message, QOR_V_Handle decoder,
                                         QOR_V_MsgCallback callback) {
    return Call<DecoderChannel>(decoder, &DecoderChannel::SetMessageCallback, message,
                                Callback<QOR_V_MsgCallback>{user, callback});
}
