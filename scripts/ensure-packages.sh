#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# As root it installs what is missing; otherwise it names the command to run.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite libsqlite3-dev sqlite3
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    # The analyzer: its SVG icons, and Qt's own texts (standard buttons) in
    # the interface languages.
    libqt6svg6 qt6-translations-l10n
    python3-aiosmtpd iproute2
    # The certificates of the secure mail tests.
    openssl
    # Reports: fonts with the metrics of Arial, the report's font,
    # pdftotext for the tests that read the PDF export, and unrtf, a Rich
    # Text reader of its own, for the tests that read the ".doc" export.
    fonts-liberation2 poppler-utils unrtf
    # PostgreSQL as the shared call log: libpq for the hot paths, Qt's
    # driver for the rest, and the server that the tests start themselves.
    postgresql libpq-dev libqt6sql6-psql
    # The Debian packages: CPack's dependencies through dpkg-shlibdeps, the
    # tools it runs, and what the package test installs and checks with.
    dpkg-dev file adduser lintian
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
echo "Installing ${missing[*]} ..."
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
