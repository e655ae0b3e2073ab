#include <thread>

#include "tests/interaction/annotation/node.h"

// The linker sends calls of CSsUtil::AllocMemery here.
static int allocations_until_failure = -1;
extern "C" std::uint8_t* __real__ZN7CSsUtil11AllocMemeryEj(std::uint32_t size);
extern "C" std::uint8_t* __wrap__ZN7CSsUtil11AllocMemeryEj(std::uint32_t size) {
    return allocations_until_failure-- == 0 ? nullptr : __real__ZN7CSsUtil11AllocMemeryEj(size);
}

namespace test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// The viewer was told of an odd PPI, and neither picture has the announced size of the share.
class Annotation : public testing::Test {
protected:
    void SetUp() override { BeginBoth(); }

    void BeginBoth() {
        ASSERT_EQ(sharer.Begin(RecordOf(background), /*sharer=*/true), VC_OK);
        ASSERT_EQ(viewer.Begin(RecordOf(background), /*sharer=*/false, MAKELONG(144, 7)), VC_OK);
    }

    const Picture background = Picture::Pattern(320, 180);
    Node sharer{1};
    Node viewer{2};
};

TEST_F(Annotation, MakingMovingAndErasingFollowAtThePeerAndAreNotEchoed) {
    const int updates_before = sharer.updates;
    const std::uint32_t line = viewer.Line({10, 20}, {200, 20});
    const SsAnnoText text{{30, 100}, RGB(255, 0, 0), 24, "", "Hello"};
    std::uint32_t text_id = 0;
    EXPECT_EQ(viewer->AnnotTextCreate(&text, &text_id), VC_OK);
    EXPECT_EQ(viewer.Laser({300, 150}), VC_OK);
    EXPECT_THAT(viewer.sent, IsEmpty());

    viewer.FlushTo(sharer);
    EXPECT_GT(sharer.updates, updates_before);
    EXPECT_EQ(sharer.Shown().at(100, 20), kRed);
    EXPECT_EQ(sharer.Shown().at(300, 150), kRed);
    EXPECT_EQ(Difference(sharer.Shown(), viewer.Shown(), 8), "");

    const SsAnnoPoint from{100, 20}, to{100, 60};
    EXPECT_EQ(sharer->EditAnnotStart(&line, 1, SS_GRIP_NONE, SS_GRIP_NONE, &from), VC_OK);
    EXPECT_EQ(sharer->EditAnnotUpdate(&to), VC_OK);
    EXPECT_EQ(sharer->EditAnnotDone(0), VC_OK);
    EXPECT_EQ(sharer->DeleteAnnot(text_id), VC_OK);
    ASSERT_THAT(sharer.sent, SizeIs(1));
    EXPECT_EQ(sharer.sent[0].end, SS_EDIT_TO_END);
    sharer.FlushTo(viewer);
    EXPECT_EQ(viewer.Shown().at(100, 60), kRed);
    EXPECT_EQ(Difference(viewer.Shown(), sharer.Shown(), 8), "");
    EXPECT_TRUE(viewer.registered.empty() && viewer.sent.empty() && viewer.deleted.empty());

    EXPECT_EQ(viewer->LaserPointerMove(&from), VC_OK);
    ASSERT_THAT(viewer.sent, SizeIs(1));
    EXPECT_EQ(viewer.sent[0].end, viewer.sent[0].content.size());
    EXPECT_EQ(viewer->LaserPointerStop(), VC_OK);
    EXPECT_EQ(viewer->DeleteAnnots(&line, 1), VC_OK);
    viewer.FlushTo(sharer);
    EXPECT_EQ(Difference(sharer.Shown(), background), "");
}

TEST_F(Annotation, ContentGoesOutAtOnceOnlyWhenItsObjectIsConfirmed) {
    MC_Reg_Root registry;
    const _tag_reg_object attributes{MC_REG_OBJECT_EDIT, "Annot1"};
    const MC_Ref<MC_Reg_Edit> object(new MC_Reg_Edit(registry.create_key("/Key", 1).get(), &attributes));
    sharer.known_object = object.get();

    sharer.Line({0, 0}, {9, 9});
    EXPECT_THAT(sharer.sent, IsEmpty());
    object->on_register_object_cfm(5);
    sharer.Line({0, 0}, {9, 9});
    EXPECT_THAT(sharer.sent, SizeIs(1));
}

TEST_F(Annotation, TheSharersSourcePixelsBecomePicturePixels) {
    sharer->SetFactor(1.25, 2.0);
    const SsSize render_size{77, 999};
    EXPECT_EQ(viewer->UpdateDispSize(&render_size), VC_OK);

    SsAnnoPoint point{-3, 100};
    sharer->CreateAnnotStart(SS_ANNO_TYPE_SHAPE, SS_SHAPE_LINE, &point);
    point = {250, 100};
    sharer->CreateAnnotUpdate(&point);
    EXPECT_EQ(point, (SsAnnoPoint{200, 50}));
    const std::uint32_t line = sharer->CreateAnnotDone(0);
    sharer.Laser({120, 80});
    sharer.FlushTo(viewer);

    SsAnnoInfo info;
    EXPECT_EQ(viewer->GetAnnotInfo(line, &info), VC_OK);
    EXPECT_EQ(info.rcFrame, (SsRect{-2, 50, 200, 50}));
    EXPECT_EQ(info.dwUserID, 1u);
    EXPECT_EQ(viewer.Shown().at(120, 80), kRed);

    point = {245, 100};
    EXPECT_EQ(sharer->HitTest(&point, SS_MARKS_OF_ANYONE, 0, nullptr, nullptr), line);
    SsRect rect{100, 90, 200, 110};
    std::uint32_t ids[2] = {};
    std::uint32_t count = 1;
    EXPECT_EQ(sharer->HitTestRect(&rect, SS_MARKS_OF_ANYONE, 0, &ids[0], &count), VC_OK);
    EXPECT_EQ(rect, (SsRect{80, 45, 160, 55}));
    EXPECT_EQ(sharer->HitTestLine({100, 90}, {100, 110}, SS_MARKS_OF_ANYONE, 0, &ids[1], &count), VC_OK);
    EXPECT_THAT(ids, testing::Each(line));
}

TEST_F(Annotation, AfterTheEndNothingIsSentOrTakenAndTheNextStartsClean) {
    sharer.Line({10, 20}, {200, 20});
    sharer.Laser({50, 50});
    sharer.FlushTo(viewer);
    viewer.Line({10, 40}, {200, 40});
    viewer.Laser({90, 90});

    EXPECT_EQ(sharer->EndAnno(true), VC_OK);
    EXPECT_EQ(viewer->EndAnno(false), VC_OK);
    EXPECT_EQ(viewer->EndAnno(false), VC_OK);
    EXPECT_THAT(sharer.deleted, SizeIs(2));
    ASSERT_THAT(viewer.deleted, SizeIs(1));
    EXPECT_EQ(viewer.deleted[0].page, 0u);

    for (const Node::Request& late : viewer.registered) {
        CMufArchive archive;
        EXPECT_EQ(viewer->HandleRemoteAnnoAdd(nullptr, late.id, &archive, late.page == 0), VC_OK);
    }
    EXPECT_THAT(viewer.sent, IsEmpty());
    sharer.FlushTo(viewer);
    EXPECT_EQ(viewer.Line({0, 0}, {9, 9}), 0u);
    EXPECT_EQ(viewer.Laser({}), DS_ERR_NO_PAGE);

    BeginBoth();
    EXPECT_EQ(Difference(sharer.Shown(), background), "");
    EXPECT_EQ(Difference(viewer.Shown(), background), "");
    sharer.Line({10, 20}, {200, 20});
    sharer.FlushTo(viewer);
    EXPECT_EQ(viewer.Shown().at(100, 20), kRed);
}

TEST_F(Annotation, ALateViewerStartsOnWhiteAndKeepsTheMarksOnABackgroundOfAnotherSize) {
    Node late;
    SsBmpData without_pixels = RecordOf(background);
    without_pixels.pBuffer = nullptr;
    EXPECT_EQ(late.Begin(without_pixels, /*sharer=*/false), VC_OK);
    EXPECT_EQ(Difference(late.Shown(), Picture::Solid(320, 180, 0xFFFFFF)), "");
    sharer.Line({10, 20}, {200, 20});
    sharer.FlushTo(late);

    const Picture padded = Picture::Pattern(700, 360, 1);
    SsBmpData larger = RecordOf(padded);
    larger.uiBmpWidth = 640;
    EXPECT_EQ(late->UpdateBackground(&larger), VC_OK);
    EXPECT_EQ(late.Shown().at(390, 40), kRed);
    EXPECT_EQ(Difference(late.Shown().Crop({0, 50, 640, 310}), padded.Crop({0, 50, 640, 310})), "");

    larger.uiBmpHeight = 361;
    EXPECT_EQ(late->UpdateBackground(&larger), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(late->UpdateBackground(nullptr), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(late.Shown().height, 360);
}

TEST_F(Annotation, WithoutMemoryThereIsNoFrameUntilTheNextBackground) {
    const SsBmpData record = RecordOf(background);
    for (const int failing : {0, 1}) {
        viewer->EndAnno(false);
        allocations_until_failure = failing;
        EXPECT_EQ(viewer.Begin(record, /*sharer=*/false), SS_ERR_NOMEMORY);
        sharer.Line({10, 20}, {200, 20});
        sharer.FlushTo(viewer);
        EXPECT_EQ(viewer->LockAnnoFrame().pFrame, nullptr);

        EXPECT_EQ(viewer->UpdateBackground(&record), VC_OK);
        EXPECT_EQ(viewer.Shown().at(100, 20), kRed);
    }
}

TEST_F(Annotation, BadCallsAndBadContentAreRefused) {
    sharer.Line({10, 20}, {200, 20});
    CMufArchive archive;
    sharer->HandleRemoteAnnoAdd(nullptr, sharer.registered[0].id, &archive, false);
    const std::uint8_t* const content = archive.GetData().data();

    EXPECT_EQ(viewer->HandleRemoteAnnoUpdate("Other1", content, archive.GetLength()), VC_OK);
    EXPECT_EQ(viewer->HandleRemoteAnnoUpdate("Annot1", content, 9), DS_ERR_BAD_DATA);
    EXPECT_EQ(viewer->HandleRemoteAnnoUpdate("Annot1", content, 0), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(viewer->HandleRemoteAnnoDelete(0, false), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(viewer->LaserPointerMove(nullptr), DS_ERR_ARGUMENT);
    EXPECT_EQ(viewer->BeginAnno(nullptr, 0, nullptr, false, 0, 0, 0, 0), SS_ERR_INVALIDSTATE);
    EXPECT_EQ(Difference(viewer.Shown(), background), "");
    EXPECT_EQ(viewer->HandleRemoteAnnoUpdate("annot1", content, archive.GetLength()), VC_OK);
    EXPECT_EQ(viewer.Shown().at(100, 20), kRed);

    CSsAnnotation without_model(nullptr);
    const SsBmpData record = RecordOf(background);
    EXPECT_EQ(without_model.BeginAnno(&record, 0, nullptr, false, 0, 0, 0, 0), SS_ERR_INVALIDSTATE);
    EXPECT_EQ(without_model.DeleteAnnot(1), SS_ERR_INVALIDSTATE);
    EXPECT_EQ(without_model.CreateAnnotDone(0), 0u);
}

TEST_F(Annotation, HostConferenceAndRenderThreadsMayMeet) {
    constexpr int kRounds = 40;
    const Picture other_size = Picture::Pattern(200, 100);
    std::jthread host([&] {
        for (int i = 0; i < kRounds; ++i) {
            viewer->DeleteAnnot(viewer.Line({0, i}, {300, i}));
            const SsBmpData record = RecordOf(i % 2 ? background : other_size);
            EXPECT_EQ(viewer->UpdateBackground(&record), VC_OK);
        }
    });
    std::jthread render([&](std::stop_token stop) {
        for (const SsSize size{640, 480}; !stop.stop_requested(); std::this_thread::yield()) {
            const Picture shown = viewer.Shown();
            const Picture& beneath = shown.width == background.width ? background : other_size;
            EXPECT_EQ(shown.pixels.back(), beneath.pixels.back());
            viewer->UpdateDispSize(&size);
        }
    });
    for (int i = 0; i < kRounds; ++i) {
        sharer.Line({5 * i, 0}, {5 * i, 150});
        sharer.FlushTo(viewer);
    }
    host.join();
    EXPECT_EQ(Difference(viewer.Shown(), sharer.Shown(), 40), "");
}

}  // namespace
}  // namespace test
