// Every input outside what an SNMPv1 message may be is refused with the status that names the fault;
// the two freedoms BER gives a sender (long-form lengths, sign-padded integers) are accepted.
#include <gtest/gtest.h>

#include <string>

#include "ber/codec.h"
#include "hex.h"

namespace {

using namespace ber;
using Bytes = std::vector<uint8_t>;

Bytes H(std::string_view hex) { return FromHex(hex); }

// A TLV with a minimal length around the concatenated parts.
Bytes T(uint8_t tag, std::initializer_list<Bytes> parts) {
  // The content length must be known before the header is written, so the parts are summed first
  // and copied afterwards.
  size_t n = 0;
  for (const Bytes& p : parts) n += p.size();
  // Up to 127 the length is one octet; from 128 on it is 82 and two octets, so 200 becomes 82 00
  // c8. Two octets hold at most 65535, which bounds the content these tests may build.
  Bytes out = n < 0x80 ? Bytes{tag, static_cast<uint8_t>(n)}
                       : Bytes{tag, 0x82, static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// These pieces are complete TLVs, so they can be put in any order or left out to build a faulty
// message while the lengths around them stay right.
const Bytes kVersion = H("020100");
const Bytes kCommunity = H("04067075626c6963");
const Bytes kId = H("020101");
// Stands wherever a zero integer is needed: error-status, error-index and specific-trap.
const Bytes kZero = H("020100");
const Bytes kName = H("06082b06010201010100");
const Bytes kNull = H("0500");

Bytes Msg(const Bytes& pdu) { return T(0x30, {kVersion, kCommunity, pdu}); }
// The tag 0xA2 is GetResponse. The list is passed in encoded, so a case can give it a wrong tag or
// leave it empty.
Bytes Response(const Bytes& list) { return T(0xA2, {kId, kZero, kZero, list}); }
// Nests name and value in a binding, a list, a PDU and a message, each length computed from what
// it holds, so a fault in name or value is the only one.
Bytes OneBinding(const Bytes& name, const Bytes& value) { return Msg(Response(T(0x30, {T(0x30, {name, value})}))); }
Bytes WithValue(const Bytes& value) { return OneBinding(kName, value); }
Bytes TrapPdu(const Bytes& generic) {
  return Msg(T(0xA4, {H("06072b060104016301"), H("40040a010203"), generic, kZero, H("430100"), T(0x30, {})}));
}

// The octet 0x2b is 1 * 40 + 3 and stands for two arcs, so the loop starts at 2. For n = 129 it
// writes 128 content octets, one per remaining arc after the first. n must be at least 2.
Bytes ManyArcs(size_t n) {
  Bytes oid{0x2b};
  for (size_t i = 2; i < n; ++i) oid.push_back(1);
  return T(0x06, {oid});
}

struct Case {
  const char* what;
  Bytes input;
  Status want;
};

// A decode must give the exact status, not just fail, so each input is built to have one fault
// that decides the result.
TEST(BerDecodeMalformed, EachRefusedWithItsStatus) {
  const Bytes good = WithValue(kNull);
  Bytes past = good;
  // The outer length goes from 0x26 to 0x27 while the input still ends after 38 content octets.
  // The truncated copy makes the same mismatch the other way, keeping the length and dropping the
  // last octet.
  past[1] += 1;
  Bytes truncated(good.begin(), good.end() - 1);

  // The arc limits are exact. 90 80 80 80 00 is 16 * 2^28 = 2^32, one above the largest arc. As a
  // first sub-identifier, 90 80 80 80 50 is 2^32 + 80; less the 80 that marks a first arc of 2,
  // that leaves 2^32, again one too many. The five-octet length is refused for its form, though
  // its value is only 0x1b.
  const Case cases[] = {
      {"empty input", {}, Status::Truncated},
      {"tag without length", H("30"), Status::Truncated},
      {"length past the input", past, Status::Truncated},
      {"input cut short", truncated, Status::Truncated},
      {"indefinite length", Cat({H("3080"), kVersion, kCommunity, Response(T(0x30, {})), H("0000")}),
       Status::IndefiniteLength},
      {"five length octets", Cat({H("308500000000"), H("1b")}), Status::OverlongLength},
      {"reserved length form", H("30ff"), Status::OverlongLength},
      {"long-form length octets missing", H("3082"), Status::Truncated},
      {"message not a sequence", Cat({H("31"), Bytes(good.begin() + 1, good.end())}), Status::WrongTag},
      {"garbage after the message", Cat({good, H("00")}), Status::TrailingBytes},
      {"garbage after the PDU", T(0x30, {kVersion, kCommunity, Response(T(0x30, {})), kNull}), Status::TrailingBytes},
      {"garbage after the bindings", Msg(T(0xA2, {kId, kZero, kZero, T(0x30, {}), kNull})), Status::TrailingBytes},
      {"garbage inside a binding", Msg(Response(T(0x30, {T(0x30, {kName, kNull, kNull})}))), Status::TrailingBytes},
      {"binding list not a sequence", Msg(Response(T(0x31, {}))), Status::WrongTag},
      {"binding without value", Msg(Response(T(0x30, {T(0x30, {kName})}))), Status::Truncated},
      {"name not an identifier", OneBinding(H("04012b"), kNull), Status::WrongTag},
      {"SNMPv2c version", T(0x30, {H("020101"), kCommunity, Response(T(0x30, {}))}), Status::BadVersion},
      {"community not a string", T(0x30, {kVersion, H("0500"), Response(T(0x30, {}))}), Status::WrongTag},
      {"GetBulkRequest", Msg(T(0xA5, {kId, kZero, kZero, T(0x30, {})})), Status::WrongTag},
      {"SNMPv2-Trap", Msg(T(0xA7, {kId, kZero, kZero, T(0x30, {})})), Status::WrongTag},
      {"missing PDU", T(0x30, {kVersion, kCommunity}), Status::Truncated},
      {"request-id of five octets", Msg(T(0xA2, {H("02050100000000"), kZero, kZero, T(0x30, {})})),
       Status::IntegerRange},
      {"integer without octets", WithValue(H("0200")), Status::IntegerRange},
      {"integer of 2^31", WithValue(H("02050080000000")), Status::IntegerRange},
      {"negative Counter", WithValue(H("4101ff")), Status::IntegerRange},
      {"Gauge of 2^32", WithValue(H("42050100000000")), Status::IntegerRange},
      {"TimeTicks without octets", WithValue(H("4300")), Status::IntegerRange},
      {"error-status 6", Msg(T(0xA2, {kId, H("020106"), kZero, T(0x30, {})})), Status::BadEnumeration},
      {"negative error-index", Msg(T(0xA2, {kId, kZero, H("0201ff"), T(0x30, {})})), Status::IntegerRange},
      {"generic-trap 7", TrapPdu(H("020107")), Status::BadEnumeration},
      {"trap agent-addr of 5 octets", Msg(T(0xA4, {H("06072b060104016301"), H("40050a01020304"), kZero, kZero,
                                                     H("430100"), T(0x30, {})})),
       Status::BadIpAddress},
      {"arc of 2^32", WithValue(H("06062b9080808000")), Status::ArcRange},
      {"first sub-identifier past 2.(2^32-1)", WithValue(H("06059080808050")), Status::ArcRange},
      {"129 arcs", OneBinding(ManyArcs(129), kNull), Status::TooManyArcs},
      {"empty identifier", WithValue(H("0600")), Status::BadOid},
      {"arc padded with 0x80", WithValue(H("06032b8001")), Status::BadOid},
      {"unterminated arc", WithValue(H("06022b81")), Status::BadOid},
      {"NULL with content", WithValue(H("050100")), Status::BadNull},
      {"IpAddress of 3 octets", WithValue(H("40037f0000")), Status::BadIpAddress},
      {"Counter64", WithValue(H("460101")), Status::WrongTag},
      {"noSuchObject exception", WithValue(H("8000")), Status::WrongTag},
      {"value length past its binding", Msg(Response(T(0x30, {Cat({H("300c"), kName, H("0401")})}))),
       Status::Truncated},
  };
  for (const Case& c : cases) {
    Message m;
    EXPECT_EQ(Decode(c.input, m), c.want) << c.what << ": " << ToHex(c.input);
    // A refused message must hold no bindings or arcs, even when the fault sits in a value behind
    // a well-formed name.
    EXPECT_TRUE(m.bindings.empty() && m.arcs.empty()) << c.what;
  }
}

TEST(BerDecodeMalformed, FreedomsOfTheSenderAreAccepted) {
  const Bytes plain = WithValue(kNull);
  // Drops the tag and the length, which is a single octet because the message is only 40 octets
  // long. The cases below put longer forms of the same length, 0x26, in front of this body: 81 26
  // and 84 00 00 00 26.
  const Bytes body(plain.begin() + 2, plain.end());
  const Case cases[] = {
      {"long-form length for a short sequence", Cat({H("3081"), Bytes{plain[1]}, body}), Status::Ok},
      {"four length octets", Cat({H("3084000000"), Bytes{plain[1]}, body}), Status::Ok},
      {"sign-padded integer", WithValue(H("020400000005")), Status::Ok},
      {"Counter of 2^32-1 with its zero octet", WithValue(H("410500ffffffff")), Status::Ok},
      {"128 arcs", OneBinding(ManyArcs(128), kNull), Status::Ok},
      {"arc 2.(2^32-1)", WithValue(H("0605908080804f")), Status::Ok},
      {"empty community and bindings", T(0x30, {kVersion, H("0400"), Response(T(0x30, {}))}), Status::Ok},
  };
  for (const Case& c : cases) {
    Message m;
    EXPECT_EQ(Decode(c.input, m), c.want) << c.what << ": " << ToHex(c.input);
  }
  // One message takes both decodes, so index 0 after the second must be the new binding, not one
  // left over from the first.
  Message m;
  ASSERT_EQ(Decode(WithValue(H("020400000005")), m), Status::Ok);
  EXPECT_EQ(m.bindings[0].value.integer, 5);
  ASSERT_EQ(Decode(WithValue(H("0605908080804f")), m), Status::Ok);
  auto arcs = m.Arcs(m.bindings[0].value.oid);
  // 90 80 80 80 4f is 2^32 + 79, and taking off 80 leaves 2^32 - 1, the largest arc that fits. One
  // more is refused in the test above.
  EXPECT_EQ(std::vector<uint32_t>(arcs.begin(), arcs.end()), (std::vector<uint32_t>{2, 0xFFFFFFFFu}));
}

}  // namespace
