#!/usr/bin/env bash
# Runs the checks of .clang-tidy over every .cpp of src/ platform/ host/ tests/ bench/, and fails on any
# finding. It takes a while (many minutes on four cores), so CI does not run it.
# Usage: scripts/tidy.sh [BUILD_FOLDER]
# Without a folder, build/tidy is configured with clang and every target, the fuzzers included; a folder
# that is given must hold a compile_commands.json. TIDY_JOBS sets how many files are checked at once.
set -euo pipefail
cd "$(dirname "$0")/.."

tidy=$(command -v clang-tidy-14 || command -v clang-tidy)
build=${1:-build/tidy}
if [[ $# -eq 0 ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DSS_BUILD_BENCHMARKS=ON -DSS_BUILD_FUZZERS=ON \
        --log-level=WARNING >/dev/null
fi
database=$build/compile_commands.json
[[ -f $database ]] || { echo "no $database" >&2; exit 2; }

# The sources that the database compiles, and those that it does not: the project outside the tree,
# which is built against the installed headers.
mapfile -t sources < <(find src platform host tests bench -name '*.cpp' | sort)
mapfile -t known < <(grep -o '"file": "[^"]*"' "$database" | sed "s|^\"file\": \"$PWD/||; s|\"\$||" | sort -u)
mapfile -t outside < <(comm -23 <(printf '%s\n' "${sources[@]}") <(printf '%s\n' "${known[@]}"))
mapfile -t inside < <(comm -12 <(printf '%s\n' "${sources[@]}") <(printf '%s\n' "${known[@]}"))

log=$build/tidy.log
status=0
printf '%s\n' "${inside[@]}" | xargs -P "${TIDY_JOBS:-4}" -n 1 "$tidy" -p "$build" --quiet >"$log" 2>&1 ||
    status=1
for file in "${outside[@]}"; do
    # The host that links the library, and the one that loads it.
    for define in -ULIBRARY_FILE -DLIBRARY_FILE='"library.so"'; do
        "$tidy" --quiet "$file" -- -std=c++20 -Iinclude "$define" >>"$log" 2>&1 || status=1
    done
done

# A finding in a header shows once for every file that includes it.
findings=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$log" | sed "s|^$PWD/||" | sort -u || true)
if [[ $status -ne 0 || -n $findings ]]; then
    [[ -z $findings ]] || echo "$findings"
    echo "clang-tidy: $(grep -c . <<<"$findings") findings in ${#sources[@]} files; the whole output is in $log" >&2
    exit 1
fi
echo "clang-tidy: no findings in ${#sources[@]} files"
