#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: a plain build, then builds under the
# address and undefined-behaviour sanitizers and under the thread sanitizer. --quick: plain only.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

jobs=$(nproc)
run() {
  local dir=$1
  shift
  echo "=== $dir"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

run build
if [ "${1:-}" != "--quick" ]; then
  run build-asan -DQUENVARA_SANITIZE=address,undefined
  run build-tsan -DQUENVARA_SANITIZE=thread
fi
