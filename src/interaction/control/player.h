#pragma once

#include <cstdint>
#include <optional>

#include "t120/communication/h/input_pdus.h"

// The controlling viewer repeats its latest events in every message. The players pass each event on once,
// and never one that is older than the last. The owner keeps Start, Stop and Feed from overlapping.

struct SsControlMouseEvent {
    std::int32_t iX = 0;  // in the shared monitor's pixels
    std::int32_t iY = 0;
    std::uint32_t dwFlags = 0;  // SsMouseFlag
    std::uint32_t dwData = 0;
    std::uint8_t ucSequence = 0;
};
static_assert(sizeof(SsControlMouseEvent) == 20);

struct SsControlKeyEvent {
    std::uint32_t dwAction = SS_KEY_DOWN;
    std::uint8_t ucVirtualKey = 0;
    std::uint8_t ucSequence = 0;
};
static_assert(sizeof(SsControlKeyEvent) == 8);

enum SsPlayerRecordType : std::uint32_t { SS_PLAYER_NONE = 0, SS_PLAYER_MOUSE = 3, SS_PLAYER_KEY = 4 };

struct SsPlayerRecord {
    std::uint32_t dwType = SS_PLAYER_NONE;
    const void* pData = nullptr;  // an SsControlMouseEvent or an SsControlKeyEvent
    std::uint32_t dwLen = 0;
};

// Called inside Feed.
class CSsPlayerCallback {
public:
    virtual void OnControlCursorPlay(const SsControlMouseEvent& stEvent) = 0;
    virtual void OnControlKeyPlay(const SsControlKeyEvent& stEvent) = 0;
    virtual ~CSsPlayerCallback() = default;
};

class CSsPlayer {
public:
    virtual ~CSsPlayer() = default;

    // The first event after Start passes whatever its number. Nothing passes before Start or after Stop.
    virtual bool Start(CSsPlayerCallback* pCallback) = 0;
    virtual bool Stop() = 0;
    virtual void Feed(const SsPlayerRecord* pRecord) = 0;
    virtual SsPlayerRecord GetEmptyRecord() const = 0;

protected:
    // Null stops the player.
    void Restart(CSsPlayerCallback* pCallback);
    // Whether the event is to be played; if so, it becomes the last.
    bool Accept(std::uint8_t ucSequence);

    CSsPlayerCallback* m_pCallback = nullptr;  // null while stopped

private:
    std::optional<std::uint8_t> m_lastSequence;
};

class CSsControlCursorPlayer final : public CSsPlayer {
public:
    bool Start(CSsPlayerCallback* pCallback) override;
    bool Stop() override;
    void Feed(const SsPlayerRecord* pRecord) override;
    SsPlayerRecord GetEmptyRecord() const override { return {.dwType = SS_PLAYER_MOUSE}; }

    // Feeds the message's events, the oldest first. The factors take a point of the picture to the monitor.
    void FeedMessage(const CSsCoreMouseEventPDUSignal& pdu, double dScaleX, double dScaleY);
};

class CSsControlKeyPlayer final : public CSsPlayer {
public:
    bool Start(CSsPlayerCallback* pCallback) override;
    bool Stop() override;
    void Feed(const SsPlayerRecord* pRecord) override;
    SsPlayerRecord GetEmptyRecord() const override { return {}; }

    // Feeds the message's events, the oldest first.
    void FeedMessage(const CSsCoreKeyEventPDUSignal& pdu);
};
