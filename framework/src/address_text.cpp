#include "address_text.h"

#include <cstring>

#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvleaf.h"

std::optional<std::string> AddressClassText(const void* address) {
  const auto* bytes = static_cast<const char*>(address);
  const std::string className(bytes, strnlen(bytes, 32));
  const DWORD cls = className.empty() ? 0 : FindClass(className.c_str());
  if (!cls) return std::nullopt;
  // The class reads the whole record: it gets a copy, not the column inside the record buffer.
  BYTE copy[68];
  std::memcpy(copy, address, sizeof copy);
  auto* name = reinterpret_cast<char*>(
      GSend(0, cls, om::address_class::OM_ADDRESS_GET_NAME, reinterpret_cast<LPARAM>(copy)));
  if (IsNullObjectId(name)) return std::nullopt;
  const DWORD size = FarBlockSize(name);
  std::string text = size == 0xFFFFFFFFu ? std::string(name) : std::string(name, strnlen(name, size));
  GLOBALFREEPOINTER(name);
  if (text.empty()) return std::nullopt;
  return text;
}
