# The default compiled MIB, build/oidbook/OIDBOOK.BIN: MIB-II, SNMPv2-MIB, IF-MIB, the generic traps
# and Net-SNMP's own modules, so that a Linux agent's objects have names. The base modules come
# from the npm package net-snmp (fetched by scripts/setup into .deps/), the Net-SNMP ones from
# Debian's libsnmp-base (cmake/Mibs.cmake says where).

# Imported only; then the modules named on the compiler's command line, in order of precedence.
set(npm_base RFC1155-SMI RFC-1212 SNMPv2-SMI SNMPv2-TC SNMPv2-CONF IANAifType-MIB)
set(system_base NET-SNMP-EXAMPLES-MIB)
set(npm_named RFC1213-MIB RFC-1215 SNMPv2-MIB IF-MIB)
set(system_named UCD-SNMP-MIB NET-SNMP-MIB NET-SNMP-TC NET-SNMP-AGENT-MIB NET-SNMP-EXTEND-MIB
    NET-SNMP-PASS-MIB NET-SNMP-VACM-MIB)

if(NOT IS_DIRECTORY ${TOLVEX_NETSNMP_MIBS})
  message(FATAL_ERROR "The MIB modules of the npm package net-snmp are missing (${TOLVEX_NETSNMP_MIBS}): "
                      "run scripts/setup, which fetches them into .deps/")
endif()
if(NOT IS_DIRECTORY ${TOLVEX_SYSTEM_MIBS})
  message(FATAL_ERROR "Net-SNMP's MIB modules are missing (${TOLVEX_SYSTEM_MIBS}): run scripts/setup "
                      "(Debian package libsnmp-base)")
endif()

# One folder holding exactly the files of the book, for the compiler and for snmptranslate alike.
set(OIDBOOK_MIB_DIR ${CMAKE_CURRENT_BINARY_DIR}/mibs)
file(MAKE_DIRECTORY ${OIDBOOK_MIB_DIR})
set(named_files)
foreach(m IN LISTS npm_base system_base npm_named system_named)
  if(m IN_LIST system_named OR m IN_LIST system_base)
    set(src ${TOLVEX_SYSTEM_MIBS}/${m}.txt)
  else()
    set(src ${TOLVEX_NETSNMP_MIBS}/${m}.mib)
  endif()
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "MIB module ${m} is missing (${src}): run scripts/setup")
  endif()
  get_filename_component(name ${src} NAME)
  file(CREATE_LINK ${src} ${OIDBOOK_MIB_DIR}/${name} SYMBOLIC)
  if(NOT m IN_LIST npm_base AND NOT m IN_LIST system_base)
    list(APPEND named_files ${OIDBOOK_MIB_DIR}/${name})
  endif()
endforeach()

set(OIDBOOK_DEFAULT_BOOK ${CMAKE_CURRENT_BINARY_DIR}/OIDBOOK.BIN)
set(OIDBOOK_DEFAULT_MODULES ${npm_named} ${system_named})
add_custom_command(
  OUTPUT ${OIDBOOK_DEFAULT_BOOK} ${OIDBOOK_DEFAULT_BOOK}.log
  COMMAND mibc -o ${OIDBOOK_DEFAULT_BOOK} ${named_files} 2> ${OIDBOOK_DEFAULT_BOOK}.log
  DEPENDS mibc ${named_files}
  COMMENT "Compiling the default OIDBOOK.BIN (diagnostics in OIDBOOK.BIN.log)"
  VERBATIM)
add_custom_target(oidbook_default_book ALL DEPENDS ${OIDBOOK_DEFAULT_BOOK})

# Net-SNMP's snmptranslate is the peer the book's names are checked and timed against, with
# snmptranslate's -m list of the same modules.
find_program(SNMPTRANSLATE snmptranslate)
if(NOT SNMPTRANSLATE)
  set(SNMPTRANSLATE /usr/bin/snmptranslate)
endif()
string(REPLACE ";" ":" OIDBOOK_DEFAULT_MODULE_LIST "${OIDBOOK_DEFAULT_MODULES}")
