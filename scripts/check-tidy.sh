#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: naming and unused includes) over every C++ source
# under src/ and the headers they include, and fails on any finding.
#   check-tidy.sh [build folder]   a configured build, for compile_commands.json
# clang-tidy 19 is the first with the include checker; install-deps.sh ci installs it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tidy=run-clang-tidy-19
command -v "$tidy" > /dev/null || { echo "check-tidy: $tidy is missing (bash scripts/install-deps.sh ci)" >&2; exit 2; }
[ -f "$build/compile_commands.json" ] || { echo "check-tidy: no $build/compile_commands.json; configure first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# clang reads no g++ precompiled header, and what a forced include brings in
# counts as nobody's code: the compile commands go without them.
python3 - "$build/compile_commands.json" "$work/compile_commands.json" <<'PY'
import json, re, sys
commands = json.load(open(sys.argv[1]))
for entry in commands:
    entry["command"] = re.sub(r" -Winvalid-pch| -include \S+cmake_pch\.hxx", "", entry["command"])
json.dump(commands, open(sys.argv[2], "w"))
PY
mapfile -t sources < <(git ls-files 'src/*.cpp')
# Compiler warnings stay warnings here: they are the build's business.
"$tidy" -p "$work" -quiet -j "${JOBS:-$(nproc)}" -extra-arg=-Wno-error "${sources[@]}" > "$work/log" 2>&1 || true
# Only an unused include is asked for, not every header a file reaches through another.
findings=$(grep -E '(warning|error): ' "$work/log" | grep -E '\[(readability-identifier-naming|misc-include-cleaner)' |
  grep -v 'no header providing' | sort -u || true)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "check-tidy: $(wc -l <<< "$findings") finding(s) above; .clang-tidy says the conventions" >&2
  exit 1
fi
if grep -q 'Error while processing' "$work/log"; then
  grep -B5 'Error while processing' "$work/log" | head -40
  echo "check-tidy: clang-tidy could not read some sources" >&2
  exit 1
fi
echo "check-tidy: ${#sources[@]} sources, no finding"
