#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers) in build-fuzz
# and runs each for the given seconds (default 20), all at once, starting from the committed seeds
# in fuzz/corpus plus whatever earlier runs here found. A fault stops its target; the input that
# caused it is saved in build-fuzz/faults/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENVARA_SANITIZE=address,undefined \
  -DQUENVARA_FUZZ=ON -DQUENVARA_WARNINGS_AS_ERRORS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzzers

mkdir -p build-fuzz/faults
pids=()
targets=()
for seeds in fuzz/corpus/*/; do
  target=$(basename "$seeds")
  found=build-fuzz/corpus/$target
  mkdir -p "$found"
  build-fuzz/fuzz/${target}_fuzzer -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -artifact_prefix=build-fuzz/faults/$target- "$found" "$seeds" >build-fuzz/$target.log 2>&1 &
  pids+=($!)
  targets+=("$target")
done

failed=0
for i in "${!pids[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $target: $(grep -E '^stat::number_of_executed_units' build-fuzz/$target.log | awk '{print $2}') runs," \
      "$(grep -E 'DONE|INITED' build-fuzz/$target.log | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+')"
  else
    failed=1
    echo "fuzz $target: FAULT (build-fuzz/$target.log)"
    tail -40 build-fuzz/$target.log
  fi
done
exit $failed
