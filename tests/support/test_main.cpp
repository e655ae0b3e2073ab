#include <gmock/gmock.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"

// No test reaches the user's display, and whatever a test or its children write goes when it ends.
// Set SS_TRACE_DIR to keep the trace.
int main(int argc, char** argv) {
    const test::TempDir scratch;
    setenv("TMPDIR", scratch.path().c_str(), /*overwrite=*/1);
    setenv("XDG_CACHE_HOME", scratch.path().c_str(), /*overwrite=*/1);
    setenv("SS_TRACE_DIR", scratch.path().c_str(), /*overwrite=*/0);
    unsetenv("DISPLAY");

    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
