#!/usr/bin/env bash
# Shows dorv on the example model: lint it, draw it, and write its schemas for an editor.
set -uo pipefail
cd "$(dirname "$0")/.."
dorv=$(realpath "${1:-build/dorv}")

echo "\$ dorv lint -d examples"
"$dorv" lint -d examples
echo
echo "\$ dorv view -d examples"
"$dorv" view -d examples

# add-schema writes into the current folder, so it runs on a scratch copy of the model.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -R examples "$scratch/model"
echo
echo "\$ cd <scratch copy of examples> && dorv add-schema"
(cd "$scratch/model" && "$dorv" add-schema)
echo
echo "\$ find schemas -type f | sort | xargs wc -c"
(cd "$scratch/model" && find schemas -type f | sort | xargs wc -c)
echo
echo "\$ head -n 3 schemas/*/v1.yaml"
(cd "$scratch/model" && head -n 3 schemas/*/v1.yaml)
echo
echo "\$ dorv update-schema"
(cd "$scratch/model" && "$dorv" update-schema)
exit 0
