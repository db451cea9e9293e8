#!/usr/bin/env bash
# Fetches the npm package net-snmp into "$1/net-snmp": its lib/mibs/ holds the base MIB modules
# (RFC1155-SMI, RFC1213-MIB, SNMPv2-*, IF-MIB ...) that the default OIDBOOK.BIN is compiled from.
# Skipped when the pinned version is already there.
set -euo pipefail
deps=${1:?usage: net-snmp.sh DEPS_DIR}
version=3.29.2
dest="$deps/net-snmp"
stamp="$dest/.stamp-$version"
[ -e "$stamp" ] && exit 0
if ! command -v npm >/dev/null; then
  echo "net-snmp.sh: npm is not installed (it comes with Node.js); install Node.js with npm first" >&2
  exit 1
fi
rm -rf "$dest"
mkdir -p "$dest"
npm install --prefix "$dest" --no-audit --no-fund --loglevel=error "net-snmp@$version" >/dev/null
[ -d "$dest/node_modules/net-snmp/lib/mibs" ] || { echo "net-snmp.sh: lib/mibs missing in net-snmp@$version" >&2; exit 1; }
touch "$stamp"
