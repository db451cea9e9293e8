#include "typed_address.h"

#include <algorithm>

void TypedAddress::Set(const char* className, const void* value, size_t length, DWORD origin) {
  Clear();
  if (className) std::memcpy(addressClass, className, std::min(std::strlen(className), sizeof addressClass - 1));
  if (value) std::memcpy(addressValue, value, std::min(length, sizeof addressValue));
  originId = origin;
}

void TypedAddress::SetObjectId(DWORD objectId, DWORD origin) {
  BYTE bytes[4];
  std::memcpy(bytes, &objectId, sizeof bytes);
  Set(kObjectIdAddressClass, bytes, sizeof bytes, origin);
}

std::string TypedAddress::ClassName() const {
  return std::string(addressClass, strnlen(addressClass, sizeof addressClass));
}

DWORD TypedAddress::ValueWord() const {
  DWORD word;
  std::memcpy(&word, addressValue, sizeof word);
  return word;
}
