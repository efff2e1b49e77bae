#!/usr/bin/env bash
# The Debian packages on this machine, end to end: builds them from build/,
# installs them with apt-get, checks the user, the files and their modes, runs
# the installed collector as pbxtally on the installed data for a few call
# record lines sent over TCP, runs lintian on both, and purges them. Two
# rounds: first over a data directory made by Pbxtally_srv /INSTALL with a
# call log of an older version (adopted untouched, its new columns added at
# the collector's first start), then a fresh installation (user, directory,
# databases, first password, unit) with an upgrade and a purge.
#
# It installs and removes packages and a system user, so it runs as root on a
# machine that may be changed (test.sh runs it under CI); it refuses a machine
# where pbxtally is installed or /var/lib/pbxtally exists.
set -euo pipefail
cd "$(dirname "$0")/../.."

data_dir=/var/lib/pbxtally
password_file=/etc/pbxtally/initial-admin-password
unit_file=/usr/lib/systemd/system/Pbxtally.service
enabled_link=/etc/systemd/system/multi-user.target.wants/Pbxtally.service
helper_state=/var/lib/systemd/deb-systemd-helper-enabled
collector_pid=

fail() {
    echo "package-test: FAIL: $*" >&2
    exit 1
}
step() { echo "package-test: $*"; }

stop_collector() {
    if [ -n "$collector_pid" ]; then
        kill -TERM "$collector_pid" 2>/dev/null || true
        wait "$collector_pid" 2>/dev/null || true
        collector_pid=
    fi
}
trap stop_collector EXIT

[ "$(id -u)" -eq 0 ] || fail "run it as root: it installs and purges packages"
if dpkg-query -W -f='${Status}' pbxtally 2>/dev/null | grep -q installed \
    || [ -e "$data_dir" ] || getent passwd pbxtally >/dev/null; then
    fail "this machine has pbxtally, its user or $data_dir already: left alone"
fi

service_user=(setpriv --reuid=pbxtally --regid=pbxtally --init-groups)
as_service() { "${service_user[@]}" "$@"; }
# [ owner:group mode ] of a path, as stat gives them.
check_mode() {
    local actual
    actual=$(stat -c '%U:%G %a' "$1")
    [ "$actual" = "$2" ] || fail "$1 is $actual, not $2"
}
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The installed collector, as the unit runs it (user pbxtally, the installed
# data directory), on a free port, stores the lines sent to it.
check_collector_stores() {
    local port id
    port=$(free_port)
    as_service sqlite3 "$data_dir/Pbxtally.dat" \
        "update Params set Mail_Server = 'localhost', Service_Port = '$port'"
    (cd / && exec "${service_user[@]}" /usr/bin/Pbxtally_srv --data-dir "$data_dir") &
    collector_pid=$!
    for _ in $(seq 100); do
        ss -ltnH "sport = :$port" | grep -q . && break
        kill -0 "$collector_pid" 2>/dev/null || fail "the installed collector stopped at its start"
        sleep 0.1
    done
    {
        for id in pkg-1 pkg-2 pkg-3; do
            printf '2009/03/14 10:22:05,00:01:10,4,0612345678,I,201,201,,0,%s,,,Reception,,\r\n' "$id"
        done
    } >"/dev/tcp/127.0.0.1/$port"
    local stored=0
    for _ in $(seq 100); do
        stored=$(as_service sqlite3 "$data_dir/Pbxtally.mdb" \
            "select count(*) from Calls where Call_ID like 'pkg-%'")
        [ "$stored" = 3 ] && break
        sleep 0.1
    done
    stop_collector
    [ "$stored" = 3 ] || fail "the installed collector stored $stored of 3 lines"
    for file in Pbxtally.dat Pbxtally.mdb; do
        check_mode "$data_dir/$file" "pbxtally:pbxtally 660"
    done
}

install_packages() {
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "$PWD"/build/pbxtally_*.deb "$PWD"/build/pbxtally-analyzer_*.deb | tee "$1"
}
# Purges both, or what is left of them: a removed pbxtally-analyzer, which
# has no configuration, is gone already.
purge_packages() {
    local known=() package
    for package in pbxtally pbxtally-analyzer; do
        dpkg-query -W "$package" >/dev/null 2>&1 && known+=("$package")
    done
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "${known[@]}" | tee "$1"
}
check_unit_traces_gone() {
    if [ -e "$enabled_link" ] || [ -L "$enabled_link" ]; then
        fail "$enabled_link stays after the purge"
    fi
    [ ! -e "$unit_file" ] || fail "$unit_file stays after the purge"
    ! ls "$helper_state"/*Pbxtally* >/dev/null 2>&1 || fail "deb-systemd-helper's state stays"
    ! ls /var/lib/systemd/deb-systemd-helper-masked/Pbxtally* >/dev/null 2>&1 \
        || fail "the unit stays masked after the purge"
}
check_data_kept() {
    grep -q "Kept $data_dir" "$1" || fail "the purge does not say that it keeps $data_dir"
    for file in Pbxtally.dat Pbxtally.mdb; do
        [ -f "$data_dir/$file" ] || fail "the purge removed $data_dir/$file"
    done
}
forget_installation() {
    rm -rf "$data_dir" /etc/pbxtally
    userdel pbxtally
    ! getent group pbxtally >/dev/null || groupdel pbxtally
}

work=$(mktemp -d)
trap 'stop_collector; rm -rf "$work"' EXIT

step "building the packages"
rm -f build/pbxtally_*.deb build/pbxtally-analyzer_*.deb
cmake --build build --target package >"$work/cpack.log" || { cat "$work/cpack.log"; fail "cpack"; }
ls build/pbxtally_*.deb build/pbxtally-analyzer_*.deb >/dev/null || fail "no packages in build/"

step "lintian"
lintian --fail-on error build/pbxtally_*.deb build/pbxtally-analyzer_*.deb | tee "$work/lintian.log" || fail "lintian finds errors"

# Round 1: a data directory made by Pbxtally_srv /INSTALL on a systemd
# machine (the user, the databases, the owner and mode it sets), with the
# call log and parameters of a version before sites and the return window.
step "adopting a data directory of /INSTALL with an older call log"
useradd --system --no-create-home --home-dir "$data_dir" --shell /usr/sbin/nologin pbxtally
build/bin/pbxtallyctl init "$data_dir" --admin-password adopted-secret >/dev/null
chown -R pbxtally:pbxtally "$data_dir"
chmod 2770 "$data_dir"
as_service sqlite3 "$data_dir/Pbxtally.mdb" "drop index Calls_Key;
    alter table Calls drop column Site;
    create unique index Calls_Key on Calls (Call_ID, Call_Date, Call_Time);"
as_service sqlite3 "$data_dir/Pbxtally.dat" "alter table Params drop column Return_Window"
(cd "$data_dir" && find . -printf '%p %U %G %m %s %T@\n' | sort) >"$work/before"
(cd "$data_dir" && sha256sum Pbxtally.dat Pbxtally.mdb) >"$work/sums"

install_packages "$work/install-1.log"
(cd "$data_dir" && find . -printf '%p %U %G %m %s %T@\n' | sort) >"$work/after"
diff "$work/before" "$work/after" || fail "the installation touched the adopted data directory"
(cd "$data_dir" && sha256sum --quiet -c "$work/sums") || fail "the adopted databases changed"
[ ! -e "$password_file" ] || fail "a first password was written for databases that exist"
! grep -q "Created the databases" "$work/install-1.log" || fail "databases made over existing ones"

check_collector_stores
as_service sqlite3 "$data_dir/Pbxtally.mdb" "select Site from Calls limit 1" >/dev/null \
    || fail "the collector did not add Calls.Site to the older call log"
[ "$(as_service sqlite3 "$data_dir/Pbxtally.dat" "select Return_Window from Params")" = 24 ] \
    || fail "the collector did not add Params.Return_Window with its default"

purge_packages "$work/purge-1.log"
check_data_kept "$work/purge-1.log"
check_unit_traces_gone
forget_installation

# Round 2: a machine that never had the collector.
step "installing on a fresh machine"
install_packages "$work/install-2.log"
getent passwd pbxtally | grep -q ":$data_dir:/usr/sbin/nologin$" \
    || fail "the user pbxtally: $(getent passwd pbxtally)"
[ "$(id -u pbxtally)" -lt 1000 ] || fail "pbxtally is no system user"
[ "$(id -gn pbxtally)" = pbxtally ] || fail "pbxtally's group is $(id -gn pbxtally)"
check_mode "$data_dir" "pbxtally:pbxtally 2770"
for file in Pbxtally.dat Pbxtally.mdb; do
    check_mode "$data_dir/$file" "pbxtally:pbxtally 660"
done
check_mode "$password_file" "root:root 600"
grep -q "^Administrator: ADMIN, password: .\{12\} " "$password_file" \
    || fail "no first password in $password_file"
grep -q "$password_file" "$work/install-2.log" || fail "the installation does not name $password_file"

for program in Pbxtally_srv pbxtallyctl Pbxtally; do
    check_mode "/usr/bin/$program" "root:root 755"
done
check_mode "$unit_file" "root:root 644"
grep -qx "ExecStart=/usr/bin/Pbxtally_srv --data-dir $data_dir" "$unit_file" \
    || fail "$unit_file does not run the installed collector on $data_dir"
grep -qx "User=pbxtally" "$unit_file" || fail "$unit_file runs as another user"
[ -L "$enabled_link" ] || fail "the unit is not enabled"
for language in fr de; do
    for library in shared collectorclient analysis report components reporting settings windows; do
        check_mode "/usr/share/pbxtally/translations/${library}_$language.qm" "root:root 644"
    done
done
check_mode /usr/share/applications/Pbxtally.desktop "root:root 644"
check_mode /usr/share/icons/hicolor/scalable/apps/pbxtally.svg "root:root 644"
for package in pbxtally pbxtally-analyzer; do
    for doc in copyright changelog.gz; do
        check_mode "/usr/share/doc/$package/$doc" "root:root 644"
    done
done
dpkg -L pbxtally-analyzer | grep -q '/bin/translations' && fail "translations under bin/"
# The installed analyzer finds its translations there.
usage=$(cd / && XDG_CONFIG_HOME="$work/config" LC_ALL=fr_FR.UTF-8 QT_QPA_PLATFORM=offscreen \
    /usr/bin/Pbxtally --help)
usage=${usage%%$'\n'*}
[ "$usage" = "Utilisation : Pbxtally [--data-dir DOSSIER] [--database URL]" ] \
    || fail "the installed analyzer speaks no French: $usage"
check_collector_stores

step "upgrading keeps the data and a disabled unit disabled"
rm "$enabled_link" # as "systemctl disable Pbxtally" does
cp "$data_dir/Pbxtally.mdb" "$work/calls-before-upgrade"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall \
    "$PWD"/build/pbxtally_*.deb >"$work/upgrade.log"
[ ! -e "$enabled_link" ] || fail "the upgrade enabled a disabled unit"
cmp -s "$data_dir/Pbxtally.mdb" "$work/calls-before-upgrade" || fail "the upgrade changed the call log"
! grep -q "Created the databases" "$work/upgrade.log" || fail "the upgrade made new databases"
ln -s "$unit_file" "$enabled_link" # "systemctl enable Pbxtally"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall \
    "$PWD"/build/pbxtally_*.deb >"$work/upgrade.log"
[ -L "$enabled_link" ] || fail "the upgrade disabled an enabled unit"

step "removing and purging"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -q pbxtally pbxtally-analyzer >/dev/null
[ ! -L "$enabled_link" ] || fail "the removal leaves the unit enabled"
purge_packages "$work/purge-2.log"
check_data_kept "$work/purge-2.log"
check_unit_traces_gone
getent passwd pbxtally >/dev/null || fail "the purge removed the user that owns $data_dir"
[ -f "$password_file" ] || fail "the purge removed the first password of the kept databases"
forget_installation
step "passed"
