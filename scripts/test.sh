#!/usr/bin/env bash
# Installs what Karvola needs, builds everything with warnings as errors and runs the
# whole test suite headless, against a throwaway PostgreSQL cluster of its own
# (scripts/pg-cluster.sh: stopped and removed when the tests end, however they end).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KARVOLA_TEST_BUILD:-$root/build-test}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVOLA_WERROR=ON
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
"$root/scripts/pg-cluster.sh" run \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600
