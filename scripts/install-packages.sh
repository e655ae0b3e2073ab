#!/usr/bin/env bash
# Installs those packages of packages.txt that this machine lacks.
set -euo pipefail

missing=()
while read -r package; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
done < <(grep -vE '^\s*(#|$)' "$(dirname "$0")/packages.txt")
((${#missing[@]})) || exit 0

as_root=()
if ((EUID != 0)); then
    echo "Some packages are missing; sudo will be used to install them."
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
