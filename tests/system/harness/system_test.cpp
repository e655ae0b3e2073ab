/*
 * Launches the processes of one test, keeps them until it ends, and makes the checks that compare
 * pictures. Serve comes before Same, since it records the codec that Same goes by. Share, View and
 * Probe all connect through the same socket and return once the node has printed its id.
 */
#include "tests/system/harness/system_test.h"

#include "tests/support/image_file.h"
#include "tests/support/wait.h"

namespace test {

std::ostream& operator<<(std::ostream& stream, Codec codec) {
    return stream << (codec == Codec::kScreen ? "screen" : "video");
}

SystemTest::~SystemTest() {
    // Ends them in reverse order of launch, so a server that was started first outlives its nodes,
    // and none of them loses its connection while it shuts down.
    while (!processes_.empty()) {
        processes_.pop_back();
    }
}

HostProcess& SystemTest::Launch(const Arguments& arguments, Desktop* desktop, HostProcess::Program program) {
    return processes_.emplace_back(arguments, desktop, program);
}

HostProcess& SystemTest::Probe(Desktop& desktop, Arguments arguments) {
    arguments.insert(arguments.begin(), {"--socket", socket()});
    HostProcess& probe = Launch(arguments, &desktop, HostProcess::Program::kProbe);
    probe.id();
    return probe;
}

Picture SystemTest::ProbePicture(HostProcess& probe) {
    const std::string file = files_.File("read-" + std::to_string(probe.process().pid()) + ".bmp");
    // On "none" the file is not read: an earlier call may have left a picture there, as the name
    // depends on the pid alone.
    return probe.Ask("read " + file, "read ") == "none" ? Picture() : ReadImageFile(file);
}

testing::AssertionResult SystemTest::ProbeShows(HostProcess& probe, const Check& check) {
    Picture read;
    // The assignment inside the check keeps the latest picture for the failure message.
    if (WaitUntil([&] { return static_cast<bool>(check(read = ProbePicture(probe))); })) {
        return testing::AssertionSuccess();
    }
    return check(read) << " (read from the library's buffers)";
}

HostProcess& SystemTest::Serve(Codec codec) {
    codec_ = codec;
    server_ = &Launch({"serve", "--socket", socket(), "--codec", testing::PrintToString(codec)});
    // Nodes launched after this find the server ready.
    server_->Await("serving");
    return *server_;
}

HostProcess& SystemTest::Join(const char* command, Desktop& desktop, Arguments arguments) {
    // The command word has to lead, so a view with a size becomes: view --socket S --size 480x480.
    arguments.insert(arguments.begin(), {command, "--socket", socket()});
    HostProcess& node = Launch(arguments, &desktop);
    node.id();
    return node;
}

HostProcess& SystemTest::Share(Desktop& desktop, Arguments arguments) {
    HostProcess& sharer = Join("share", desktop, std::move(arguments));
    sharer.Await("sharing");
    return sharer;
}

HostProcess& SystemTest::View(Desktop& desktop, Arguments arguments) {
    // Unlike Share, this waits for no picture, so a viewer can be started before there is a share.
    return Join("view", desktop, std::move(arguments));
}

SystemTest::Check SystemTest::Same(Picture expected) const {
    // The video codec is held to a likeness in decibels, the screen codec to equality.
    if (codec_ == Codec::kVideo) return Like(std::move(expected));
    return [expected = std::move(expected)](const Picture& shown) {
        const std::string difference = Difference(shown, expected);
        return testing::AssertionResult(difference.empty()) << difference;
    };
}

SystemTest::Check SystemTest::Like(Picture expected, double min_psnr) {
    return [expected = std::move(expected), min_psnr](const Picture& shown) {
        const double psnr = Psnr(shown, expected);
        return testing::AssertionResult(psnr >= min_psnr)
               << shown << " is " << psnr << " dB from " << expected;
    };
}

}  // namespace test
