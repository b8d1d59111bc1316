#!/usr/bin/env bash
# Installs what the build and the tests need and prepares a private Wine
# prefix inside the build folder. Safe to run again: every step checks first.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RYX_BUILD_DIR:-$here/build}"

# RYX_SETUP_PACKAGES replaces the list (the set-up's own test uses it).
packages=(
  cmake make ninja-build
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 fonts-wine
  xvfb xauth xdotool imagemagick x11-apps
  googletest zip unzip
  libz-mingw-w64-dev
  cups cups-bsd printer-driver-cups-pdf poppler-utils libcups2
)
if [ -n "${RYX_SETUP_PACKAGES:-}" ]; then
  read -r -a packages <<<"$RYX_SETUP_PACKAGES"
fi

# One query for all of them: a start with nothing to install stays quick.
# dpkg-query exits 1 when any of them has never been installed (and says
# "no packages found matching ..."): that is the answer, not a failure.
installed=$( { dpkg-query -W -f='${Package}\t${Status}\n' "${packages[@]}" 2>/dev/null || true; } |
  awk -F'\t' '$2 == "install ok installed" { print $1 }' | sed 's/:.*//')
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "setup: step 'install packages' needs root: run as root or install sudo (missing: ${missing[*]})" >&2
      exit 1
    fi
    sudo_cmd=(sudo)
  fi
  # apt-get update can end with status 0 when it reached no source at all:
  # its messages tell.
  update_log=$(mktemp)
  update_status=0
  "${sudo_cmd[@]}" apt-get update -qq >"$update_log" 2>&1 || update_status=$?
  if [ "$update_status" -ne 0 ] ||
    grep -qE '^(W|E|Err):.*(Failed to fetch|Could not resolve|Temporary failure|Unable to connect|Could not connect|connection timed out)' "$update_log"; then
    cat "$update_log" >&2
    echo "setup: step 'apt-get update' could not reach the package sources (status $update_status); trying to install from what apt-get already knows" >&2
  fi
  rm -f "$update_log"
  install_status=0
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
    install_status=$?
  if [ "$install_status" -ne 0 ]; then
    echo "setup: step 'install packages' failed (status $install_status): apt-get install ${missing[*]}" >&2
    exit "$install_status"
  fi
fi
if [ "${RYX_SETUP_PACKAGES_ONLY:-}" = 1 ]; then
  exit 0
fi

# Wine never reaches the network: no Mono, no Gecko, no debug chatter.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="$build/wineprefix"
export WINEARCH=win64

mkdir -p "$build"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "setup: creating Wine prefix in $WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
  wineserver -w || true
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "setup: step 'create the Wine prefix' failed: wineboot --init made no $WINEPREFIX/system.reg" >&2
    exit 1
  fi
fi
# Debian's Wine does not find the fonts of fonts-wine by itself.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
if [ -d /usr/share/wine/fonts ] && [ -d "$fonts" ] && [ ! -f "$fonts/.ryx-fonts" ]; then
  cp -f /usr/share/wine/fonts/* "$fonts/" && touch "$fonts/.ryx-fonts"
fi
# fonts-wine has no "Terminal", the OEM face of character-cell screens: it
# stands in for it with its Fixedsys, the same kind of fixed-pitch face,
# instead of a proportional fallback.
if [ -d "$fonts" ] && [ ! -f "$fonts/.ryx-terminal" ]; then
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' /v Terminal /d Fixedsys /f \
    >/dev/null 2>&1 && touch "$fonts/.ryx-terminal"
  wineserver -w || true
fi
