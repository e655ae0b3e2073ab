#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "screenshare/error_codes.h"
#include "t120/communication/h/cursor_pos.h"

class CSsDispatcher;

// Tells the viewers where the sharer's cursor is and what it looks like. Any thread may call it; the owner
// keeps Start and Stop from overlapping each other.
class CSsCursor {
public:
    virtual ~CSsCursor() = default;

    // Each position goes out 1 + `dwRepeatCount` times. The sender is not used once Stop has returned.
    virtual SsErrorCode Start(CSsDispatcher* pSender, std::uint32_t dwRepeatCount);
    virtual SsErrorCode Stop();
    // Sends what has changed, or with `bForce` everything. Does nothing while stopped.
    virtual SsErrorCode Send(bool /*bForce*/) { return VC_OK; }
    // Call it often: about once a second it looks for a change that came without a move.
    virtual SsErrorCode CheckResend() { return VC_OK; }
    virtual bool IsHookSupported() const { return false; }

    // Monitor pixels for each pixel of the picture. A factor that is not positive counts as 1.
    void SetScale(double dScaleX, double dScaleY);
    // The shared monitor's corner, in screen coordinates.
    void SetOrigin(std::int32_t iX, std::int32_t iY);

protected:
    // The caller of these two holds m_mutex.
    SsCursorPos ToPicture(std::int32_t iScreenX, std::int32_t iScreenY, std::uint8_t ucType) const;
    SsErrorCode SendPosition(const SsCursorPos& stPosition);

    std::mutex m_mutex;                  // guards everything below, and the members of derived classes
    CSsDispatcher* m_pSender = nullptr;  // null while stopped

private:
    void AddPosition(SsCursorPos stPosition);

    std::array<SsCursorPos, SS_MAX_CURSOR_POSITIONS> m_aHistory{};  // the newest first
    std::size_t m_nHistoryCount = 0;
    std::uint32_t m_dwRepeatCount = 0;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    std::int32_t m_iOriginX = 0;
    std::int32_t m_iOriginY = 0;
};
