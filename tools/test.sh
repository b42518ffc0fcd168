#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: a plain build, then builds under the
# address and undefined-behaviour sanitizers and under the thread sanitizer; builds the plug-ins
# once more with clang; and runs every fuzz target for a short while (tools/fuzz.sh). Warnings in
# our own code are errors here. --quick: the plain build only.
# The plain build also cross-builds the Windows DLL and checks it under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --windows

jobs=$(nproc)
configure() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENVARA_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
}
run() {
  local dir=$1
  echo "=== $dir"
  configure "$@"
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

run build -DQUENVARA_WINDOWS=ON
if [ "${1:-}" != "--quick" ]; then
  run build-asan -DQUENVARA_SANITIZE=address,undefined
  run build-tsan -DQUENVARA_SANITIZE=thread
  echo "=== build-clang"
  configure build-clang -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=OFF
  cmake --build build-clang -j"$jobs"
  echo "=== build-fuzz"
  tools/fuzz.sh 20
fi
