#!/usr/bin/env bash
# Installs the Debian 12 packages that building and running the keyboard
# need; with --tests also those the tests need (display, window manager,
# Wine, keyring, tools). Idempotent: packages already present are left alone
# and apt is not touched.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config git
  # libraries
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6opengl6-dev qcoro-qt6-dev
  nlohmann-json3-dev libcpp-httplib-dev libssl-dev libx11-dev libxtst-dev libxcb-xkb-dev libxcb-xinput-dev
  libsecret-1-dev libxkbcommon-dev
  libpulse-dev
  libgtest-dev libgmock-dev
  # platform plugins and runtime
  qt6-qpa-plugins libqt6svg6 qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  fonts-dejavu-core fonts-noto-color-emoji pulseaudio
  # opening the checkout pages in the browser and the prepared e-mails
  xdg-utils
)
if [ "${1:-}" = "--tests" ]; then
  PACKAGES+=(
    # Windows-only code: cross compiler and Wine
    g++-mingw-w64-x86-64-posix wine wine64
    # display, window manager, keyring and tools for tests
    gnome-keyring xvfb openbox xdotool x11-utils x11-xserver-utils x11-xkb-utils xclip imagemagick openssl
    dbus-x11 at-spi2-core python3-pyatspi python3-gi gir1.2-gtk-3.0 python3-xlib
    procps psmisc
    # benchmarks: first pixels seen by the X server
    libxdamage-dev
    # formatting check; an MP3 encoder for the playback tests' audio
    clang-format lame
    # package checks
    dpkg-dev desktop-file-utils appstream
  )
fi

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
