#!/usr/bin/env bash
# Prints each test the last ctest run skipped, with the reason its GTEST_SKIP gave:
# ctest lists skipped tests by name only. Reads the log ctest keeps of that run.
# Usage: skip-reasons.sh [build folder]
set -euo pipefail
log="${1:-build}/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
# In the log each test's block starts with "N/M Test: <name>"; gtest writes the
# reason between "<file>:<line>: Skipped" and "[  SKIPPED ]", and ctest closes the
# block of a skipped test with "Skip regular expression found in output".
awk '
  /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); reason = ""; inReason = 0; next }
  /: Skipped$/ { inReason = 1; next }
  /^\[  SKIPPED \]/ { inReason = 0; next }
  inReason && NF { reason = reason (reason == "" ? "" : " ") $0; next }
  /^Skip regular expression found in output/ {
    if (!printed++) print "Why they were skipped:"
    print "\t" name ": " (reason == "" ? "(no reason given)" : reason)
  }
' "$log"
