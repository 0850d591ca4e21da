#!/usr/bin/env bash
# The web edition: the core and the page's shell compiled with Debian's emscripten, then
# laid out by assemble.py as build/web/site/, build/web/vumo.html and the zip.
#   tools/web/build.sh            the page only
#   tools/web/build.sh --tests    also vumo-batch and the core's tests for node
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${VUMO_JOBS:-$(nproc)}
tests=OFF
targets=(--target vumo-module vumo-single)
if [ "${1:-}" = --tests ]; then
  tests=ON
  targets=()
fi
# The link step's JavaScript optimiser needs Debian's acorn from the system's node path.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web/cmake -DCMAKE_BUILD_TYPE=Release -DVUMO_BUILD_APP=OFF \
  -DVUMO_BUILD_BENCHMARKS=OFF -DVUMO_BUILD_TESTS="$tests" >/dev/null
cmake --build build/web/cmake -j"$jobs" "${targets[@]}"
/usr/bin/python3 tools/web/assemble.py . build/web/cmake build/web
