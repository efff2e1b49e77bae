#!/usr/bin/env bash
# Installs the Debian packages (as root), builds everything with warnings as
# errors and runs every test (under CI as root, the Debian packages' test
# too), then the windows' tests once more under AddressSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh -DPBXTALLY_WERROR=ON
ctest --preset release

# The Debian packages built, installed on this machine, run and purged: it
# changes the system, so only as root under CI.
if [ "${CI:-}" = 1 ] && [ "$(id -u)" -eq 0 ]; then
    tests/package/package-test.sh
fi

# The analyzer's windows under AddressSanitizer (preset "asan", build-asan/):
# a use of freed memory, at the exit as anywhere, fails the run. Leak
# detection is off: Qt, fontconfig and the graphics stack keep caches until
# the process ends, so a leak report would be their noise, not our faults.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset asan -DPBXTALLY_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build --preset asan
ctest --preset asan
