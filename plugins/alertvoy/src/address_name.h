// The name that the host address class of an event's address gives it.
#pragma once

#include <optional>
#include <string>

#include "typed_address.h"

namespace alertvoy {

// OM_ADDRESS_GET_NAME of the class the address names, sent without a sender; nothing when there is
// no such class or it gives no name.
std::optional<std::string> AddressName(const TypedAddress& address);

}  // namespace alertvoy
