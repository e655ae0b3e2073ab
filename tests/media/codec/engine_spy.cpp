#include "tests/media/codec/engine_spy.h"

#include <string_view>
#include <tuple>

#include "platform/video/capture.h"

namespace {

test::EngineSpy* spy = nullptr;

// What is kept of an accepted call, by the types of its arguments.
template <class... Args>
void Note(std::string_view, Args...) {}

template <class... Args>
void Note(std::string_view, QOR_V_Handle* created, Args...) {
    spy->alive.insert(*created);
}
void Note(std::string_view name, QOR_V_Handle handle) {
    if (name.ends_with("_Delete")) spy->alive.erase(handle);
}
void Note(std::string_view, QOR_V_Handle, const QOR_V_EncoderParams* params) {
    spy->encoder = *params;
}
void Note(std::string_view, QOR_V_Handle, bool, const QOR_V_ArsParams* params) {
    spy->ars = *params;
}
void Note(std::string_view, QOR_V_Handle, const QOR_V_H265Params* params) {
    spy->h265.push_back(*params);
}
void Note(std::string_view, QOR_V_Handle, const QOR_V_DecoderParams* params) {
    spy->decoders.push_back(*params);
}
void Note(std::string_view, QOR_V_Handle, std::uint32_t tmmbr) {
    spy->tmmbr = tmmbr;
}
void Note(std::string_view, QOR_V_Handle, QOR_V_UserId, QOR_V_HookPoint point, QOR_V_HookCallback hook) {
    spy->hooks.emplace_back(point, hook != nullptr);
}

template <class... Args>
QOR_V_Result Intercept(const std::string& name, QOR_V_Result (*real)(Args...), Args... args) {
    if (!spy) return real(args...);
    if (name.find("_Set") == std::string::npos) spy->calls += (spy->calls.empty() ? "" : " ") + name;
    if (spy->refused.contains(name)) return QOR_V_ERR_STATE;
    const QOR_V_Result result = real(args...);
    if (result == QOR_V_OK) Note(name, args...);
    return result;
}

template <class... Args>
std::tuple<Args...> ArgumentsOf(QOR_V_Result (*)(Args...));

}  // namespace

test::EngineSpy::EngineSpy() {
    spy = this;
}

test::EngineSpy::~EngineSpy() {
    spy = nullptr;
}

// SPY_n stands in for a function of n arguments.
#define ARG(name, index) std::tuple_element_t<index, decltype(ArgumentsOf(QOR_V_##name))>
#define SPY(name, parameters, ...)                                 \
    extern "C" decltype(QOR_V_##name) __real_QOR_V_##name;         \
    extern "C" QOR_V_Result __wrap_QOR_V_##name parameters {       \
        return Intercept(#name, __real_QOR_V_##name, __VA_ARGS__); \
    }
#define SPY_1(name) SPY(name, (ARG(name, 0) a), a)
#define SPY_2(name) SPY(name, (ARG(name, 0) a, ARG(name, 1) b), a, b)
#define SPY_3(name) SPY(name, (ARG(name, 0) a, ARG(name, 1) b, ARG(name, 2) c), a, b, c)
#define SPY_4(name) SPY(name, (ARG(name, 0) a, ARG(name, 1) b, ARG(name, 2) c, ARG(name, 3) d), a, b, c, d)

SPY_3(Capture_Create)
SPY_1(Capture_Start)
SPY_1(Capture_Stop)
SPY_1(Capture_Delete)
SPY_3(Encoder_Create)
SPY_2(Encoder_Connect)
SPY_1(Encoder_Start)
SPY_1(Encoder_Stop)
SPY_1(Encoder_Disconnect)
SPY_1(Encoder_Delete)
SPY_2(Encoder_SetParams)
SPY_3(Encoder_SetArsParams)
SPY_2(Encoder_SetH265Params)
SPY_2(Encoder_SetAssignedTMMBR)
SPY_3(Decoder_Create)
SPY_1(Decoder_Start)
SPY_1(Decoder_Stop)
SPY_1(Decoder_Delete)
SPY_3(Decoder_SetHighExtAttribute)
SPY_2(Decoder_SetPostProcessParams)
SPY_2(Decoder_SetJBParam)
SPY_2(Decoder_SetParams)
SPY_2(Decoder_SetAssignedTMMBR)
SPY_4(DFX_SetHookCallback)
