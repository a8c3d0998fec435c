# shellcheck shell=bash
# The package lists are for the scripts that source this file.
# shellcheck disable=SC2034
#
# Shared by every script that builds or runs something (scripts/run, test,
# package, icons, web, gallery and windows, bench/run and bench/web): where the
# checkout is, the Debian packages each part needs and their installation,
# the browser build and the one way to start a private Xvfb.
#
# With TINTPAIR_NO_INSTALL=1 in the environment no script installs anything:
# each prints the apt-get line for what is missing and stops.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

# What building and running the program needs, and nothing more: on X11 the
# window's class and icon need Xlib, and libpng reads the icon at build time.
program_packages=(
  cmake make g++ pkg-config
  freeglut3-dev libglu1-mesa-dev libgl-dev libgl1-mesa-dri
  libx11-dev libpng-dev
)

# What the harness that drives the real program needs (the tests, the
# gallery and the benchmark all use it), then each of them on top.
harness_packages=(libx11-dev libxtst-dev)
# The tests run the program under real window managers too, on private
# servers of their own (i3 needs a font for its config), and under Wayland
# compositors through Xwayland: weston nested on a private Xvfb, and cage,
# which runs as nobody when the tests run as root and lets root's programs
# in with xhost.
tests_packages=("${harness_packages[@]}" libgtest-dev xvfb openbox i3-wm awesome fonts-dejavu-core
  weston xwayland cage x11-xserver-utils)
gallery_packages=("${harness_packages[@]}" libpng-dev)
bench_packages=("${harness_packages[@]}" libxdamage-dev)

# What scripts/package needs beside the program's own: CPack's tools for the
# Debian package (dpkg-shlibdeps and dpkg-buildflags from dpkg-dev; CPack
# picks the binaries out with file).
package_packages=("${program_packages[@]}" dpkg-dev file)

# What the Windows build needs (scripts/windows): the mingw-w64 cross
# compilers, dpkg-source to unpack freeglut's Debian source and
# dpkg-parsechangelog for the release's date, icotool to make the program's
# icon from the PNGs in data/icons/, and zip for the zip.
windows_packages=(cmake make g++-mingw-w64-x86-64-posix dpkg-dev icoutils zip)

# What testing the Windows build needs beside the window tests' own: Wine
# (64-bit only: the program is), unzip, and wrestool for its resources.
windows_test_packages=("${windows_packages[@]}" wine wine64 unzip)

# What building the browser page needs. Debian's emscripten runs on the
# machine's own Node; esbuild minifies the one file's scripts and styles.
web_packages=(
  cmake make
  emscripten esbuild
)

# The browsers the page is tested and measured in: Chromium, Firefox ESR,
# and WebKit as WebKitGTK's MiniBrowser, which comes with its WebDriver;
# xdotool moves the X pointer off MiniBrowser's windows.
browser_packages=(chromium firefox-esr webkit2gtk-driver xdotool)

log() {
  printf '%s: %s\n' "$(basename "$0")" "$*" >&2
}

missing_packages() {
  local pkg status
  for pkg in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || printf '%s\n' "$pkg"
  done
}

# Installs what is missing: as root directly, otherwise through sudo. With
# TINTPAIR_NO_INSTALL=1, or neither root nor sudo, prints the one line to run
# and fails.
ensure_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ "${#missing[@]}" -eq 0 ] && return 0

  local install=(apt-get install -y --no-install-recommends "${missing[@]}")
  local runner=()
  local as_root=""
  [ "$(id -u)" -eq 0 ] || as_root="sudo "
  if [ "${TINTPAIR_NO_INSTALL:-0}" = 1 ] || { [ -n "$as_root" ] && ! command -v sudo >/dev/null 2>&1; }; then
    log "missing packages: ${missing[*]}"
    log "install them with: ${as_root}${install[*]}"
    exit 1
  fi
  [ -z "$as_root" ] || runner=(sudo)
  log "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # Another apt run (a second script, an unattended upgrade) may hold the
  # lock: wait for it rather than fail.
  local wait_lock=(-o DPkg::Lock::Timeout=900)
  # apt's lines go to stderr with the scripts' other news: a script's
  # stdout is its result alone (scripts/package's and scripts/windows' path).
  {
    "${runner[@]}" apt-get "${wait_lock[@]}" update -qq
    "${runner[@]}" apt-get "${wait_lock[@]}" "${install[@]:1}"
  } >&2
}

# npm, for the browser tests' tooling: the machine's own when its Node has
# one, Debian's otherwise (asking for Debian's beside another Node would
# replace that Node).
ensure_npm() {
  command -v npm >/dev/null 2>&1 || ensure_packages npm
}

# Builds the browser page into DIR/site with Debian's emscripten; extra
# arguments go to cmake. emscripten's link step finds Debian's acorn module
# only through NODE_PATH, which the build sets itself.
build_web() {
  local dir=$1
  shift
  emcmake cmake -S "$repo_root" -B "$dir" "$@" >/dev/null && cmake --build "$dir" -j "$jobs"
}

# A private X server on a free display number, for the window tests and for
# Firefox's WebGL; Xvfb writes the number it took once it accepts
# connections. stop_xvfb ends it; callers trap it on EXIT.
xvfb_pid=""
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}

# The read ends when Xvfb writes its number or exits; the limit is for a
# server that does neither.
xvfb_start_seconds=60
start_xvfb() {
  local fifo errors number=""
  fifo=$(mktemp -u)
  errors=$(mktemp)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 +extension GLX -nolisten tcp -noreset 3>"$fifo" >"$errors" 2>&1 &
  xvfb_pid=$!
  read -r -t "$xvfb_start_seconds" number <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$number" ]; then
    if kill -0 "$xvfb_pid" 2>/dev/null; then
      log "Xvfb wrote no display number within ${xvfb_start_seconds}s; its output: $(cat "$errors")"
    else
      log "Xvfb exited before it took a display; its output: $(cat "$errors")"
    fi
    rm -f "$errors"
    exit 1
  fi
  rm -f "$errors"
  export DISPLAY=":$number"
  log "started Xvfb on $DISPLAY"
}
