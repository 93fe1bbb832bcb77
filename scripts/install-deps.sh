#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing, as
# root or through sudo. Prints one line; apt's output goes to a log that is
# shown, and kept, only when apt fails.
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
if [ ${#missing[@]} -eq 0 ]; then
  echo "packages: none missing${1:+ ($1)}"
  exit 0
fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo > /dev/null || {
    echo "install-deps: missing ${missing[*]}; run as root: apt-get install ${missing[*]}" >&2
    exit 1
  }
  sudo_cmd=(sudo)
fi
echo "installing packages: ${missing[*]}"
log=$(mktemp "${TMPDIR:-/tmp}/dorv-install-deps.XXXXXX")
export DEBIAN_FRONTEND=noninteractive
if ! { "${sudo_cmd[@]}" apt-get update -q &&
       "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; } > "$log" 2>&1; then
  cat "$log" >&2
  echo "install-deps: apt-get failed; its output above is kept in $log" >&2
  exit 1
fi
rm -f "$log"
