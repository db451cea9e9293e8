// Messages of every PDU and syntax survive encode and decode unchanged, across the edges of each
// integer type, length form and arc size; encoder refusals leave nothing half-written.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ber/codec.h"
#include "hex.h"

namespace {

using namespace ber;

// A random message whose octet strings live in `store`.
Message RandomMessage(std::mt19937& rng, std::vector<std::string>& store) {
  // Gives 0 to n - 1, so n must not be zero.
  auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
  // Values around the points where an integer gains an octet or sets its sign bit: 127 fits one
  // octet, 128 needs 00 80.
  const uint32_t edges[] = {0, 1, 127, 128, 255, 256, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
  // Half the numbers come from the edges, which plain random 32-bit values would hardly ever hit.
  auto number = [&] { return pick(2) ? edges[pick(std::size(edges))] : static_cast<uint32_t>(rng()); };
  auto oid = [&](Message& m) {
    std::vector<uint32_t> a{pick(3), 0};
    // Under 0 and 1 the second arc must stay below 40. Under 2 the two are encoded as 80 plus the
    // second arc; the modulus keeps that at most 4294967294, within 32 bits.
    a[1] = a[0] < 2 ? pick(40) : number() % (0xFFFFFFFFu - 80);
    // A quarter of the identifiers have the full kMaxArcs, the others 2 to 21 arcs.
    size_t n = pick(4) == 0 ? kMaxArcs : 2 + pick(20);
    while (a.size() < n) a.push_back(number());
    return m.AddOid(a);
  };
  auto octets = [&](size_t maxLen) {
    std::string s(pick(static_cast<uint32_t>(maxLen)), '\0');
    for (char& c : s) c = static_cast<char>(rng());
    store.push_back(std::move(s));
    // The view points into the string held by store. If store grew and moved its strings, short
    // ones would change address and the view would dangle, so the caller must reserve room first.
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(store.back().data()), store.back().size());
  };

  Message m;
  m.community = octets(40);
  const PduType types[] = {PduType::GetRequest, PduType::GetNextRequest, PduType::GetResponse, PduType::SetRequest,
                           PduType::Trap};
  m.pduType = types[pick(5)];
  if (m.pduType == PduType::Trap) {
    m.enterprise = oid(m);
    store.push_back(std::string("\x0a\x01\x02\x03", 4));
    m.agentAddress = {reinterpret_cast<const uint8_t*>(store.back().data()), 4};
    m.genericTrap = static_cast<int32_t>(pick(7));
    m.specificTrap = static_cast<int32_t>(number());
    m.timeStamp = number();
  } else {
    m.requestId = static_cast<int32_t>(number());
    m.errorStatus = static_cast<int32_t>(pick(6));
    // The mask clears the sign bit, because a negative error-index is refused.
    m.errorIndex = static_cast<int32_t>(number() & 0x7FFFFFFF);
  }
  const Syntax syntaxes[] = {Syntax::Integer, Syntax::OctetString, Syntax::Null, Syntax::ObjectIdentifier,
                             Syntax::IpAddress, Syntax::Counter, Syntax::Gauge, Syntax::TimeTicks, Syntax::Opaque};
  for (uint32_t i = 0, n = pick(12); i < n; ++i) {
    VarBind b;
    b.name = oid(m);
    b.value.syntax = syntaxes[pick(std::size(syntaxes))];
    switch (b.value.syntax) {
      case Syntax::Integer: b.value.integer = static_cast<int32_t>(number()); break;
      case Syntax::OctetString:
      // One length in three may reach 399, so the values and the sequences around them cross from
      // short to long length forms.
      case Syntax::Opaque: b.value.octets = octets(pick(3) ? 20 : 400); break;
      case Syntax::ObjectIdentifier: b.value.oid = oid(m); break;
      case Syntax::IpAddress: b.value.octets = octets(1).size() ? octets(1) : m.agentAddress; break;
      case Syntax::Counter:
      case Syntax::Gauge:
      case Syntax::TimeTicks: b.value.number = number(); break;
      case Syntax::Null: break;
    }
    if (b.value.syntax == Syntax::IpAddress) {
      // The explicit size 4 is needed: the literal has zero octets, and without it the string
      // would end after 0x7f.
      store.push_back(std::string("\x7f\x00\x00\x01", 4));
      b.value.octets = {reinterpret_cast<const uint8_t*>(store.back().data()), 4};
    }
    m.bindings.push_back(b);
  }
  return m;
}

TEST(BerRoundTrip, RandomMessagesReencodeToTheSameBytes) {
  // The fixed seed makes every run use the same 2000 messages, so a failure can be repeated.
  std::mt19937 rng(7);
  // Reused for all rounds, so anything a decode left from the previous message would show up in
  // the comparisons.
  Message decoded;
  for (int i = 0; i < 2000; ++i) {
    std::vector<std::string> store;
    // A message stores at most 24 strings: community, agent address and two for each of up to 11
    // bindings. The vector thus never reallocates under the views.
    store.reserve(64);
    Message m = RandomMessage(rng, store);
    std::vector<uint8_t> first, second;
    ASSERT_EQ(Encode(m, first), Status::Ok);
    ASSERT_EQ(Decode(first, decoded), Status::Ok) << ToHex(first);
    ASSERT_EQ(decoded.pduType, m.pduType);
    ASSERT_EQ(decoded.bindings.size(), m.bindings.size());
    for (size_t k = 0; k < m.bindings.size(); ++k) {
      auto a = m.Arcs(m.bindings[k].name), b = decoded.Arcs(decoded.bindings[k].name);
      ASSERT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
      ASSERT_EQ(m.bindings[k].value.syntax, decoded.bindings[k].value.syntax);
    }
    // Encoding the decoded message again covers the fields not compared one by one; a changed
    // value or header field would change the bytes.
    ASSERT_EQ(Encode(decoded, second), Status::Ok);
    ASSERT_EQ(first, second);
  }
}

TEST(BerRoundTrip, ReplaceRequestIdKeepsEverythingElse) {
  std::vector<uint8_t> in = FromHex("302902010004067075626c6963a01c02043e617605020100020100300e300c06082b060102010101000500");
  std::vector<uint8_t> out;
  ASSERT_EQ(ReplaceRequestId(in, 7, out), Status::Ok);
  // The id shrinks from four octets to one, so the PDU length drops from 1c to 19 and the message
  // length from 29 to 26, while all other octets stay as they were.
  EXPECT_EQ(ToHex(out), "302602010004067075626c6963a019020107020100020100300e300c06082b060102010101000500");
  Message trap;
  // 30 00 is already a complete empty sequence, so the two octets after it are what gets reported.
  ASSERT_EQ(ReplaceRequestId(FromHex("30000000"), 7, out), Status::TrailingBytes);
}

TEST(BerEncode, RefusesWhatTheMessageCannotCarry) {
  struct Case {
    const char* what;
    // A plain function pointer takes only lambdas without captures, which is why the three octets
    // used by one case are static.
    void (*spoil)(Message&);
    Status want;
  };
  static const uint8_t three[3] = {1, 2, 3};
  // Second arc 40 under arc 1 would encode as 1 * 40 + 40 = 80, the same octet as 2.0, so it could
  // not be read back. The trap case sets an enterprise so that the missing agent address is the
  // fault found.
  const Case cases[] = {
      {"name of one arc", [](Message& m) { m.bindings[0].name = m.AddOid(std::vector<uint32_t>{1}); }, Status::BadValue},
      {"name starting with arc 3", [](Message& m) { m.bindings[0].name = m.AddOid(std::vector<uint32_t>{3, 1}); },
       Status::BadValue},
      {"second arc 40 under arc 1", [](Message& m) { m.bindings[0].name = m.AddOid(std::vector<uint32_t>{1, 40}); },
       Status::BadValue},
      {"name of 129 arcs",
       [](Message& m) { m.bindings[0].name = m.AddOid(std::vector<uint32_t>(129, 1)); }, Status::BadValue},
      {"IpAddress of 3 octets",
       [](Message& m) {
         m.bindings[0].value.syntax = Syntax::IpAddress;
         m.bindings[0].value.octets = {three, 3};
       },
       Status::BadValue},
      {"unknown syntax", [](Message& m) { m.bindings[0].value.syntax = static_cast<Syntax>(0x46); }, Status::BadValue},
      {"error-status 6", [](Message& m) { m.errorStatus = 6; }, Status::BadEnumeration},
      {"PDU GetBulk", [](Message& m) { m.pduType = static_cast<PduType>(0xA5); }, Status::WrongTag},
      {"version 1", [](Message& m) { m.version = 1; }, Status::BadVersion},
      {"trap without agent address", [](Message& m) { m.pduType = PduType::Trap; m.enterprise = m.bindings[0].name; },
       Status::BadIpAddress},
  };
  for (const Case& c : cases) {
    Message m;
    VarBind b;
    b.name = m.AddOid(std::vector<uint32_t>{1, 3, 6, 1});
    m.bindings.push_back(b);
    c.spoil(m);
    // Starts with two octets so that the check for an empty buffer proves a refused Encode clears
    // it, and does not pass just because nothing was written.
    std::vector<uint8_t> out{1, 2};
    EXPECT_EQ(Encode(m, out), c.want) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
  }
}

}  // namespace
