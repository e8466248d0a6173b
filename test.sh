#!/usr/bin/env bash
# Builds the game and runs the whole test suite, once plainly and once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"
# Each ctest below runs under a session bus of its own that ends with it, so
# nothing a test starts on the bus outlives the suite.

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug
cmake --build build/test -j"$jobs"
dbus-run-session -- ctest --test-dir build/test --output-on-failure -j"$jobs"

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DK98_SANITIZE=ON
cmake --build build/sanitize -j"$jobs"
dbus-run-session -- ctest --test-dir build/sanitize --output-on-failure -j"$jobs"
