#!/usr/bin/env bash
# Shows dorv on the example model: lint it, then draw it.
set -uo pipefail
dorv=${1:-build/dorv}
cd "$(dirname "$0")/.."
echo "\$ dorv lint -d examples"
"$dorv" lint -d examples
echo
echo "\$ dorv view -d examples"
"$dorv" view -d examples
exit 0
