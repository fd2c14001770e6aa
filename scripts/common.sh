# Shared by scripts/run and scripts/test: packages and build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools
    libyaml-cpp-dev libxlsxwriter-dev libminizip-dev libsodium-dev
    libsqlite3-dev libpq-dev unixodbc-dev postgresql odbc-postgresql libsqliteodbc
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-cjk xvfb xauth poppler-utils clang-format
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
