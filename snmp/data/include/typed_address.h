// TypedAddress: the 68-byte name of the managed thing that an event, a stored trap, a variable or
// an agent window belongs to. It crosses plug-ins by value, inside the trap records and the variable
// protocol, so its bytes are its layout: the host address class that reads it, the value that class
// reads, and the connection object current when the address was taken.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <string>

#include "wintypes.h"

inline constexpr char kIpAddressClass[] = "IP Address";
inline constexpr char kObjectIdAddressClass[] = "OBJECT_ID Address";

#pragma pack(push, 1)
struct TypedAddress {
  char addressClass[32];  // NUL-terminated class name
  BYTE addressValue[32];  // IPv4: 4 bytes in packet order; object id: 32-bit id; the rest 0
  DWORD originId;         // 0 on the local node, else the connection object current at the time

  TypedAddress() { Clear(); }
  void Clear() { std::memset(this, 0, sizeof *this); }

  // Zeroes the record, copies the class name (at most 31 characters), writes `length` value bytes
  // (at most 32) at the start of the value field and sets the origin last.
  void Set(const char* className, const void* value, size_t length, DWORD origin);
  void SetIpAddress(const BYTE address[4], DWORD origin) { Set(kIpAddressClass, address, 4, origin); }
  void SetObjectId(DWORD objectId, DWORD origin);

  // The class name, never read past its field.
  std::string ClassName() const;
  bool IsClass(const char* className) const { return ClassName() == className; }
  // The 32-bit value at the start of the value field (an "OBJECT_ID Address"'s object id).
  DWORD ValueWord() const;

  // Equal exactly when all 68 bytes are.
  bool operator==(const TypedAddress& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};
#pragma pack(pop)

static_assert(std::endian::native == std::endian::little, "the record is little-endian in memory");
static_assert(sizeof(TypedAddress) == 68);
static_assert(offsetof(TypedAddress, addressValue) == 32);
static_assert(offsetof(TypedAddress, originId) == 64);
