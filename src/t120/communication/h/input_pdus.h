#pragma once

#include <cstdint>

#include "t120/communication/h/entry_list_pdu.h"
#include "t120/communication/h/input_events.h"

// The messages of remote control.

extern template class CSsEntryListPDUSignal<SsKeyEvent, SS_MAX_INPUT_EVENTS>;
extern template class CSsEntryListPDUSignal<SsMouseEvent, SS_MAX_INPUT_EVENTS>;

// Controller to sharer.
//
//     entry:       u8 virtual key, u32 action, u8 sequence, u16 0
//     older form:  u8 virtual key, u32 action
class CSsCoreKeyEventPDUSignal final : public CSsEntryListPDUSignal<SsKeyEvent, SS_MAX_INPUT_EVENTS> {
public:
    explicit CSsCoreKeyEventPDUSignal(std::uint32_t dwDestNodeID = SS_NODE_NONE)
        : CSsEntryListPDUSignal(SS_PDU_KEY_EVENT) {
        SetDestNode(dwDestNodeID);
    }
};

// Controller to sharer.
//
//     entry:       u32 flags, u16 x, u16 y, u32 data, u8 sequence, u8 0, u16 0
//     older form:  u32 flags, u16 x, u16 y, u32 data
class CSsCoreMouseEventPDUSignal final : public CSsEntryListPDUSignal<SsMouseEvent, SS_MAX_INPUT_EVENTS> {
public:
    CSsCoreMouseEventPDUSignal() : CSsEntryListPDUSignal(SS_PDU_MOUSE_EVENT) {}
};

inline constexpr std::uint8_t SS_CTRL_CAP_REDUNDANCY = 1;

// Sharer to the node that has just been given control.
//
//     u8 capability: not 0 when the sharer takes repeated input events
class CSsSharerCtrlCapPDUSignal final : public CSsSessionSignal {
public:
    explicit CSsSharerCtrlCapPDUSignal(std::uint8_t ucCapability = 0)
        : CSsSessionSignal(SS_PDU_CTRL_CAP, SizeField::kFourBytes), m_ucCapability(ucCapability) {}

    bool SupportsRedundancy() const { return m_ucCapability != 0; }

private:
    void WriteBody(CSsStream& stream) const override;
    SsErrorCode ReadBody(CSsStream& stream) override;

    std::uint8_t m_ucCapability;
};
