#!/usr/bin/env bash
# Runs the fuzz target for a number of seconds, starting from the committed corpus.
#   run.sh <fuzz-model binary> <seconds> [libFuzzer flags...]
# New inputs go to a working corpus beside the binary; fuzz/corpus is only read.
# A crash, hang or sanitizer report stops the run with a failure and leaves its
# input under the working folder's artifacts/.
set -euo pipefail
fuzz_dir=$(cd "$(dirname "$0")" && pwd)
binary=$1 seconds=$2
shift 2
work="$(dirname "$binary")/work"
# The target writes each input's model and pages to a scratch folder; on a memory
# file system that costs no disk writes.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
mkdir -p "$work/corpus" "$work/artifacts"
exec "$binary" "$work/corpus" "$fuzz_dir/corpus" -dict="$fuzz_dir/yaml.dict" -max_total_time="$seconds" \
  -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$@"
