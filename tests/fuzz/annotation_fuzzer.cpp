/*
 * Runs arbitrary bytes through the annotation code of the document model. One model serves the
 * whole process, while each input gets a document and page of its own that are deleted at the end.
 * If the bytes load, the annotation goes through selection, hit tests and an edit before it is
 * saved and loaded again.
 */
#include <cstdlib>
#include <memory>

#include "platform/docformat/ds_format.h"

namespace {

constexpr SIZE kImage{96, 64};

struct Deaf : IDsFormatCB {
    void OnSurfaceDataNotify(std::uint32_t, std::uint32_t, const RECT&) override {}
    void OnAnnotAddNotify(std::uint32_t, std::uint32_t, const std::uint32_t*, std::int32_t) override {}
    void OnAnnotUpdateNotify(std::uint32_t, std::uint32_t, const std::uint32_t*, std::int32_t,
                             bool) override {}
    void OnAnnotDeleteNotify(std::uint32_t, std::uint32_t, const std::uint32_t*, std::int32_t) override {}
};

}  // namespace

// The input is one serialised annotation. It is drawn, searched for and resized, and what this node would
// then send must be accepted in turn.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Deaf callback;
    // Declared after the callback, so it is destroyed before the object it calls.
    static const std::unique_ptr<IDsFormat, decltype(&DestroyDsFormat)> model(CreateDsFormat(&callback, 1),
                                                                              DestroyDsFormat);
    static const std::uint8_t pixels[kImage.cx * kImage.cy * 4] = {};
    // A negative height means that the rows run from the top down.
    const BITMAPINFO info{{.biWidth = kImage.cx, .biHeight = -kImage.cy, .biBitCount = 32}};

    const std::uint32_t doc = model->CreateDoc();
    const std::uint32_t page = model->CreatePage(doc, kImage);
    model->CreatePageDe(doc, page, {&info, pixels}, DS_IMAGE_BITMAP);
    model->SetCurrentPage(doc, page);

    std::uint32_t id = 0;
    if (model->LoadAnnot({data, size}, doc, page, &id) == VC_OK) {
        std::uint32_t count = 0;
        SsAnnoText text;
        model->SelectAnnot(doc, page, id);
        model->HitTest(doc, page, {40, 30}, SS_MARKS_OF_ANYONE, 0, nullptr, nullptr);
        model->HitTestRect(doc, page, {10, 10, 50, 50}, SS_MARKS_OF_ANYONE, 0, nullptr, &count);
        model->AnnotTextGetInfo(doc, page, id, &text);
        model->EditAnnotStart(doc, page, &id, 1, SS_GRIP_HIGH, SS_GRIP_LOW, {});
        model->EditAnnotUpdate({30, -20});
        // The edit is kept, so what is saved below is the changed annotation.
        model->EditAnnotDone(/*cancel=*/false);

        std::vector<std::uint8_t> bytes;
        // If saving from the page fails, the same id is tried with document and page 0.
        if (model->SaveAnnot(doc, page, id, bytes) != VC_OK) model->SaveAnnot(0, 0, id, bytes);
        // Aborting makes the fuzzer record the input as a crash.
        if (model->LoadAnnot(bytes, doc, page, &id) != VC_OK) std::abort();
    }
    model->DeleteDoc(doc);
    return 0;
}
