#!/usr/bin/env bash
# Sets up and runs the collector: installs the Debian packages (as root),
# builds, creates the data directory with both databases on first use, and
# runs Pbxtally_srv in the foreground on the collector port (9000) until
# Ctrl+C. The data directory is ./pbxtally-data unless PBXTALLY_DATA_DIR says.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh
data_dir="${PBXTALLY_DATA_DIR:-$PWD/pbxtally-data}"
if [ ! -e "$data_dir/Pbxtally.dat" ] && [ ! -e "$data_dir/Pbxtally.mdb" ]; then
    build/bin/pbxtallyctl init "$data_dir"
fi
echo "Collector data in $data_dir; send call records to port 9000 (Ctrl+C stops)."
exec build/bin/Pbxtally_srv --data-dir "$data_dir"
