# Shared by scripts/run, scripts/test, scripts/bench and scripts/fuzz: installs
# what a build needs from Debian's packages and configures and builds its tree.

set -euo pipefail

KWY_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KWY_BUILD="${KWY_BUILD:-$KWY_ROOT/build/release}"
KWY_RUN_BUILD="$KWY_ROOT/build/run"
KWY_FUZZ_BUILD="${KWY_FUZZ_BUILD:-$KWY_ROOT/build/fuzz}"
KWY_PACKAGE_BUILD="${KWY_PACKAGE_BUILD:-$KWY_ROOT/build/package}"

# The compiler cache keys on paths relative to the checkout, so another
# checkout of the same sources reuses what this one compiled.
export CCACHE_BASEDIR="$KWY_ROOT"
export CCACHE_NOHASHDIR=true

# What building and starting the editor and the tool needs (scripts/run).
KWY_RUN_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # Qt's own texts (box buttons, file dialogs) in the program's languages,
  # which the editor loads at run time.
  qt6-translations-l10n
  fonts-dejavu-core
)

# What the release tree's tests and benchmarks need beside them
# (scripts/bench): libpng for the floor the PNG commands are measured against.
KWY_RELEASE_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
)

# What the fuzz targets need beside the run set (scripts/fuzz): clang with
# its sanitizer and fuzzer runtimes.
KWY_FUZZ_PACKAGES=(
  clang libclang-rt-dev
)

# What the rest of scripts/test needs: the MinGW-w64 compiler and makensis
# for the Windows check, and the fonts the widget tests run under.
KWY_TEST_PACKAGES=(
  g++-mingw-w64-x86-64-posix nsis
  # scripts/tidy: the naming rule and the checks of .clang-tidy.
  clang-tidy
  fonts-dejavu-core
  fonts-noto-core fonts-noto-mono
)

# What building the Debian package and checking it needs (scripts/package, the
# package stage of scripts/test): dpkg-shlibdeps for its dependencies and
# dpkg-buildflags for its flags, lintian, the validators of the desktop entry
# and of the AppStream description, and the MIME database's compiler.
KWY_PACKAGING_PACKAGES=(dpkg-dev lintian desktop-file-utils appstream shared-mime-info)

# kwy_install_dependencies PACKAGE...: installs those of the packages that are
# missing, as root or through sudo. Where that cannot be done (not root, and
# sudo missing, or wanting a password with no terminal to ask on, or refusing)
# prints the line to run as root and fails.
kwy_install_dependencies() {
  local missing=()
  local -A seen=()
  local p
  for p in "$@"; do
    [ -n "${seen[$p]:-}" ] && continue
    seen[$p]=1
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
      sudo=(sudo)
    else
      kwy_tell_install "${missing[@]}"
      return 1
    fi
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
    { kwy_tell_install "${missing[@]}"; return 1; }
}

kwy_tell_install() {
  echo "These Debian packages are missing: $*" >&2
  echo "Install them as root, then run this again:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends $*" >&2
}

# kwy_configure PRESET DIR [cmake options...]: configures DIR from one of the
# presets of CMakePresets.json (run, release, asan, fuzz) and the options.
# Configuring an existing tree with the same options is quick.
kwy_configure() {
  local preset="$1" dir="$2"; shift 2
  mkdir -p "$(dirname "$dir")"
  cmake --preset "$preset" -S "$KWY_ROOT" -B "$dir" "$@" > "$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log"; return 1; }
}

# kwy_build PRESET DIR [cmake options...]: configures and builds DIR,
# incrementally.
kwy_build() {
  kwy_configure "$@" || return 1
  cmake --build "$2" --parallel "$(nproc)"
}

# The release tree shared by scripts/test and scripts/bench: everything,
# warnings as errors.
kwy_build_release() {
  kwy_build release "$KWY_BUILD"
}

# The tree of scripts/run: the editor and the tool alone, without tests and
# benchmarks, and without turning a new compiler's warnings into errors.
kwy_build_run() {
  kwy_configure run "$KWY_RUN_BUILD" || return 1
  cmake --build "$KWY_RUN_BUILD" --target kwyedit kwytool --parallel "$(nproc)"
}

# The fuzz targets, built with clang, libFuzzer and the sanitizers.
kwy_build_fuzz() {
  kwy_configure fuzz "$KWY_FUZZ_BUILD" || return 1
  cmake --build "$KWY_FUZZ_BUILD" --target fuzzers --parallel "$(nproc)"
}
