#!/bin/sh
# Installs the Debian packages that the build, the tests and the tools need, when any is
# missing. --update refreshes the package lists first in any case.
set -eu

PACKAGES="cmake make g++ pkg-config libxml2-dev libminizip-dev zlib1g-dev libpng-dev
libtiff-dev libgtest-dev libgmock-dev mupdf-tools libgxps-utils python3 unzip
libxml2-utils locales
fonts-dejavu-core zip time cups-filters-core-drivers
clang libclang-rt-14-dev llvm-14"

update=no
[ "${1:-}" = "--update" ] && update=yes

missing=""
for package in $PACKAGES; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing="$missing $package"
done
[ -z "$missing" ] && [ "$update" = no ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "install-deps: root rights are needed to install:$missing" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
if [ -n "$missing" ]; then
  echo "install-deps: installing$missing"
  # shellcheck disable=SC2086 # one word per package
  $sudo apt-get install -y --no-install-recommends $missing
fi
