// The text an address class gives one of its typed addresses.
#pragma once

#include <optional>
#include <string>

#include "windows.h"

// `address` holds a whole typed address (class name, value, origin: 68 bytes). The class named by
// its first 32 bytes is asked for the address's name (OM_ADDRESS_GET_NAME, sent without a sender);
// nullopt when there is no such class or it gives no name.
std::optional<std::string> AddressClassText(const void* address);
