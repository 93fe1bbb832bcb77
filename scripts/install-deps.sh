#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
#   install-deps.sh        what `make`, `make test` and `make demo` need
#   install-deps.sh ci     and what CI adds: clang with its sanitizer and fuzzer
#                          runtimes (the asan-ubsan preset, `make fuzz`), clang-format and
#                          clang-tidy 19 (`make check-tidy`)
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libyaml-dev libre2-dev nlohmann-json3-dev libcurl4-openssl-dev libgtest-dev libgmock-dev libabsl-dev python3)
case "${1:-}" in
  "") ;;
  ci) packages+=(clang libclang-rt-14-dev clang-format clang-tidy-19) ;;
  *) echo "usage: install-deps.sh [ci]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
