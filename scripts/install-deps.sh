#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Zarn need.
# Packages already installed are left alone, so a second run asks nothing.
set -euo pipefail

packages=(
    g++ cmake make pkg-config clang libclang-rt-14-dev
    libncurses-dev libcrypt-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    python3 python3-dbfread python3-dbf
    tmux whois
    libshp-dev
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
