#!/usr/bin/env bash
# Installs every Debian package Karvola needs to build, run and test.
# Both README commands call this; a fresh Debian 12 machine needs nothing else.
set -euo pipefail

PACKAGES=(
  # compiler and build
  g++ cmake ninja-build pkg-config
  # windows, printing, sound
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-multimedia-dev
  libgl-dev
  # data file, exports, password hashing
  libsqlcipher-dev libxlsxwriter-dev libzip-dev libsodium-dev
  # fonts with every Turkish letter
  fonts-dejavu-core
  # a virtual display for machines without one
  xvfb xauth
  # reading exported PDFs back in tests
  poppler-utils
  # updates over TLS (Qt's OpenSSL backend loads libssl); test certificates made by openssl
  libssl3 openssl ca-certificates
  # reading the Access (Jet) form of old books; its tools check the test files
  mdbtools mdbtools-dev
  # the shared data server: Debian's PostgreSQL (also the tests' throwaway cluster) and libpq
  postgresql libpq-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
