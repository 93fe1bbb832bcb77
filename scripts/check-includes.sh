#!/usr/bin/env bash
# Fails when a package includes another package's header without declaring it in
# its DEPS, when the declared dependencies form a cycle, or when a test target
# includes a package's header without linking it. Usage: check-includes.sh [source root]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exec python3 "$here/check-includes.py" "${1:-$here/..}"
