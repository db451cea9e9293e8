// The universal and application tags the SNMPv1 grammar uses outside ObjectSyntax.
#pragma once

#include <cstdint>

namespace ber {

inline constexpr uint8_t kSequence = 0x30;
inline constexpr uint8_t kInteger = 0x02;
inline constexpr uint8_t kOctetString = 0x04;
inline constexpr uint8_t kObjectId = 0x06;
inline constexpr uint8_t kIpAddress = 0x40;
inline constexpr uint8_t kTimeTicks = 0x43;

}  // namespace ber
