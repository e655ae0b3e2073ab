#!/usr/bin/env bash
# Runs fuzz targets from their seeds in tests/fuzz/corpus. An input that fails is kept in build/fuzz.
# Usage: scripts/fuzz.sh [SECONDS [NAME...]]      (default: every target, 5 seconds each)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-5}
names=("${@:2}")
((${#names[@]})) || mapfile -t names < <(ls tests/fuzz/corpus)
scripts/build.sh fuzz "${names[@]/#/fuzz_}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run_one() {
    mkdir "$scratch/$1"
    local flags=()
    # The component's threads go on between inputs, and what they hold at that moment would look leaked;
    # its leaks are looked for when it has been destroyed, at the end.
    [[ $1 != component ]] || flags=(-detect_leaks=0)
    if SS_TRACE_LEVEL=-1 SS_TRACE_DIR=$scratch TMPDIR=$scratch "build/fuzz/bin/fuzz_$1" \
        -max_total_time="$seconds" -timeout=20 -artifact_prefix="build/fuzz/$1-" "${flags[@]}" \
        "$scratch/$1" "tests/fuzz/corpus/$1" >"$scratch/$1.log" 2>&1; then
        echo "fuzz_$1: $(grep '^Done' "$scratch/$1.log")"
    else
        tail -n 80 "$scratch/$1.log"
        echo "fuzz_$1 FAILED"
        return 1
    fi
}
export -f run_one
export seconds scratch
printf '%s\n' "${names[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_one {}'
