#include "address_name.h"

#include "address_text.h"

namespace alertvoy {

std::optional<std::string> AddressName(const TypedAddress& address) { return AddressClassText(&address); }

}  // namespace alertvoy
