#pragma once

#include <cstdint>

#include "screenshare/error_codes.h"
#include "t120/communication/h/notify.h"

class CSsPlayerCallback;

// In place of a virtual key: release every modifier that is down.
inline constexpr std::uint8_t SS_VK_RELEASE_ALL = 255;

// Replays the controlling viewer's input on this machine. The owner keeps the calls from overlapping.
class CSsSimulate {
public:
    virtual ~CSsSimulate() = default;

    virtual SsErrorCode Init(SsNotifyCallback pCallBack, CSsPlayerCallback* pSharer);
    // `dwFlags` are SsMouseFlag. The point is in screen coordinates, once multiplied by `iScale`.
    virtual SsErrorCode OnReceiveMouseInputPDU(std::uint32_t dwFlags, std::int32_t iX, std::int32_t iY,
                                               std::uint32_t dwData, std::int32_t iScale) = 0;
    // `dwAction` is an SsKeyAction.
    virtual SsErrorCode InputKeyboardData(std::uint32_t dwAction, std::uint8_t ucVirtualKey) = 0;
    virtual void ReleaseAllKeys() {}
    // For when control ends or passes to another node: replays what is still waiting, and then releases
    // every key and button that is held. Input may follow again.
    virtual void Uninit() {}

protected:
    SsNotifyCallback m_pCallBack = nullptr;
    CSsPlayerCallback* m_pSharer = nullptr;
};
