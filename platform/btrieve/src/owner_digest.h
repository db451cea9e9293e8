// Owner names are kept as a salted, stretched digest (PBKDF2-HMAC-SHA256), never as the name itself.
#pragma once

#include <string>

#include "bytes.h"

namespace btrieve {

// Empty when the system has no randomness to give.
Bytes NewOwnerSalt();
Bytes OwnerDigest(const std::string& name, const Bytes& salt);
bool SameDigest(const Bytes& a, const Bytes& b);

}  // namespace btrieve
