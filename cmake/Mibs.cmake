# Where the MIB modules come from, set before any folder so that every folder sees them on the first
# configure: the base modules from the npm package net-snmp (fetched by scripts/setup into .deps/), the
# Net-SNMP ones from Debian's libsnmp-base.
set(TOLVEX_NETSNMP_MIBS ${PROJECT_SOURCE_DIR}/.deps/net-snmp/node_modules/net-snmp/lib/mibs
    CACHE PATH "lib/mibs of the npm package net-snmp")
set(TOLVEX_SYSTEM_MIBS /usr/share/snmp/mibs CACHE PATH "Net-SNMP's MIB modules (Debian's libsnmp-base)")
