#!/usr/bin/env bash
# Sets up and runs Pbxtally: installs the Debian packages (as root), builds,
# creates the data directory with both databases on first use, and runs the
# collector Pbxtally_srv on the collector port (9000). On a desktop (DISPLAY
# or WAYLAND_DISPLAY set) the analyzer Pbxtally opens beside it, and closing
# the analyzer stops the collector; without a display the collector runs in
# the foreground until Ctrl+C. The data directory is ./pbxtally-data unless
# PBXTALLY_DATA_DIR says otherwise.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh
data_dir="${PBXTALLY_DATA_DIR:-$PWD/pbxtally-data}"
if [ ! -e "$data_dir/Pbxtally.dat" ] && [ ! -e "$data_dir/Pbxtally.mdb" ]; then
    build/bin/pbxtallyctl init "$data_dir"
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Collector data in $data_dir; send call records to port 9000 (Ctrl+C stops)."
    exec build/bin/Pbxtally_srv --data-dir "$data_dir"
fi
echo "Collector data in $data_dir; send call records to port 9000. Closing the analyzer stops the collector."
build/bin/Pbxtally_srv --data-dir "$data_dir" &
collector=$!
trap 'kill "$collector" 2>/dev/null || true; wait "$collector" 2>/dev/null || true' EXIT
build/bin/Pbxtally --data-dir "$data_dir"
