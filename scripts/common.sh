# Shared by scripts/run and scripts/test: packages and build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    libyaml-cpp-dev libxlsxwriter-dev libminizip-dev libsodium-dev
    libsqlite3-dev libpq-dev unixodbc-dev postgresql odbc-postgresql libsqliteodbc
    libgtest-dev libgmock-dev librapidcheck-dev libbenchmark-dev
    fonts-noto-cjk fonts-wqy-microhei xvfb xauth poppler-utils clang-format
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

build() {
    cd "$ROOT"
    if [ ! -f build/build.ninja ]; then cmake --preset default >/dev/null; fi
    cmake --build build -j"${PELMO_JOBS:-$(nproc)}"
}

# A private PostgreSQL server for tests and benchmarks: a new cluster in a temporary folder, listening
# only on a socket there, with database pelmo_test; stopped and removed when the script exits. Exports
# PELMO_PG_HOST, PELMO_PG_PORT, PELMO_PG_DB and PELMO_PG_USER for the programs started after it.
start_private_pg() {
    PGBIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
    PGDIR=$(mktemp -d /tmp/pelmo-pg.XXXXXX)
    PGUSER_RUN=()
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres "$PGDIR"
        PGUSER_RUN=(runuser -u postgres --)
    fi
    trap stop_private_pg EXIT
    "${PGUSER_RUN[@]}" "$PGBIN/initdb" -D "$PGDIR/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >/dev/null
    "${PGUSER_RUN[@]}" "$PGBIN/pg_ctl" -D "$PGDIR/data" -l "$PGDIR/log" -w \
        -o "-c listen_addresses='' -k $PGDIR -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
        start >/dev/null
    "${PGUSER_RUN[@]}" "$PGBIN/psql" -h "$PGDIR" -U postgres -d postgres -qc "CREATE DATABASE pelmo_test"
    export PELMO_PG_HOST="$PGDIR" PELMO_PG_PORT=5432 PELMO_PG_DB=pelmo_test PELMO_PG_USER=postgres
}

stop_private_pg() {
    "${PGUSER_RUN[@]}" "$PGBIN/pg_ctl" -D "$PGDIR/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$PGDIR"
}
