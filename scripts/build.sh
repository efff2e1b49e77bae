#!/usr/bin/env bash
# Configures and builds everything into build/ (preset "release"). Arguments
# go to the configure step: scripts/build.sh -DPBXTALLY_WERROR=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh
# A developer's ccache, when there is one, makes rebuilds and fresh
# worktrees cheap; CI builds without it.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset release "${launcher[@]}" "$@" >/dev/null
cmake --build --preset release
