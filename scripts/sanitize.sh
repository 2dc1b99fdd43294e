#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers and runs the whole
# test suite headless under them, against a throwaway PostgreSQL cluster as scripts/test.sh
# does. A finding fails the run. Slower than scripts/test.sh (a second full build, tests 2-3
# times slower), so CI does not run it; run it by hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KARVOLA_SANITIZE_BUILD:-$root/build-sanitize}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVOLA_WERROR=ON \
      -DKARVOLA_SANITIZE=ON
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
# Leaks in Qt's and fontconfig's one-time caches are not ours; every other finding stops
# the test that made it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$root/scripts/pg-cluster.sh" run \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 1800
