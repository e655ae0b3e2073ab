/*
 * Checks what the component tells its host through the probe, which prints each callback as a line
 * of output. The tests send the probe commands and match those lines: the picture read from the
 * buffers, event records, user data between nodes, and the requests to switch shared audio on and
 * off. Ask and Await take lines as they come, while searches of the whole output find a line
 * wherever it stands.
 */
#include "tests/support/image_file.h"
#include "tests/system/harness/system_test.h"

namespace test {
namespace {

using ExternalRender = CodecTest;
RUN_WITH_BOTH_CODECS(ExternalRender);

// The probe copies the picture inside the notification of each change, as a host may.
TEST_P(ExternalRender, HandsTheHostThePictureInItsBuffers) {
    Desktop& desktop = NewDesktop();
    HostProcess& viewer = Probe(NewDesktop(), {"--external"});
    Share(desktop);
    viewer.Await("size 640x480");

    const std::string file = files_.File("read.bmp");
    for (int seed = 0; seed < 2; ++seed) {
        const Check check = Same(desktop.Paint(seed));
        Picture read;
        // A notification may still be for an earlier frame, so the read is repeated until the
        // picture matches. The size is compared first, and the file is loaded only after a read of
        // the full 640x480.
        EXPECT_TRUE(WaitUntil([&] {
            if (viewer.Ask("read " + file, "read ") != "640x480") return false;
            read = ReadImageFile(file);
            return static_cast<bool>(check(read));
        })) << check(read).message();
    }
}

using HostSink = CodecTest;
RUN_WITH_BOTH_CODECS(HostSink);

// Each record comes to OnEventTrack, and then to OnShareAdjust with its id as the sub type.
TEST_P(HostSink, HearsEventTrackRecordsOnBothSlots) {
    HostProcess& sharer = Probe(NewDesktop());
    HostProcess& viewer = Probe(NewDesktop());
    sharer.Ask("start", "done share 0");

    // Each record is only the beginning of the expected text, so fields that follow, which may
    // vary, are not compared.
    const struct {
        HostProcess& node;
        const char* id;
        const char* record;
    } milestones[] = {
        {viewer, "21101", R"(["-","Capability Req",)"},
        {sharer, "21110", R"(["-","Start Share","0")"},
        {viewer, "21114", R"(["-","View Start","0")"},
    };
    for (const auto& milestone : milestones) {
        const std::string id = milestone.id;
        EXPECT_TRUE(WaitUntil([&] {
            const std::string heard = milestone.node.process().Output();
            return heard.find("track " + id + ' ' + milestone.record) != std::string::npos &&
                   heard.find("adjust " + id + " 0 0") != std::string::npos;
        })) << milestone.record;
    }
}

TEST_P(HostSink, HearsUserDataToAllAndToOne) {
    HostProcess& first = Probe(NewDesktop());
    HostProcess& second = Probe(NewDesktop());
    HostProcess& third = Probe(NewDesktop());

    // The 0 addresses all nodes; a receiver prints the number 7, the sender's id and the text.
    first.Ask("send 7 0 to everybody", "done send 0");
    EXPECT_EQ(second.Await("data "), "7 " + first.id() + " to everybody");
    EXPECT_EQ(third.Await("data "), "7 " + first.id() + " to everybody");

    third.Ask("send 9 " + second.id() + " to you", "done send 0");
    EXPECT_EQ(second.Await("data "), "9 " + third.id() + " to you");
    // This message serves as a marker: had number 9 also reached the third node, its line would be
    // read here in place of number 10.
    first.Ask("send 10 0 again", "done send 0");
    EXPECT_EQ(third.Await("data "), "10 " + first.id() + " again") << "one for the second only came here";
}

TEST_P(HostSink, IsAskedToShareAudioAndTold) {
    HostProcess& sharer = Probe(NewDesktop());
    sharer.Ask("prop 39 1", "audio switch 1");
    EXPECT_THAT(sharer.Ask("audio-result 0", "audio status "), testing::EndsWith(" 1"));
    sharer.Ask("start", "done share 0");
    // Stopping makes the component ask for audio to be switched off, and the status that follows
    // ends in 0 where it ended in 1 before.
    sharer.Ask("stop", "audio switch 0");
    EXPECT_EQ(sharer.Await("audio status "), "0 0");

    // Without an audio share type a share starts without audio.
    sharer.Ask("prop 39 0", "done prop 0");
    sharer.Ask("start", "done share 0");
    sharer.Ask("prop 39 0", "done prop 0");  // behind all that the start had to say
    const std::string heard = sharer.process().Output();
    // The first and last places are the same only if the request came once, which was at the start
    // of the test; the second share therefore asked for no audio.
    EXPECT_EQ(heard.find("audio switch 1"), heard.rfind("audio switch 1")) << heard;
}

}  // namespace
}  // namespace test
