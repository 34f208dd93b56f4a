# Shared by scripts/run, scripts/test and scripts/bench: installs what the build
# needs from Debian's packages and configures and builds a release tree.

set -euo pipefail

KWY_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KWY_BUILD="${KWY_BUILD:-$KWY_ROOT/build/release}"

# The compiler cache keys on paths relative to the checkout, so another
# checkout of the same sources reuses what this one compiled.
export CCACHE_BASEDIR="$KWY_ROOT"
export CCACHE_NOHASHDIR=true

KWY_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # Qt's own texts (box buttons, file dialogs) in the program's languages,
  # which the editor loads at run time.
  qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  fonts-dejavu-core
  fonts-noto-core fonts-noto-mono
)

# kwy_install_dependencies [more packages...]: installs what is missing of the
# build's packages and of the ones named.
kwy_install_dependencies() {
  local missing=()
  for p in "${KWY_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# kwy_configure DIR [cmake options...]: configures DIR. Configuring an
# existing tree with the same options is quick.
kwy_configure() {
  local dir="$1"; shift
  mkdir -p "$(dirname "$dir")"
  cmake -S "$KWY_ROOT" -B "$dir" -G Ninja "$@" > "$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log"; return 1; }
}

# kwy_build DIR [cmake options...]: configures and builds DIR, incrementally.
kwy_build() {
  kwy_configure "$@" || return 1
  cmake --build "$1" --parallel "$(nproc)"
}

# The release tree shared by scripts/run, scripts/test and scripts/bench.
kwy_build_release() {
  mkdir -p "$(dirname "$KWY_BUILD")"
  kwy_build "$KWY_BUILD" -DCMAKE_BUILD_TYPE=Release -DKWY_WERROR=ON
}
