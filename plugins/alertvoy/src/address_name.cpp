#include "address_name.h"

#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvleaf.h"

namespace alertvoy {

std::optional<std::string> AddressName(const TypedAddress& address) {
  const DWORD cls = FindClass(address.ClassName().c_str());
  if (!cls) return std::nullopt;
  auto* name = reinterpret_cast<char*>(
      GSend(0, cls, om::address_class::OM_ADDRESS_GET_NAME, reinterpret_cast<LPARAM>(&address)));
  if (IsNullObjectId(name)) return std::nullopt;
  // A FARPOOL string is read within its block.
  const DWORD size = FarBlockSize(name);
  std::string text = size == 0xFFFFFFFFu ? std::string(name) : std::string(name, strnlen(name, size));
  GLOBALFREEPOINTER(name);
  return text;
}

}  // namespace alertvoy
