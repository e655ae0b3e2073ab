#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/video/core/log.h"
#include "platform/video/core/object.h"

// The way from the engine's plain functions to its objects. No exception passes it.
namespace video {

void MarkInitialised();
bool IsInitialised();

QOR_V_Handle Register(std::shared_ptr<Object> object);
void Unregister(QOR_V_Handle handle);
std::shared_ptr<Object> FindObject(QOR_V_Handle handle);

// Null unless the handle names a living object of this kind.
template <class T>
std::shared_ptr<T> Find(QOR_V_Handle handle) {
    return std::dynamic_pointer_cast<T>(FindObject(handle));
}

// An action without a result cannot fail.
template <class Action, class... Arguments>
QOR_V_Result Guarded(const Action& action, Arguments&&... arguments) noexcept {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Action, Arguments...>>) {
            std::invoke(action, arguments...);
            return QOR_V_OK;
        } else {
            return std::invoke(action, arguments...);
        }
    } catch (const std::exception& error) {
        VIDEO_ERROR("a call failed: " << error.what());
        return QOR_V_ERR_RESOURCE;
    }
}

// Runs a member function, or a function that takes the object first. The object lives until it returns.
template <class T, class Action, class... Arguments>
QOR_V_Result Call(QOR_V_Handle handle, const Action& action, Arguments&&... arguments) {
    const auto object = Find<T>(handle);
    return object ? Guarded(action, *object, arguments...) : QOR_V_ERR_HANDLE;
}

// The same with a record that the caller has passed by pointer.
template <class T, class Action, class Record>
QOR_V_Result CallWith(QOR_V_Handle handle, const Action& action, const Record* record) {
    return record ? Call<T>(handle, action, *record) : QOR_V_ERR_PARAM;
}

// Stores what the action yields.
template <class T, class Action, class Record>
QOR_V_Result Query(QOR_V_Handle handle, const Action& action, Record* record) {
    if (!record) return QOR_V_ERR_PARAM;
    return Call<T>(handle, [&](T& object) { *record = std::invoke(action, object); });
}

// For a setting that has no effect.
template <class T>
QOR_V_Result Accept(QOR_V_Handle handle, const void* setting) {
    if (!setting) return QOR_V_ERR_PARAM;
    return Find<T>(handle) ? QOR_V_OK : QOR_V_ERR_HANDLE;
}

// A factory yields null for a camera or a window that is not there.
template <class Factory>
QOR_V_Result Create(QOR_V_Handle* handle, const Factory& factory) {
    if (!handle) return QOR_V_ERR_PARAM;
    if (!IsInitialised()) return QOR_V_ERR_STATE;
    return Guarded([&] {
        std::shared_ptr<Object> object = factory();
        if (!object) return QOR_V_ERR_DEVICE;
        *handle = Register(std::move(object));
        return QOR_V_OK;
    });
}

template <class WithMedia, class RtcpOnly>
QOR_V_Result CreateChannel(QOR_V_Handle* handle, QOR_V_ChannelType type) {
    if (type == QOR_V_CHANNEL_RTP_RTCP) return Create(handle, [] { return std::make_shared<WithMedia>(); });
    if (type == QOR_V_CHANNEL_RTCP_ONLY) return Create(handle, [] { return std::make_shared<RtcpOnly>(); });
    return QOR_V_ERR_PARAM;
}

template <class T>
QOR_V_Result Delete(QOR_V_Handle handle) {
    return Call<T>(handle, [handle](T& object) {
        Unregister(handle);
        object.Close();
    });
}

}  // namespace video
