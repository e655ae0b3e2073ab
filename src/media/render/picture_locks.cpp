#include "media/render/picture_locks.h"

#include <algorithm>

void CSsPictureLocks::Lock(Kind eKind, CSsRenderPicture::Ptr pPicture) {
    m_entries.push_back({eKind, std::this_thread::get_id(), std::move(pPicture)});
}

void CSsPictureLocks::Unlock(Kind eKind) {
    if (const auto entry = FindEntry(eKind); entry != m_entries.end()) m_entries.erase(entry);
}

const CSsRenderPicture::Ptr* CSsPictureLocks::Find(Kind eKind) const {
    const auto entry = FindEntry(eKind);
    return entry == m_entries.end() ? nullptr : &entry->pPicture;
}

bool CSsPictureLocks::IsLocked(const CSsRenderPicture::Ptr& pPicture) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& entry) { return entry.pPicture == pPicture; });
}

std::vector<CSsPictureLocks::Entry>::const_iterator CSsPictureLocks::FindEntry(Kind eKind) const {
    const auto isOfKind = [&](const Entry& entry) { return entry.eKind == eKind; };
    const auto own = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return isOfKind(entry) && entry.thread == std::this_thread::get_id();
    });
    return own != m_entries.end() ? own : std::find_if(m_entries.begin(), m_entries.end(), isOfKind);
}
