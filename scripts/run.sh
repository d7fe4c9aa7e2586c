#!/usr/bin/env bash
# Builds Zarn, prepares its system directory on first run and starts it.
# The installation lives in $ZARN_HOME (default ~/zarn): ZARN/ is the system
# directory C:\ZARN, A/ and B/ stand for the diskette drives, LPT1.TXT for the
# printer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

home=${ZARN_HOME:-$HOME/zarn}
programs=()
for program in build/shell/zarn build/setup/setup; do
    [ -x "$program" ] && programs+=("$program")
done
data_option=()
[ -d data ] && data_option=(--data data)
build/install/zarn-install "$home" "${data_option[@]}" "${programs[@]}"

cd "$home/ZARN"
if [ -x ./zarn ]; then
    exec ./zarn
fi
echo "The system directory is ready; the menu shell is not built yet."
