#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "t120/communication/h/session_data.h"

// A peer message whose body is a few entries of one size, the newest first; the size tells how many.
// In the older form the body is one shorter entry without a sequence number, and the reader numbers these
// itself. Only whole entries are read, and a message without one is refused.
template <class Entry, std::size_t kRoom>
class CSsEntryListPDUSignal : public CSsSessionSignal {
public:
    std::span<const Entry> GetEntries() const { return {m_aEntries.data(), m_nCount}; }
    // Copies as many as there is room for.
    void SetEntries(std::span<const Entry> entries) {
        m_nCount = std::min(entries.size(), kRoom);
        std::copy_n(entries.begin(), m_nCount, m_aEntries.begin());
    }

    // False when the message was read in the older form.
    bool IsCurrentForm() const { return m_bCurrentForm; }

protected:
    explicit CSsEntryListPDUSignal(SsSessionDataType eType)
        : CSsSessionSignal(eType, SizeField::kFourBytes) {}

private:
    void WriteBody(CSsStream& stream) const final;
    SsErrorCode ReadBody(CSsStream& stream) final;

    std::array<Entry, kRoom> m_aEntries{};
    std::size_t m_nCount = 0;
    bool m_bCurrentForm = true;
};
