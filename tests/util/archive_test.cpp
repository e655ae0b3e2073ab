/*
 * Checks the growable memory archive and its file counterpart: how position, size and capacity
 * change with writes, seeks and copies, and what happens at the limits. Requests that go too far
 * are cut to the data or refused, with the contents left as they were.
 */
#include <gmock/gmock.h>

#include "tests/support/temp_dir.h"
#include "util/archive_file.h"

namespace {

namespace fs = std::filesystem;

std::string Text(const CMufArchive& archive) {
    return {archive.GetData().begin(), archive.GetData().end()};
}

TEST(Archive, GrowsReadsAndCompacts) {
    CMufArchive archive;
    archive.Write("0123456789", 10);
    EXPECT_EQ(archive.GetCapacity(), 10u + 4096);
    // Append ignores the position and adds at the end, giving 12 bytes; Compact then drops the 4
    // before the position, leaves 8 and puts the position at 0, so the read gets them all.
    archive.Seek(4, SEEK_SET);
    EXPECT_EQ(archive.Append("ab", 2), 2u);
    EXPECT_EQ(archive.Compact(), 8u);
    EXPECT_EQ(Text(archive), "456789ab");
    char read[20];
    EXPECT_EQ(archive.Read(read, sizeof read), 8u);
    EXPECT_EQ(archive.Read(read, sizeof read), 0u);
}

TEST(Archive, SeeksStayInsideTheData) {
    // Every case starts at 4 of 10 bytes. A negative offset from the start, a positive one from
    // the end or an unknown origin leaves the position alone; other targets are clamped to 0 and
    // 10, even where 32-bit sums would overflow.
    const struct {
        std::int32_t offset;
        int origin;
        std::uint32_t expected;
    } cases[] = {{-1, SEEK_SET, 4}, {99, SEEK_SET, 10}, {-20, SEEK_CUR, 0},       {INT32_MAX, SEEK_CUR, 10},
                 {1, SEEK_END, 4},  {-3, SEEK_END, 7},  {INT32_MIN, SEEK_END, 0}, {1, 9, 4}};
    CMufArchive archive;
    archive.Write("0123456789", 10);
    for (const auto& c : cases) {
        archive.Seek(4, SEEK_SET);
        archive.Seek(c.offset, c.origin);
        EXPECT_EQ(archive.GetPosition(), c.expected) << c.offset << " from " << c.origin;
    }
}

TEST(Archive, RefusesSizesThatWouldOverflow) {
    CMufArchive archive;
    archive.Write("abc", 3);
    // In 32 bits, 3 + (UINT32_MAX - 1) wraps to 1, which would seem to fit the buffer.
    archive.Write("x", UINT32_MAX - 1);
    EXPECT_EQ(archive.Append("x", UINT32_MAX - 1), 0u);
    EXPECT_EQ(Text(archive), "abc");
}

TEST(Archive, LeavesAnAttachedBufferForOneOfItsOwn) {
    std::uint8_t small[2] = {};
    CMufArchive growing(small, sizeof small);
    growing.Write("ab", 2);
    growing.Write("cd", 2);
    EXPECT_EQ(Text(growing), "abcd");

    static const std::uint8_t kReceived[] = {'a', 'b', 'c'};
    // The attached bytes are const, so the write must go to a copy that also carries over the
    // untouched "bc".
    CMufArchive reading{std::span(kReceived)};
    reading.Write("X", 1);
    EXPECT_EQ(Text(reading), "Xbc");
}

TEST(Archive, StringsCarryTheirLength) {
    CMufArchive archive;
    archive.WriteString("abc");
    // The length takes two bytes, low byte first.
    EXPECT_THAT(Text(archive), testing::ElementsAre(3, 0, 'a', 'b', 'c'));

    char text[4] = "--";
    archive.Seek(0, SEEK_SET);
    // The limit leaves out the terminator: 2 is too few for "abc", so the text stays untouched and
    // only the length is consumed, while 3 fills all four chars.
    archive.ReadString(text, 2);
    EXPECT_STREQ(text, "--");
    EXPECT_EQ(archive.GetPosition(), 2u);
    archive.Seek(0, SEEK_SET);
    archive.ReadString(text, 3);
    EXPECT_STREQ(text, "abc");
}

TEST(ArchiveFile, ATemporaryFileIsPrivateAndCopiesOnlyWhatTheSourceHolds) {
    CMufArchive memory;
    const std::string large(150000, 'x');
    memory.Write(large.data(), large.size());

    CMufArchiveFile first;
    ASSERT_NE(first.CreateTempFile(), nullptr);
    const fs::path path = first.GetPath();
    EXPECT_THAT(path.filename().string(), testing::StartsWith("vokconf_tmp_"));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The write left the memory archive's position at its end, yet all 150000 bytes are copied.
    EXPECT_EQ(first.CopyFrom(memory, UINT32_MAX), large.size());

    CMufArchiveFile second;
    second.TakeOver(first);
    EXPECT_FALSE(first.IsOpen());
    const test::TempDir dir;
    EXPECT_TRUE(second.SaveToFile(dir.File("é😀").c_str()));
    EXPECT_EQ(test::ReadFile(dir.File("é😀")), large);
    // Writes to /dev/full fail for lack of space, which the save has to report.
    EXPECT_FALSE(memory.SaveToFile("/dev/full"));

    // Copying from a file starts at its position, so 5 bytes remain of the 1000 asked for.
    second.Seek(-5, SEEK_END);
    memory.Reset();
    EXPECT_EQ(memory.CopyFrom(second, 1000), 5u);
    second.DeleteTempFile();
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
