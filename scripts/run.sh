#!/usr/bin/env bash
# Builds Zarn, prepares its system directory on first run and starts the
# system through its start command Z in that directory.
# The installation lives in $ZARN_HOME (default ~/zarn): ZARN/ is the system
# directory C:\ZARN, A/ and B/ stand for the diskette drives, LPT1.TXT for the
# printer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

# Every program of the suite that is built: the shell zarn and Z, and the
# programs the shell starts. The installation links each into the system
# directory under its own name.
programs=()
for folder in shell setup merge checker schedule maintenance; do
    [ -d "build/$folder" ] || continue
    while IFS= read -r -d '' program; do
        programs+=("$program")
    done < <(find "build/$folder" -maxdepth 1 -type f -perm -u+x -print0 | sort -z)
done

home=${ZARN_HOME:-$HOME/zarn}
build/install/zarn-install "$home" --data data "${programs[@]}"

cd "$home/ZARN"
exec ./Z
