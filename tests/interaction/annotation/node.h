#pragma once

#include <gmock/gmock.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "interaction/annotation/annotation.h"
#include "tests/support/picture.h"
#include "util/archive.h"

namespace test {

inline constexpr Colour kRed = 0xFF0000;
inline constexpr std::uint32_t kStandardPpi = MAKELONG(96, 96);

// The record borrows the pixels.
inline SsBmpData RecordOf(const Picture& picture) {
    return {.size = static_cast<std::uint32_t>(picture.pixels.size() * 4),
            .pBuffer = reinterpret_cast<std::uint8_t*>(const_cast<Colour*>(picture.pixels.data())),
            .iLineOffset = picture.width * 4,
            .uiBitCount = 32,
            .uiBmpWidth = static_cast<std::uint32_t>(picture.width),
            .uiBmpHeight = static_cast<std::uint32_t>(picture.height)};
}

// An overlay with a red pen 4 wide, and in place of its role a record of what it asks of the conference.
class Node final : private CSsAnnoCB {
public:
    struct Request {
        std::uint32_t page;
        std::uint32_t id;
        std::vector<std::uint8_t> content;  // empty for a registration or a deletion
        std::uint32_t end = 0;
    };

    explicit Node(std::uint32_t user = 1) {
        anno_.Init(user);
        const SsAnnoPen pen{SS_PEN_SOLID, RGB(255, 0, 0), 4};
        anno_.SetPen(SS_PEN_NORMAL, &pen, nullptr);
    }

    CSsAnnotation* operator->() { return &anno_; }

    SsErrorCode Begin(const SsBmpData& background, bool sharer, std::uint32_t ppi = kStandardPpi) {
        return anno_.BeginAnno(&background, ppi, nullptr, sharer, 0, 0, 1280, 720);
    }

    std::uint32_t Line(SsAnnoPoint from, SsAnnoPoint to) {
        anno_.CreateAnnotStart(SS_ANNO_TYPE_SHAPE, SS_SHAPE_LINE, &from);
        anno_.CreateAnnotUpdate(&to);
        return anno_.CreateAnnotDone(/*bCancel=*/0);
    }

    SsErrorCode Laser(SsAnnoPoint at) {
        const SsAnnoPoint centre{5, 5};
        return anno_.LaserPointerCreate(&at, 0, 10, 10, RGB(255, 0, 0), 0, 0, /*bShowHere=*/1, &centre);
    }

    Picture Shown() {
        const SsLockedAnnoFrame locked = anno_.LockAnnoFrame();
        if (!locked.pFrame) return {};
        return Picture::FromBgrx(locked.pFrame->pBuffer, locked.pFrame->uiBmpWidth,
                                 locked.pFrame->uiBmpHeight, locked.pFrame->iLineOffset);
    }

    // Plays the conference: confirms the registrations, then hands the peer every content and deletion.
    void FlushTo(Node& peer) {
        for (const Request& request : std::exchange(registered, {})) {
            CMufArchive archive;
            EXPECT_EQ(anno_.HandleRemoteAnnoAdd(nullptr, request.id, &archive, request.page == 0), VC_OK);
        }
        for (const Request& request : std::exchange(sent, {})) {
            const std::string name = (request.page ? "Annot" : "Laser") + std::to_string(request.id);
            EXPECT_EQ(
                peer->HandleRemoteAnnoUpdate(name.c_str(), request.content.data(), request.content.size()),
                VC_OK);
        }
        for (const Request& request : std::exchange(deleted, {})) {
            EXPECT_EQ(peer->HandleRemoteAnnoDelete(request.id, request.page == 0), VC_OK);
        }
    }

    std::vector<Request> registered;
    std::vector<Request> sent;
    std::vector<Request> deleted;
    MC_Reg_Edit* known_object = nullptr;  // the answer to every registration
    std::atomic<int> updates = 0;

private:
    void AnnotationUpdate() override { ++updates; }
    MC_Ref<MC_Reg_Edit> CreateAnnotEdit(std::uint32_t page, std::uint32_t id) override {
        registered.push_back({page, id});
        return mc_add_ref(known_object);
    }
    SsErrorCode DeleteAnnotEdit(std::uint32_t page, std::uint32_t id) override {
        deleted.push_back({page, id});
        return VC_OK;
    }
    void SendEditData(std::uint32_t page, std::uint32_t id, const std::uint8_t* data, std::uint32_t length,
                      std::uint32_t, std::uint32_t end) override {
        sent.push_back({page, id, {data, data + length}, end});
    }

    CSsAnnotation anno_{this};
};

}  // namespace test
