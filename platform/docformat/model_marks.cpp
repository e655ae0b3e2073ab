// The marks on the page: adding, describing and deleting them, and exchanging them with peers.

#include <algorithm>
#include <cmath>

#include "platform/docformat/mark_codec.h"
#include "platform/docformat/model.h"

namespace docformat {

DsResult Model::Require(Id doc, Id page, Id id) const {
    if (!IsPage(doc, page)) return DS_ERR_NO_PAGE;
    const Mark* mark = page_->Find(id);
    return mark && !mark->laser ? VC_OK : DS_ERR_NOT_FOUND;
}

DsResult Model::RequireMarkOrLaser(Id doc, Id page, Id id) const {
    if (!page_ || doc != 0 || page != 0) return Require(doc, page, id);
    const Mark* mark = page_->Find(id);
    return mark && mark->laser ? VC_OK : DS_ERR_NOT_FOUND;
}

Model::Ids Model::ListedOrSelected(const Id* ids, std::uint32_t count) const {
    if (!ids) return Gather([](const Mark& mark) { return mark.selected; });
    return Gather([&](const Mark& mark) { return std::find(ids, ids + count, mark.id) != ids + count; });
}

// User ids are 32 bits wide and need not differ, so an id cannot be built from one. It is drawn at random
// from those not on the page: two marks that are on their way at the same time clash once in 2^32.
IDsFormat::Id Model::Add(Mark mark) {
    Id id = 0;
    while (id == 0 || page_->Find(id)) {
        id = static_cast<Id>(random_());
    }
    mark.id = id;
    mark.user = user_;
    const bool laser = mark.laser;
    if (!page_->Put(std::move(mark))) return 0;
    callback_.OnAnnotAddNotify(laser ? 0 : doc_id_, laser ? 0 : page_id_, &id, 1);
    return id;
}

void Model::Remove(const Ids& ids, bool lasers) {
    if (ids.empty()) return;
    for (const Id id : ids) {
        page_->Remove(id);
    }
    callback_.OnAnnotDeleteNotify(lasers ? 0 : doc_id_, lasers ? 0 : page_id_, ids.data(),
                                  static_cast<std::int32_t>(ids.size()));
}

DsResult Model::DeleteAnnot(Id doc, Id page, Id id, bool for_peer) {
    if (const DsResult result = RequireMarkOrLaser(doc, page, id); result != VC_OK) return result;
    if (for_peer) {
        page_->Remove(id);
    } else {
        Remove({id}, /*lasers=*/page == 0);
    }
    return Refresh();
}

DsResult Model::DeleteAnnots(Id doc, Id page, const Id* ids, std::uint32_t count) {
    if (!IsPage(doc, page)) return DS_ERR_NO_PAGE;
    Remove(ListedOrSelected(ids, count), /*lasers=*/false);
    return Refresh();
}

DsResult Model::DeleteAllAnnots(Id doc, Id page) {
    if (!IsPage(doc, page)) return DS_ERR_NO_PAGE;
    for (const bool lasers : {false, true}) {
        Ids ids;
        for (const Mark& mark : page_->marks()) {
            if (mark.laser == lasers) ids.push_back(mark.id);
        }
        Remove(ids, lasers);
    }
    return Refresh();
}

DsResult Model::GetAnnotInfo(Id doc, Id page, Id id, SsAnnoInfo* info) {
    if (const DsResult result = Require(doc, page, id); result != VC_OK) return result;
    if (!info) return DS_ERR_ARGUMENT;

    const Mark& mark = *page_->Find(id);
    const SsAnnoPoint low = Round(mark.Frame().low);
    const SsAnnoPoint high = Round(mark.Frame().high);
    *info = {
        .dwType = mark.type,
        .dwSubType = mark.sub_type,
        .dwUserID = mark.user,
        .rcFrame = {low.x, low.y, high.x, high.y},
        .stPen = {mark.pen.style, mark.pen.color, static_cast<std::uint32_t>(std::lround(mark.pen.width))},
        .stBrush = mark.brush,
        .bSelected = mark.selected};
    return VC_OK;
}

DsResult Model::SaveAnnot(Id doc, Id page, Id id, std::vector<std::uint8_t>& bytes) {
    if (const DsResult result = RequireMarkOrLaser(doc, page, id); result != VC_OK) return result;
    Serialise(*page_->Find(id), page_->size(), bytes);
    return VC_OK;
}

DsResult Model::LoadAnnot(std::span<const std::uint8_t> bytes, Id doc, Id page, Id* id) {
    if (!IsPage(doc, page)) return DS_ERR_NO_PAGE;
    std::optional<Mark> mark = Deserialise(bytes, page_->size());
    if (!mark) return DS_ERR_BAD_DATA;
    if (id) *id = mark->id;

    // Only this node moves its pointer, and it counts on the pointer's form.
    if (mark->id == laser_.id) return DS_ERR_BAD_DATA;
    return page_->Put(std::move(*mark)) ? Refresh() : DS_ERR_FULL;
}

}  // namespace docformat
