#!/usr/bin/env bash
# Runs one set-up step of the Makefile in one line: prints what it does, keeps
# the command's output in a log, and shows that log only when the step fails
# (without ninja's "[n/m]" progress lines, so the errors stand out). A step
# that passes with compiler warnings says how many and where they are.
# Usage: step.sh <what it does> <log file> <command> [argument...]
set -uo pipefail
[ $# -ge 3 ] || { echo "usage: step.sh <what it does> <log file> <command> [argument...]" >&2; exit 2; }
what=$1 log=$2
shift 2
mkdir -p "$(dirname "$log")"
echo "$what"
"$@" > "$log" 2>&1
status=$?
if [ $status -ne 0 ]; then
  grep -Ev '^\[[0-9]+/[0-9]+\] ' "$log" >&2
  echo "failed: $what (exit status $status; the whole output is in $log)" >&2
  exit $status
fi
warnings=$(grep -c 'warning: ' "$log" || true)
[ "$warnings" -eq 0 ] || echo "  $warnings warning(s): see $log"
exit 0
