#!/usr/bin/env bash
# Installs what the build and the tests need and prepares a private Wine
# prefix inside the build folder. Safe to run again: every step checks first.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RYX_BUILD_DIR:-$here/build}"

packages=(
  cmake make ninja-build
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 fonts-wine
  xvfb xauth xdotool imagemagick x11-apps
  googletest zip unzip
  libz-mingw-w64-dev
  cups cups-bsd printer-driver-cups-pdf poppler-utils libcups2
)

# One query for all of them: a start with nothing to install stays quick.
installed=$(dpkg-query -W -f='${Package}\t${Status}\n' "${packages[@]}" 2>/dev/null |
  awk -F'\t' '$2 == "install ok installed" { print $1 }' | sed 's/:.*//')
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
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
