#!/usr/bin/env bash
# Builds Zarn's programs, installs them and starts the system through its
# start command Z in the system directory.
# The installation lives in $ZARN_HOME (default ~/zarn): ZARN/ is the system
# directory C:\ZARN, A/ and B/ stand for the diskette drives, LPT1.TXT for the
# printer, share/zarn/ holds the suite's data files. The programs are copies
# (CMake's install step), so the installation outlives this folder; running
# the command again updates them and keeps the settings and data.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The programs only: the test command builds the tests.
cmake --build build -j"$(nproc)" --target zarn_programs

home=${ZARN_HOME:-$HOME/zarn}
# An installation made before the programs were copies held links into this
# folder's build/ in their place; the install step would leave such a link
# as it is, so it goes first.
if [ -d "$home/ZARN" ]; then
    find "$home/ZARN" -maxdepth 1 -type l -lname "$PWD/build/*" -delete
fi
cmake --install build --prefix "$home" >/dev/null
build/install/zarn-install "$home" --data "$home/share/zarn"

cd "$home/ZARN"
exec ./Z
