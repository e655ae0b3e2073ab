#pragma once

#include <cstdint>

// Told of changes to the displays and the user's session.
class CSsDisplayChange {
public:
    virtual ~CSsDisplayChange() = default;

    // `dwEventID` is an SsDisplayEventId.
    virtual std::uint32_t HandleDisplayChange(std::uint32_t dwEventID, std::uint32_t dwParam1,
                                              std::uint32_t dwParam2) = 0;
};

// A source of display events. They arrive on the thread that started it, from that thread's message loop.
class CSsDisplayEvent {
public:
    // The listener may be null; otherwise it outlives the listening.
    explicit CSsDisplayEvent(CSsDisplayChange* pListener) : m_pListener(pListener) {}
    CSsDisplayEvent(const CSsDisplayEvent&) = delete;
    CSsDisplayEvent& operator=(const CSsDisplayEvent&) = delete;
    virtual ~CSsDisplayEvent() = default;

    virtual void StartListenEvent() = 0;
    virtual void StopListenEvent() = 0;

    // The listener's result, or 0 without one.
    std::uint32_t HandleDisplayEvent(std::uint32_t dwEventID, std::uint32_t dwParam1, std::uint32_t dwParam2);

private:
    CSsDisplayChange* const m_pListener;
};
