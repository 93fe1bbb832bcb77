#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: naming, unused includes, and the bugprone and
# performance checks it enables) over every C++ source under src/ and the headers
# they include, and fails on any finding of those checks.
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
# counts as nobody's code: the compile commands go without them, and without
# g++'s own tuning (--param), which clang does not know. A unity build
# compiles a batch of sources as one file that includes them: each source gets
# that file's command back, so it is checked on its own.
python3 - "$build/compile_commands.json" "$work/compile_commands.json" <<'PY'
import json, re, sys
entries = []
for entry in json.load(open(sys.argv[1])):
    entry["command"] = re.sub(r" -Winvalid-pch| -include \S+cmake_pch\.hxx| --param=\S+", "", entry["command"])
    batch = entry["file"]
    if "/Unity/unity_" not in batch:
        entries.append(entry)
        continue
    for source in re.findall(r'^#include "([^"]+)"', open(batch).read(), re.M):
        entries.append(dict(entry, file=source, command=entry["command"].replace(batch, source)))
json.dump(entries, open(sys.argv[2], "w"))
PY
mapfile -t sources < <(git ls-files 'src/*.cpp')
# Compiler warnings stay warnings here: they are the build's business.
"$tidy" -p "$work" -quiet -j "${JOBS:-$(nproc)}" -extra-arg=-Wno-error "${sources[@]}" > "$work/log" 2>&1 || true
# Every check .clang-tidy enables fails; the compiler's own warnings
# ([clang-diagnostic-...]) are the build's business. Only an unused include is
# asked for, not every header a file reaches through another.
findings=$(grep -E '(warning|error): .* \[[a-z]+-[a-z0-9.-]+(,[a-z0-9.-]+)*\]$' "$work/log" |
  grep -v '\[clang-diagnostic-' | grep -v 'no header providing' | sort -u || true)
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
