// SNMPv1 messages and request units as clients and agents make them, for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ber/message.h"
#include "comunit.h"
#include "wintypes.h"

namespace units {

using Bytes = std::vector<uint8_t>;

// A request of one binding (NULL value, or an octet string for a set) with the given request-id.
Bytes Request(ber::PduType type, const std::vector<uint32_t>& oid, int32_t requestId = 7,
              const std::string& community = "public", const std::string& setValue = "");
// A GetResponse to requestId with one octet-string binding.
Bytes Response(int32_t requestId, const std::string& value = "answer");
// A v1 trap with the given time-stamp.
Bytes Trap(uint32_t timeStamp, const std::string& community = "public");

struct RequestSpec {
  WORD cookie = 0x1234;
  HWND replyWindow = 0;
  DWORD requesterId = 0x00C0FFEE;
  DWORD userValue = 0x11223344;
  DWORD timeout = 1000;
  BYTE tries = 3;
  DWORD flags = 0;
  Bytes to = {127, 0, 0, 1};
  Bytes from = {};
  Bytes message;
};
Bytes Unit(const RequestSpec& spec);

// The decoded fields the tests look at.
struct Decoded {
  bool ok = false;
  ber::PduType type = ber::PduType::GetRequest;
  int32_t requestId = 0;
  int32_t errorStatus = 0;
  std::vector<std::pair<std::vector<uint32_t>, std::string>> bindings;  // value as text
};
Decoded Decode(const Bytes& message);

// ".1.3.6.1" and back.
std::string OidText(const std::vector<uint32_t>& oid);
std::vector<uint32_t> Oid(const std::string& text);

}  // namespace units
