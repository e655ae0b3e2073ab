#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "t120/communication/h/bmp_data.h"

// Which picture of the capture manager each frame slot holds, so that a slot is brought up to date by the
// rows that have changed since it was filled, and a still screen costs no copy at all. Only the capture
// writes into the sharer's slots. A slot that the frame buffer has shaped anew, which sets its time to 0, or
// that was filled for another capture, holds no known picture. One thread at a time.
class CSsSlotPictures {
public:
    // The capture manager's number of the picture in the slot, 0 when it is not known.
    std::uint32_t HeldIn(const SsBmpData& slot, std::uint32_t dwCaptureID) const;
    // After the slot has been filled with that picture and stamped with its time.
    void Note(const SsBmpData& slot, std::uint32_t dwCaptureID, std::uint32_t dwPicture);

private:
    struct Held {
        const std::uint8_t* pBuffer = nullptr;
        std::uint32_t dwTime = 0;
        std::uint32_t dwCaptureID = 0;
        std::uint32_t dwPicture = 0;
    };

    // The index of the slot's entry, the size of m_held when it has none.
    std::size_t Find(const SsBmpData& slot) const;

    std::array<Held, 3> m_held;  // as many as a frame buffer has slots
    std::size_t m_nNext = 0;     // the one to replace next
};
