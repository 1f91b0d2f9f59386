#!/usr/bin/env bash
# Installs the missing Debian packages of the lists named (default: both): "game" is
# scripts/packages.txt (build and play), "test" is scripts/packages-test.txt. Safe to run again.
#   install-deps.sh [game] [test]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
lists=("$@")
if ((${#lists[@]} == 0)); then lists=(game test); fi
missing=()
for list in "${lists[@]}"; do
  case "$list" in
    game) file="$here/packages.txt" ;;
    test) file="$here/packages-test.txt" ;;
    *) echo "install-deps.sh: unknown list '$list' (game or test)" >&2; exit 2 ;;
  esac
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done < "$file"
done
if ((${#missing[@]} == 0)); then
  exit 0
fi
echo "installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
