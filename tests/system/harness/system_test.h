#pragma once

#include <list>

#include "tests/support/temp_dir.h"
#include "tests/system/harness/host_process.h"

namespace test {

enum class Codec { kVideo, kScreen };

// As `serve --codec` takes it; this also names the instances of a test.
std::ostream& operator<<(std::ostream& stream, Codec codec);

// Owns the displays and processes of a test, and ends them in the reverse order of their making.
//
//     Serve(Codec::kScreen);
//     Desktop& desktop = NewDesktop();
//     const Picture picture = desktop.Paint();
//     HostProcess& sharer = Share(desktop);
//     HostProcess& viewer = View(NewDesktop());
//     EXPECT_TRUE(viewer.Shows(Same(picture)));
class SystemTest : public testing::Test {
protected:
    using Arguments = std::vector<std::string>;
    using Check = std::function<testing::AssertionResult(const Picture&)>;

    ~SystemTest() override;

    Desktop& NewDesktop(const XvfbOptions& options = {}) { return desktops_.emplace_back(options); }

    // These return once the process has printed "serving", "sharing" and "node N".
    HostProcess& Serve(Codec codec = Codec::kVideo);
    HostProcess& Share(Desktop& desktop, Arguments arguments = {});
    HostProcess& View(Desktop& desktop, Arguments arguments = {});
    // The probe, with --socket and these arguments; it returns once it has printed "node N".
    HostProcess& Probe(Desktop& desktop, Arguments arguments = {});
    // Any command line, without waiting.
    HostProcess& Launch(const Arguments& arguments, Desktop* desktop = nullptr,
                        HostProcess::Program program = HostProcess::Program::kExampleHost);

    std::string socket() const { return files_.File("conference"); }
    // The server that was started last.
    HostProcess& server() { return *server_; }

    // What a probe last copied in its sink from the library's buffers (the external render); empty when it
    // has no picture. ProbeShows waits until that picture passes the check.
    Picture ProbePicture(HostProcess& probe);
    testing::AssertionResult ProbeShows(HostProcess& probe, const Check& check);

    // Checks for HostProcess::Shows. Same is exact with the screen codec, and Like with video.
    Check Same(Picture expected) const;
    static Check Like(Picture expected, double min_psnr = kRecognisable);

    TempDir files_;

private:
    // In dB. Colour subsampling costs a pattern's sharp edges much, and a wrong picture is far below.
    static constexpr double kRecognisable = 28;

    HostProcess& Join(const char* command, Desktop& desktop, Arguments arguments);

    std::list<Desktop> desktops_;
    std::list<HostProcess> processes_;
    HostProcess* server_ = nullptr;
    Codec codec_ = Codec::kVideo;
};

// A SystemTest whose server is running, once with each codec:
//
//     using Resizing = CodecTest;
//     RUN_WITH_BOTH_CODECS(Resizing);
//     TEST_P(Resizing, ...)
class CodecTest : public SystemTest, public testing::WithParamInterface<Codec> {
protected:
    void SetUp() override { Serve(GetParam()); }
};

#define RUN_WITH_BOTH_CODECS(suite)                                                               \
    INSTANTIATE_TEST_SUITE_P(, suite, testing::Values(test::Codec::kVideo, test::Codec::kScreen), \
                             testing::PrintToStringParamName())

}  // namespace test
