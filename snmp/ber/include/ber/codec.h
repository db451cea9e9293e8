// Encoding and decoding of SNMPv1 messages in ASN.1 BER.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ber/message.h"
#include "ber/status.h"

namespace ber {

// Decodes one whole message; the input must hold exactly one message and nothing after it.
// On failure the message is left cleared. Never reads outside the input, and grows the
// message's vectors only in proportion to the input.
Status Decode(std::span<const uint8_t> input, Message& message);

// Encodes the message with minimal lengths and integers, replacing the contents of out.
Status Encode(const Message& message, std::vector<uint8_t>& out);

// Re-encodes a message with another request-id (the transport's own numbering).
Status ReplaceRequestId(std::span<const uint8_t> input, int32_t requestId, std::vector<uint8_t>& out);

}  // namespace ber
