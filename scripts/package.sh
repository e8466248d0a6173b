#!/usr/bin/env bash
# Builds the Debian package of the game from a Release build, with Debian's
# hardening flags, into build/package/kestrawyn98_<version>_<arch>.deb. As
# Debian's games do, the program goes into /usr/games.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
if ! command -v dpkg-shlibdeps >/dev/null; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends dpkg-dev
fi

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=games -DK98_TESTS=OFF
cmake --build build/package -j"$(nproc)"
(cd build/package && cpack -G DEB)
ls build/package/*.deb
