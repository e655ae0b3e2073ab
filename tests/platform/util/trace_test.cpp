/*
 * Checks which trace lines are written, where they go and how the files are protected and limited.
 * The macro is tested in this process for filtering and line form. Settings from the environment
 * need a new process for each case, so RunTraceProbe starts the probe and ProbeMessages reads back
 * what it left. TraceFile is then tested directly for its size limit and its handling of links.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <sstream>

#include "platform/util/trace_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/trace_text.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

TEST(Trace, EvaluatesNothingAboveTheLevelAndShowsOnlyErrorsOnStderr) {
    const test::TraceText trace(MC_TRACE_WARNING);
    int evaluated = 0;
    testing::internal::CaptureStderr();
    // The increment must not run, which the 1 in the warning's text proves below.
    MC_TRACE(MC_TRACE_NORMAL, "[t] ", "quiet" << ++evaluated);
    MC_TRACE(MC_TRACE_WARNING, "[t] ", "warning " << ++evaluated);
    // The line break becomes a space, so one message stays one line in the trace.
    MC_TRACE(MC_TRACE_ERROR, "[t] ", "two\nlines");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[t] two lines\n");
    EXPECT_THAT(trace.Read(), AllOf(HasSubstr("W [t] warning 1\n"), HasSubstr("E [t] two lines\n"),
                                    Not(HasSubstr("quiet"))));
}

// Runs the probe with only `environment`, its stderr going to the file `errors`; gives its exit code.
int RunTraceProbe(const std::vector<std::string>& environment, const std::string& errors) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // These pointers lead into the caller's strings, which outlive the call, and the list must end
    // with null.
    std::vector<char*> variables;
    variables.reserve(environment.size() + 1);
    for (const std::string& variable : environment)
        variables.push_back(const_cast<char*>(variable.c_str()));
    variables.push_back(nullptr);
    char* arguments[] = {const_cast<char*>(TRACE_PROBE), nullptr};

    pid_t pid = 0;
    const int error = posix_spawn(&pid, TRACE_PROBE, &actions, nullptr, arguments, variables.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Waits only if the spawn worked. A failed spawn or an end by signal gives -1, which cannot be
    // mistaken for an exit code.
    if (error != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The messages of the probe's lines in the trace, in their order.
std::string ProbeMessages(const fs::path& trace) {
    constexpr std::string_view kTag = "[probe] ";
    std::istringstream lines(test::ReadFile(trace));
    std::string messages;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tag = line.find(kTag);
        // Skips lines that are not the probe's. Whatever precedes the tag is cut off, so the
        // result reads like "error warning".
        if (tag == std::string::npos) continue;
        if (!messages.empty()) messages += ' ';
        messages += line.substr(tag + kTag.size());
    }
    return messages;
}

TEST(Trace, TakesItsLevelAndDirectoryFromTheEnvironment) {
    // Level 2 lets three of the four messages through, so errors count as 0 and details as 3. A
    // larger number shows everything, a word that is no number acts like an unset variable, and -1
    // turns off even errors.
    const struct {
        const char* level;      // SS_TRACE_LEVEL, or null
        const char* directory;  // SS_TRACE_DIR below the home directory, or null
        const char* file;       // the trace, below the home directory
        const char* messages;
    } cases[] = {
        {"2", "a/b", "a/b/screenshare.log", "error warning normal"},
        {"9", "c", "c/screenshare.log", "error warning normal detail"},
        {"none", "d", "d/screenshare.log", "error warning"},
        {nullptr, nullptr, ".local/state/screenshare/screenshare.log", "error warning"},
        {"-1", "e", "e/screenshare.log", ""},
    };
    for (const auto& c : cases) {
        const test::TempDir home;
        // The child gets only these variables, so settings of the test's own process cannot leak
        // in.
        std::vector<std::string> environment = {"HOME=" + home.path().string()};
        if (c.level) environment.push_back(std::string("SS_TRACE_LEVEL=") + c.level);
        if (c.directory) environment.push_back("SS_TRACE_DIR=" + home.File(c.directory));
        ASSERT_EQ(RunTraceProbe(environment, home.File("stderr")), 0);

        const fs::path trace = home.File(c.file);
        EXPECT_EQ(ProbeMessages(trace), c.messages) << c.level;
        // With tracing off there must be no file at all, not merely an empty one, and nothing on
        // stderr.
        if (*c.messages == '\0') {
            EXPECT_FALSE(fs::exists(trace));
            EXPECT_EQ(test::ReadFile(home.File("stderr")), "");
            continue;
        }
        // Only the owner may read the trace or enter its directory, including directories that the
        // trace had to create.
        EXPECT_EQ(fs::status(trace).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fs::status(trace.parent_path()).permissions(), fs::perms::owner_all);
        EXPECT_THAT(test::ReadFile(home.File("stderr")),
                    AllOf(testing::EndsWith("[probe] error\n"), Not(HasSubstr("warning"))));
    }
}

TEST(TraceFile, IsPrivateAndBounded) {
    const test::TempDir dir;
    mc_util::TraceFile file(dir.File("new"), 100);
    // Ten lines of 10 bytes fill a file to exactly 100. After 100 lines the last 5 start a new
    // one, giving 50 bytes there and 100 in the one before.
    for (int i = 0; i < 105; ++i)
        file.Append("ten bytes\n");

    EXPECT_EQ(fs::file_size(dir.File("new/screenshare.log")), 50u);
    EXPECT_EQ(fs::file_size(dir.File("new/screenshare.log.1")), 100u);
    EXPECT_EQ(fs::status(dir.File("new/screenshare.log")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(TraceFile, DoesNotFollowAPlantedLink) {
    const test::TempDir dir;
    // The link's target does not exist, so opening through the link to create the trace would make
    // the victim appear.
    fs::create_symlink(dir.File("victim"), dir.File("screenshare.log"));
    mc_util::TraceFile(dir.path(), 100).Append("line\n");
    EXPECT_FALSE(fs::exists(dir.File("victim")));
}

}  // namespace
