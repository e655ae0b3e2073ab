#include "media/capture/slot_pictures.h"

std::size_t CSsSlotPictures::Find(const SsBmpData& slot) const {
    std::size_t nIndex = 0;
    while (nIndex < m_held.size() && (!slot.pBuffer || m_held[nIndex].pBuffer != slot.pBuffer))
        ++nIndex;
    return nIndex;
}

std::uint32_t CSsSlotPictures::HeldIn(const SsBmpData& slot, std::uint32_t dwCaptureID) const {
    const std::size_t nIndex = Find(slot);
    if (nIndex == m_held.size() || slot.time == 0) return 0;
    const Held& held = m_held[nIndex];
    return held.dwTime == slot.time && held.dwCaptureID == dwCaptureID ? held.dwPicture : 0;
}

void CSsSlotPictures::Note(const SsBmpData& slot, std::uint32_t dwCaptureID, std::uint32_t dwPicture) {
    std::size_t nIndex = Find(slot);
    if (nIndex == m_held.size()) {
        nIndex = m_nNext;
        m_nNext = (m_nNext + 1) % m_held.size();
    }
    m_held[nIndex] = {slot.pBuffer, slot.time, dwCaptureID, dwPicture};
}
