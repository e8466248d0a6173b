#!/usr/bin/env bash
# Builds the game, prepares its run directory (database, pictures, sounds) and
# starts it there. The database is built once; later runs keep its records.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j"$(nproc)" --target kestrawyn98 k98-setup run-assets

mkdir -p run
cp build/release/run/*.bmp build/release/run/*.wav run/
build/release/k98-setup data run

cd run
exec ../build/release/kestrawyn98
