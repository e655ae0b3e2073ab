#pragma once

#include <thread>
#include <vector>

#include "media/render/render_picture.h"

// The locks that readers hold on an external render's pictures. A lock makes nobody wait: it keeps its
// picture alive, and tells the render to put new frames elsewhere. Its owner serialises the calls.
class CSsPictureLocks {
public:
    // The calls that lock and unlock in pairs. One pair never releases another's lock.
    enum class Kind { ScreenData, RenderData, Save };

    // Null stands for "no picture yet".
    void Lock(Kind eKind, CSsRenderPicture::Ptr pPicture);

    // Releases the calling thread's oldest lock of that kind, or else anybody's, if there is one. The oldest,
    // because the component locks anew before it gives an earlier lock back.
    void Unlock(Kind eKind);

    // The picture of the lock that Unlock would release; null when there is no such lock.
    const CSsRenderPicture::Ptr* Find(Kind eKind) const;

    bool IsLocked(const CSsRenderPicture::Ptr& pPicture) const;

private:
    struct Entry {
        Kind eKind;
        std::thread::id thread;
        CSsRenderPicture::Ptr pPicture;
    };

    std::vector<Entry>::const_iterator FindEntry(Kind eKind) const;

    std::vector<Entry> m_entries;  // oldest first
};
