/*
 * Derives a 32-byte digest of an owner name from a random 16-byte salt; the same name and salt
 * give the same digest again, so a name can be checked by deriving and comparing.
 */
#include "owner_digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace btrieve {

namespace {
constexpr int kSaltSize = 16;
constexpr int kDigestSize = 32;
constexpr int kIterations = 20000;
}  // namespace

Bytes NewOwnerSalt() {
  Bytes salt(kSaltSize);
  // A failed draw leaves the salt empty rather than partly filled.
  if (RAND_bytes(salt.data(), kSaltSize) != 1) salt.clear();
  return salt;
}

Bytes OwnerDigest(const std::string& name, const Bytes& salt) {
  Bytes out(kDigestSize);
  PKCS5_PBKDF2_HMAC(name.data(), static_cast<int>(name.size()), salt.data(), static_cast<int>(salt.size()),
                    kIterations, EVP_sha256(), kDigestSize, out.data());
  return out;
}

bool SameDigest(const Bytes& a, const Bytes& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace btrieve
