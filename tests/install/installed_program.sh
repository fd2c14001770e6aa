#!/usr/bin/env bash
# The program as installed: `cmake --install` into a temporary folder, every file there with a run path of
# its own folder alone, then, with nothing of the build on any path, `pelmo --init-db` in a working folder
# on SQLite and a login with the password it printed (changed at the first login, as asked), driven by the
# login driver preloaded from a folder of its own; then the same without the spreadsheet writer, where
# --init-db cannot write its files but tells the password of the accounts it made.
# Usage: installed_program.sh BUILD_DIR LOGIN_DRIVER
set -u
BUILD=$(cd "$1" && pwd)
DRIVER=$2
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$TMP/inst" >"$TMP/install.log" 2>&1 || { cat "$TMP/install.log"; fail "cmake --install"; }
APP="$TMP/inst/lib/pelmo"
[ -x "$TMP/inst/bin/pelmo" ] || fail "no bin/pelmo"
[ -x "$APP/pelmo" ] || fail "no lib/pelmo/pelmo"

# Every library of the program is installed beside it (the tests' and benchmarks' are not).
for lib in "$BUILD"/bin/lib{pelmo,tardo,venka}*.so; do
    name=$(basename "$lib")
    [ "$name" = "$(basename "$DRIVER")" ] && continue
    [ -f "$APP/$name" ] || fail "$name not installed"
done
for f in "$APP"/*; do
    [ -L "$f" ] && continue
    runpath=$(readelf -d "$f" | grep -E '\((RPATH|RUNPATH)\)' | sed -E 's/.*\[(.*)\]/\1/')
    [ "$runpath" = '$ORIGIN' ] || fail "$(basename "$f") has the run path '$runpath'"
done
if ldd "$APP/pelmo" | grep -F "$BUILD"; then fail "the installed program links from the build"; fi
if ldd "$APP/pelmo" | grep -F "not found"; then fail "the installed program misses a library"; fi

WORK="$TMP/work"
mkdir -p "$WORK" "$TMP/driver" "$TMP/home"
cp "$DRIVER" "$TMP/driver/"
cat >"$WORK/SETUP.CFG" <<CFG
[SYSTEM]
GSMC=美发店

[NETDB]
dbms=SQLite
DataBase=pelmo.db
CFG
clean_env=(env -i PATH=/usr/bin:/bin HOME="$TMP/home" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen)
# Each run is bounded only against a hang: a loaded machine may take minutes where an idle one takes a second.
BOUND=300

cd "$WORK" || fail "no working folder"
"${clean_env[@]}" timeout "$BOUND" "$TMP/inst/bin/pelmo" --init-db >"$TMP/init.out" 2>&1 || {
    cat "$TMP/init.out"
    fail "--init-db"
}
password=$(sed -nE 's/^initial password of the built-in accounts 9999 and sa: ([^ ]+) .*/\1/p' "$TMP/init.out")
[ -n "$password" ] || { cat "$TMP/init.out"; fail "no initial password printed"; }
[ -f "$WORK/pelmo.db" ] || fail "no database made"
[ -f "$WORK/kqdat.xlsx" ] || fail "no attendance template written"

# Logs in as 9999 with the password $1 (the initial one, changed at once) in the current folder, and checks
# that it went as an operator's login goes, with every library mapped from the installed folder.
log_in() {
    "${clean_env[@]}" PELMO_DRIVE_REPORT="$TMP/login.txt" PELMO_DRIVE_CODE=9999 PELMO_DRIVE_PASSWORD="$1" \
        PELMO_DRIVE_NEW_PASSWORD="own-Pw-9" LD_PRELOAD="$TMP/driver/$(basename "$DRIVER")" \
        timeout "$BOUND" "$TMP/inst/bin/pelmo" >"$TMP/run.out" 2>&1
    local rc=$?
    local report
    report=$(cat "$TMP/login.txt" 2>/dev/null)
    [ $rc -eq 0 ] || { cat "$TMP/run.out"; echo "$report"; fail "the login run ended with $rc"; }
    local expected=$'message: 您使用的是初始密码，请先修改密码后再登录!!!\nmessage: 密码已经修改，请用新密码登录!!!\nmain window'
    [ "$(grep -v '^mapped: ' <<<"$report")" = "$expected" ] || { echo "$report"; fail "the login did not go as an operator's"; }
    if grep -F "$BUILD" <<<"$report"; then fail "a library was mapped from the build"; fi
    for lib in libpelmosqlite.so libpelmosodium.so libpelmofd.so; do
        grep -qxF "mapped: $APP/$lib" <<<"$report" || { echo "$report"; fail "$lib not mapped from the installed folder"; }
    done
}
log_in "$password"

# Installed without the spreadsheet writer, --init-db cannot write its files and says so, but the accounts
# it made open with the password it told.
rm "$APP/libpelmoxlsx.so"
mkdir -p "$TMP/work2"
cp "$WORK/SETUP.CFG" "$TMP/work2/"
cd "$TMP/work2" || fail "no second working folder"
"${clean_env[@]}" timeout "$BOUND" "$TMP/inst/bin/pelmo" --init-db >"$TMP/init2.out" 2>&1
rc=$?
[ $rc -eq 1 ] || { cat "$TMP/init2.out"; fail "--init-db without the spreadsheet writer ended with $rc"; }
grep -q '^installation files not written: .*libpelmoxlsx\.so' "$TMP/init2.out" || { cat "$TMP/init2.out"; fail "no reason"; }
password=$(sed -nE 's/^initial password of the built-in accounts 9999 and sa: ([^ ]+) .*/\1/p' "$TMP/init2.out")
[ -n "$password" ] || { cat "$TMP/init2.out"; fail "no initial password told when the files failed"; }
log_in "$password"
echo "installed, initialised and logged in from $TMP/inst"
