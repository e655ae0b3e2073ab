#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "component/services/ss_util.h"
#include "platform/util/event.h"
#include "screenshare/error_codes.h"
#include "t120/communication/h/bmp_data.h"

namespace SsFrameBuffer {

// Three picture slots between one producer and one consumer. The consumer always gets the newest complete
// picture, older ones that it never took are dropped, and the producer never gets the slot being handled.
//
//     producer:  GetFrameToInsert, fill the slot, SetFrameReady (after a failure, hand nothing back)
//     consumer:  GetFrameToHandle, use the slot, SetFrameHandled
//
// Between its two calls a slot is the caller's alone, except for `state`. A second consumer is safe, but gets
// an older picture or none while the first holds the newest.
class CSsFrameData {
public:
    // Told of the first picture that is ready after each take. It runs on the producer's thread with the
    // buffer's lock held, so it must not call back into the buffer.
    using NotifyCallback = SsErrorCode (*)(void* pOwner, std::uint32_t dwParam);

    CSsFrameData();
    ~CSsFrameData();

    // ---- The owner, while neither side holds a slot

    // Shapes the slots by the record's size, bit count, width and height, and frees them all. Memory that is
    // large enough is kept, and with it the owner and the callback.
    SsErrorCode InitBuffer(void* pOwner, NotifyCallback pfnNotify, const SsBmpData* pInfo);
    void UninitBuffer();

    // ---- The producer

    // A free slot, else the oldest handled one, else the oldest ready one.
    SsBmpData* GetFrameToInsert();
    SsErrorCode SetFrameReady(SsBmpData* pFrame);

    // ---- The consumer

    // The newest ready picture, else the newest handled one again, else null. `bForce` is only logged.
    SsBmpData* GetFrameToHandle(bool bForce = false);
    SsErrorCode SetFrameHandled(SsBmpData* pFrame);

    // True when a picture has become ready since the last take, or does so in time.
    bool WaitForFrame(std::uint32_t dwTimeoutMs) { return m_evtReady.wait(dwTimeoutMs); }

    // ---- Any thread: the shape that InitBuffer gave the slots

    SsErrorCode GetFrameBufferInfo(std::uint32_t& uiWidth, std::uint32_t& uiHeight,
                                   std::uint32_t& uiBitCount) const;
    // Without pixels.
    SsBmpData GetFrameInfo() const;

private:
    struct Slot {
        SsBmpData frame;
        SsPageMemory pixels;
        // Rises with each ready picture. Unlike the time stamp, it neither wraps nor ties.
        std::uint64_t ullOrder = 0;
    };

    // These run with m_mutex held.
    void ClearBuffer();
    void ShapeSlots(const SsBmpData& info);
    Slot* GetLatestFrame(SsFrameState eState);
    Slot* GetEarliestFrame(SsFrameState eState);
    Slot* FindSlot(const SsBmpData* pFrame);

    mutable std::mutex m_mutex;  // guards everything below, and orders the event's sets and resets
    std::uint32_t m_dwBufferSize = 0;
    SsBmpData m_stInfo;
    std::array<Slot, 3> m_slots;
    std::uint64_t m_ullLastOrder = 0;
    MC_Event m_evtReady;
    void* m_pOwner = nullptr;
    NotifyCallback m_pfnNotify = nullptr;
    bool m_bNotifyPending = false;
};

}  // namespace SsFrameBuffer
