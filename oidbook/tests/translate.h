// STRING2OID and OID2STRING with standard containers, for tests.
#pragma once
#include <string>
#include <vector>

#include "oidbook.h"

namespace oidbook_test {

// The arcs of a text (STRING2OID works on a copy, since it cuts the caller's text); empty on failure.
inline std::vector<DWORD> StringToOid(const std::string& text, WORD max = 256) {
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back(0);
  std::vector<DWORD> arcs(max);
  arcs.resize(STRING2OID(copy.data(), arcs.data(), max));
  return arcs;
}

inline std::string OidToString(const std::vector<DWORD>& arcs) {
  char text[512];
  OID2STRING(arcs.data(), static_cast<WORD>(arcs.size()), text, sizeof text);
  return text;
}

}  // namespace oidbook_test
