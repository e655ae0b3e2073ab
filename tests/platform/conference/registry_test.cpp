/*
 * Tests the registry of keys and objects, first across a conference and then as a local tree
 * without a server. In the conference tests one node sends requests and the recorded lines show
 * which nodes are told what, with which ids and results. Ids are given out in order, so the tests
 * write the expected numbers straight into edits. The local test plays the part of the server by
 * confirming ids itself.
 */
#include "tests/platform/conference/recording_node.h"

namespace test {
namespace {

using testing::ElementsAre;

constexpr const char* kKey = "/ScreenShare/Marks";
constexpr _tag_reg_object kMark{.type = MC_REG_OBJECT_EDIT, .name = "Annot7"};

// Checks only that the request was sent. Whether it succeeded shows later in a line: an unknown
// key passes here and is answered with result 19.
void Register(RecordingNode& node, const char* key) {
    const _tag_reg_object* objects[] = {&kMark};
    EXPECT_EQ(imcc_registry_register_obj_request(node.handle(), key, 0, 1, objects), MC_OK);
}

void Edit(RecordingNode& node, std::uint32_t object, const std::vector<std::uint8_t>& content) {
    EXPECT_EQ(imcc_edit_update_request(node.handle(), 0, 0, object, 0, 0, content.data(), content.size()),
              MC_OK);
}

using Registry = ConferenceTest;

TEST_F(Registry, EntriesAreConfirmedAnnouncedEditedAndDeleted) {
    auto &maker = Join(), &peer = Join();
    imcc_registry_register_key_request(maker.handle(), kKey, {});
    Register(maker, kKey);
    // The maker hears of its object twice, as the answer to its request and as the announcement to
    // all, but of its key only once.
    EXPECT_THAT(Heard(maker), ElementsAre("key 2 /ScreenShare/Marks result 0",
                                          "object 2 Annot7 in 2 result 0", "object 2 Annot7 in 2"));
    EXPECT_THAT(Heard(peer), ElementsAre("key 2 /ScreenShare/Marks", "object 2 Annot7 in 2"));

    // Registering what exists is refused, yet the answer names the existing ids. Under an unknown
    // key both ids are 0. None of this reaches the maker, who hears just the edit.
    imcc_registry_register_key_request(peer.handle(), kKey, {});
    Register(peer, kKey);
    Register(peer, "/ScreenShare/Unknown");
    Edit(peer, 2, {0x2a});
    EXPECT_THAT(Heard(peer), ElementsAre("key 2 /ScreenShare/Marks result 18",
                                         "object 2 Annot7 in 2 result 20", "object 0 Annot7 in 0 result 19"));
    EXPECT_THAT(Heard(maker), ElementsAre("edit 2 2a"));

    imcc_registry_delete_obj_request(peer.handle(), kKey, 0, "Annot7", 0);
    // The second request and the edit behind it find no object any more, so the maker hears a
    // single deletion.
    imcc_registry_delete_obj_request(peer.handle(), kKey, 0, "Annot7", 0);
    Edit(peer, 2, {0x2b});
    EXPECT_THAT(Heard(maker), ElementsAre("deleted 2"));

    auto& late = Connect();
    late.JoinSession();
    // The key outlives its object: it is the last thing a late node is told, with no object line
    // after it.
    EXPECT_EQ(Heard(late).back(), "key 2 /ScreenShare/Marks");
}

TEST_F(Registry, ContentIsBoundedAndDeletingMakesRoom) {
    auto &maker = Join(), &peer = Join();
    const std::vector<std::uint8_t> content(4'000'000);
    for (std::uint32_t i = 0; i < 9; ++i) {
        const std::string key = kKey + std::to_string(i);
        imcc_registry_register_key_request(maker.handle(), key.c_str(), {});
        Register(maker, key.c_str());
        // Object ids start at 2, so the nine objects are 2 to 10. Eight contents of 4,000,000
        // bytes are passed on, 32,000,000 in all, and the ninth is not.
        Edit(maker, 2 + i, content);
    }
    EXPECT_THAT(Heard(peer), testing::Contains(testing::StartsWith("edit")).Times(8));

    imcc_registry_delete_obj_request(maker.handle(), "/ScreenShare/Marks0", 0, "Annot7", 0);
    // Object 10 was registered although its first content was refused, so it can be edited as soon
    // as object 2 has made room.
    Edit(maker, 10, content);
    EXPECT_THAT(Heard(peer), ElementsAre("deleted 2", "edit 10 4000000 bytes"));
}

TEST(LocalRegistry, FindsEntriesUntilTheyAreRemovedAndLeavesThemValidAfter) {
    MC_Reg_Root root;
    const auto session = root.create_key("/ScreenShare", 1);
    const auto key = root.create_key(kKey, 0);
    const MC_Ref<MC_Reg_Edit> mark(new MC_Reg_Edit(key.get(), &kMark));
    EXPECT_EQ(key->get_parent_key(), session);
    EXPECT_EQ(root.get_object(0, "Annot7"), mark);
    // Until it is confirmed an entry has the id 0, and asking for 0 finds nothing. The key's mark
    // can be found by its name, though.
    EXPECT_EQ(root.get_object(0), nullptr);
    EXPECT_EQ(root.get_key(0), nullptr);

    key->on_register_key_cfm(2);
    mark->on_register_object_cfm(5);
    EXPECT_EQ(root.get_key(2), key);
    // The path is enough to find the key, even with a number that fits no key here.
    EXPECT_EQ(root.get_key(kKey, 9), key);
    EXPECT_EQ(root.get_object(2, "Annot7"), mark);
    EXPECT_EQ(root.get_object(1, "Annot7"), nullptr);
    EXPECT_EQ(root.get_edit(5), mark);

    // Removing the key takes the mark below it out of the lookups as well. The references held by
    // this test keep both objects alive for the checks that follow.
    session->remove_child_key(key.get());
    EXPECT_EQ(root.get_key(kKey), nullptr);
    EXPECT_EQ(root.get_edit(5), nullptr);
    EXPECT_EQ(key->get_parent_key(), nullptr);
    EXPECT_EQ(mark->get_parent_key(), nullptr);
    EXPECT_STREQ(mark->get_obj_name(), "Annot7");
}

}  // namespace
}  // namespace test
