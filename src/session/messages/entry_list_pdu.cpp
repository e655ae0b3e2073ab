#include "t120/communication/h/entry_list_pdu.h"

#include <algorithm>
#include <atomic>

#include "platform/win32/clock.h"
#include "t120/communication/h/cursor_pdus.h"
#include "t120/communication/h/input_pdus.h"
#include "t120/communication/h/stream.h"

namespace {

// Each kind of entry has a head, which is all there is of the older form, and a tail.
template <class Entry>
struct Wire;

template <>
struct Wire<SsCursorPos> {
    static constexpr std::uint32_t kHeadSize = 5;
    static constexpr std::uint32_t kSize = 8;
    static constexpr std::uint32_t kLargestOlderSize = 12;

    // The newest, and those repeated with it. A body shorter than one entry wraps round in this unsigned
    // arithmetic, and so declares all three.
    static std::uint32_t Declared(std::uint32_t dwBodySize) {
        return std::min<std::uint32_t>((dwBodySize - kSize) / kSize, SS_MAX_CURSOR_POSITIONS - 1) + 1;
    }

    static void Write(CSsStream& stream, const SsCursorPos& pos) {
        stream.Put(pos.wX, pos.wY, pos.ucType, pos.ucSequence, pos.wTime);
    }
    static SsCursorPos ReadHead(CSsStream& stream) {
        SsCursorPos pos{.wTime = LOWORD(timeGetTime())};
        stream.Get(pos.wX, pos.wY, pos.ucType);
        return pos;
    }
    static void ReadTail(CSsStream& stream, SsCursorPos& pos) { stream.Get(pos.ucSequence, pos.wTime); }
};

template <>
struct Wire<SsKeyEvent> {
    static constexpr std::uint32_t kHeadSize = 5;
    static constexpr std::uint32_t kSize = 8;
    static constexpr std::uint32_t kLargestOlderSize = 13;

    static std::uint32_t Declared(std::uint32_t dwBodySize) { return dwBodySize / kSize; }

    static void Write(CSsStream& stream, const SsKeyEvent& event) {
        stream.Put(event.ucVirtualKey, event.dwAction, event.ucSequence, std::uint16_t{0});
    }
    static SsKeyEvent ReadHead(CSsStream& stream) {
        SsKeyEvent event;
        stream.Get(event.ucVirtualKey, event.dwAction);
        return event;
    }
    static void ReadTail(CSsStream& stream, SsKeyEvent& event) {
        std::uint16_t wReserved = 0;
        stream.Get(event.ucSequence, wReserved);
    }
};

template <>
struct Wire<SsMouseEvent> {
    static constexpr std::uint32_t kHeadSize = 12;
    static constexpr std::uint32_t kSize = 16;
    static constexpr std::uint32_t kLargestOlderSize = 21;

    static std::uint32_t Declared(std::uint32_t dwBodySize) { return dwBodySize / kSize; }

    static void Write(CSsStream& stream, const SsMouseEvent& event) {
        stream.Put(event.dwFlags, event.wX, event.wY, event.dwData, event.ucSequence, std::uint8_t{0},
                   std::uint16_t{0});
    }
    static SsMouseEvent ReadHead(CSsStream& stream) {
        SsMouseEvent event;
        stream.Get(event.dwFlags, event.wX, event.wY, event.dwData);
        return event;
    }
    static void ReadTail(CSsStream& stream, SsMouseEvent& event) {
        std::uint8_t ucReserved = 0;
        std::uint16_t wReserved = 0;
        stream.Get(event.ucSequence, ucReserved, wReserved);
    }
};

// One counter for each kind of entry, for the life of the process.
template <class Entry>
std::uint8_t NextOlderFormSequence() {
    static std::atomic<std::uint8_t> s_ucSequence = 0;
    return s_ucSequence++;
}

}  // namespace

template <class Entry, std::size_t kRoom>
void CSsEntryListPDUSignal<Entry, kRoom>::WriteBody(CSsStream& stream) const {
    for (const Entry& entry : GetEntries()) {
        Wire<Entry>::Write(stream, entry);
    }
}

template <class Entry, std::size_t kRoom>
SsErrorCode CSsEntryListPDUSignal<Entry, kRoom>::ReadBody(CSsStream& stream) {
    using Form = Wire<Entry>;
    m_nCount = 0;
    m_bCurrentForm = m_dwSize > Form::kLargestOlderSize;
    if (m_bCurrentForm) {
        const std::uint32_t dwDeclared = Form::Declared(m_dwSize - kLongHeaderSize);
        m_nCount = std::min<std::size_t>({dwDeclared, stream.GetRemaining() / Form::kSize, kRoom});
        for (Entry& entry : std::span(m_aEntries).first(m_nCount)) {
            entry = Form::ReadHead(stream);
            Form::ReadTail(stream, entry);
        }
    } else if (stream.GetRemaining() >= Form::kHeadSize) {
        m_nCount = 1;
        m_aEntries[0] = Form::ReadHead(stream);
        m_aEntries[0].ucSequence = NextOlderFormSequence<Entry>();
    }
    return m_nCount > 0 ? VC_OK : SS_ERR_INVALIDPARAM;
}

template class CSsEntryListPDUSignal<SsCursorPos, SS_MAX_CURSOR_POSITIONS>;
template class CSsEntryListPDUSignal<SsKeyEvent, SS_MAX_INPUT_EVENTS>;
template class CSsEntryListPDUSignal<SsMouseEvent, SS_MAX_INPUT_EVENTS>;
