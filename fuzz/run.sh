#!/bin/sh
# Builds the project reader's fuzz target with clang and runs it for SECONDS (default 60),
# starting from well-formed files of both layouts. Exits non-zero when the fuzzer finds a crash.
set -eu
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" >/dev/null
corpus="$build/corpus"
mkdir -p "$corpus" "$build/crashes"
"$build/make_seeds" "$corpus"
"$build/project_reader_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -artifact_prefix="$build/crashes/" "$corpus"
