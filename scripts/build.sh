#!/usr/bin/env bash
# Installs what is missing and builds one preset into build/PRESET.
# Usage: scripts/build.sh PRESET [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

preset=$1
shift
scripts/install-packages.sh
cmake --preset "$preset" --log-level=WARNING >/dev/null
cmake --build "build/$preset" --target "${@:-all}"
