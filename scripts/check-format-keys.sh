#!/usr/bin/env bash
# Fails when code outside src/model/ reads a key of the document formats by its
# text (Field("..."), HasField("..."), or ScopeText(scope, "...") and the rules'
# copy of it, scopeField(scope, "...")): those keys are spelled once, in the
# model's views. The files allowed to do so anyway are listed, each with its
# reason, in scripts/format-keys-exceptions.txt.
#
# Usage: scripts/check-format-keys.sh [source root]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
exceptions="$root/scripts/format-keys-exceptions.txt"
pattern='(Has)?Field\("|(ScopeText|scopeField)\([^)]*, *"'

allowed=$(grep -v '^\s*#' "$exceptions" | awk 'NF {print $1}')
status=0
while IFS= read -r hit; do
  file="${hit%%:*}"
  if ! grep -qxF "$file" <<<"$allowed"; then
    echo "format key read outside the model's views: $hit" >&2
    status=1
  fi
done < <(cd "$root" && grep -rnE "$pattern" src --include='*.cpp' --include='*.h' | grep -v '^src/model/' || true)

# An exception that no longer reads any key is stale.
for file in $allowed; do
  if ! (cd "$root" && grep -qE "$pattern" "$file" 2>/dev/null); then
    echo "stale exception in scripts/format-keys-exceptions.txt: $file" >&2
    status=1
  fi
done
exit $status
