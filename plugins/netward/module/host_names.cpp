/*
 * Turns host names into addresses and back, reading the table setting afresh for each lookup that
 * uses it and passing "*" on as a null path. A failed name lookup warns and yields 0; the reverse
 * lookup shows no message of its own and returns TRUE.
 */
#include "host_names.h"

#include <cstring>
#include <string>

#include "hosts_lookup.h"
#include "ini_access.h"
#include "message_boxes.h"
#include "module_state.h"
#include "netward_texts.h"

namespace {

std::string HostsTable() {
  char path[129] = "";
  ReadIniString("UDP", "hostsTable", "*", path, sizeof path);
  return path;
}

}  // namespace

DWORD LookUpHostAddress(LPCSTR name) {
  const std::string table = HostsTable();
  BYTE address[4] = {};
  if (name && HostNameToAddress(name, address, table == "*" ? nullptr : table.c_str())) {
    DWORD value = 0;
    std::memcpy(&value, address, 4);
    if (value) return value;
  }
  const bool noTable = table == "*";
  netward::ShowWarning(0, noTable ? text::kUnknownHostNoTable : text::kUnknownHost, text::kHostCaption,
                       noTable ? help::kUnknownHostNoTable : help::kUnknownHost);
  return 0;
}

BOOL LookUpHostName(DWORD address, LPSTR text, BOOL useHostsTable) {
  BYTE bytes[4];
  std::memcpy(bytes, &address, 4);
  const std::string table = useHostsTable ? HostsTable() : std::string("*");
  AddressToHostName(bytes, text, 128, table == "*" ? nullptr : table.c_str(), useHostsTable && table != "*");
  return TRUE;
}
