// One datagram between the request engine and a transport: to send, or as received.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "wintypes.h"

// Called by a transport after each send with the packet's tag and a status (0 sent, 258 destination not
// an IPv4 address, 262 not sent, 264 wrong transport type, 266 no such transport).
using PacketCompletion = std::function<void(WORD tag, WORD status)>;

struct Packet {
  WORD transportType = 0;  // the transport it goes to, or came from
  WORD tag = 0;            // the low 16 bits of the request id; 0 in a received packet
  WORD port = 0;           // host order: the remote port of a send, the local port of a received packet
  PacketCompletion completion;  // none for received packets
  std::vector<uint8_t> fromAddress;
  std::vector<uint8_t> toAddress;  // destination of a send, arrival address of a received packet
  std::vector<uint8_t> data;
};

inline constexpr WORD PACKET_SENT = 0;
inline constexpr WORD PACKET_BAD_ADDRESS = 258;
inline constexpr WORD PACKET_NOT_SENT = 262;
inline constexpr WORD PACKET_WRONG_TYPE = 264;
inline constexpr WORD PACKET_NO_TRANSPORT = 266;
