#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests.
# Usage: ./test.sh [release|asan|tsan] [CTEST ARGUMENT...]
set -euo pipefail
cd "$(dirname "$0")"

preset=release
if [[ $# -gt 0 && $1 != -* ]]; then
    preset=$1
    shift
fi
scripts/build.sh "$preset"

export UBSAN_OPTIONS=print_stacktrace=1 TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
ctest --test-dir "build/$preset" --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"
