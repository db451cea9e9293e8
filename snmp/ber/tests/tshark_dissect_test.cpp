// Wireshark's SNMP dissector reads our encodings (written to a capture file) without complaint.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "ber/codec.h"
#include "peers/peers.h"

namespace {

using namespace ber;
using namespace std::chrono_literals;

// Network order, high byte first: 1161 is 0x0489 and is appended as 04 89.
void Put16(std::vector<uint8_t>& b, uint16_t v) { b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)}); }

// A raw-IPv4 capture (link type 228) of UDP datagrams from 127.0.0.1:1161 to 127.0.0.1:port.
void WriteCapture(const std::string& path, const std::vector<std::pair<uint16_t, std::vector<uint8_t>>>& datagrams) {
  std::ofstream f(path, std::ios::binary);
  // Both helpers write the integer as the host stores it. That is valid for a capture file,
  // because a reader learns the byte order from how the magic number appears.
  auto le32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto le16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  // The file header: magic number, format version 2.4, time zone offset and timestamp accuracy,
  // both zero, the longest packet kept, and the link type.
  le32(0xa1b2c3d4);
  le16(2);
  le16(4);
  le32(0);
  le32(0);
  le32(65535);
  le32(228);
  uint32_t second = 1;
  for (const auto& [port, payload] : datagrams) {
    std::vector<uint8_t> ip = {0x45, 0};
    // The total length counts 20 bytes of IP header, 8 of UDP header and the payload.
    Put16(ip, static_cast<uint16_t>(28 + payload.size()));
    // Don't-fragment flag, time to live 64, protocol 17 for UDP, a zero checksum, then both
    // addresses. The checksum has to be zero while the header is summed.
    ip.insert(ip.end(), {0, 0, 0x40, 0, 64, 17, 0, 0, 127, 0, 0, 1, 127, 0, 0, 1});
    uint32_t sum = 0;
    // Adds the header as ten 16-bit words, folds the carries back in and stores the complement.
    // For a 100-byte payload the sum is 0x1C393, which folds to 0xC394, so the checksum is 0x3C6B.
    for (size_t i = 0; i < 20; i += 2) sum += ip[i] << 8 | ip[i + 1];
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    ip[10] = static_cast<uint8_t>(~sum >> 8);
    ip[11] = static_cast<uint8_t>(~sum);
    Put16(ip, 1161);
    Put16(ip, port);
    // The UDP length includes the 8 bytes of its own header.
    Put16(ip, static_cast<uint16_t>(8 + payload.size()));
    Put16(ip, 0);  // no UDP checksum
    ip.insert(ip.end(), payload.begin(), payload.end());
    // The record header: seconds, microseconds, bytes stored and bytes on the wire. The two
    // lengths are equal because nothing is cut off.
    le32(second++);
    le32(0);
    le32(static_cast<uint32_t>(ip.size()));
    le32(static_cast<uint32_t>(ip.size()));
    f.write(reinterpret_cast<const char*>(ip.data()), static_cast<std::streamsize>(ip.size()));
  }
}

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// A file that is empty or cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& path) {
  std::stringstream s;
  s << std::ifstream(path).rdbuf();
  return s.str();
}

TEST(TsharkDissect, OurEncodingsDissectCleanly) {
  if (!peers::Installed("tshark")) GTEST_SKIP() << "tshark is not installed";
  // The messages borrow these bytes, so they are declared ahead of them and outlive every Encode.
  const std::string community = "tolvex", text = "Tolvex \xe9 rack";
  const uint8_t ip[4] = {10, 1, 2, 3};
  std::vector<std::pair<uint16_t, std::vector<uint8_t>>> datagrams;
  auto add = [&](uint16_t port, const Message& m) {
    std::vector<uint8_t> out;
    ASSERT_EQ(Encode(m, out), Status::Ok);
    datagrams.emplace_back(port, out);
  };
  // The reference points into m.bindings and the next push_back may invalidate it, so each caller
  // sets the value in the same statement.
  auto bind = [](Message& m, std::vector<uint32_t> name, Syntax syntax) -> Value& {
    VarBind b;
    b.name = m.AddOid(name);
    b.value.syntax = syntax;
    m.bindings.push_back(b);
    return m.bindings.back().value;
  };

  // pduType stays at its default, which the check below expects to show as 0, a get-request.
  Message get;
  get.community = Bytes(community);
  get.requestId = 77;
  bind(get, {1, 3, 6, 1, 2, 1, 1, 1, 0}, Syntax::Null);
  // The largest 32-bit arc, which takes five base-128 bytes: 8F FF FF FF 7F.
  bind(get, {1, 3, 6, 1, 4, 1, 4294967295u, 0}, Syntax::Null);
  add(161, get);

  Message response;
  response.community = Bytes(community);
  response.pduType = PduType::GetResponse;
  // A negative id checks the sign: -2 is the single content byte FE.
  response.requestId = -2;
  bind(response, {1, 3, 6, 1, 2, 1, 1, 6, 0}, Syntax::OctetString).octets = Bytes(text);
  // With its top bit set, this value needs a leading zero byte, 00 FF FF FF FF, or it would read
  // as negative. The Counter below needs one as well.
  bind(response, {1, 3, 6, 1, 2, 1, 1, 3, 0}, Syntax::TimeTicks).number = 4294967295u;
  bind(response, {1, 3, 6, 1, 2, 1, 2, 2, 1, 10, 1}, Syntax::Counter).number = 2147483648u;
  bind(response, {1, 3, 6, 1, 2, 1, 2, 2, 1, 5, 1}, Syntax::Gauge).number = 0;
  bind(response, {1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 1}, Syntax::Integer).integer = INT32_MIN;
  bind(response, {1, 3, 6, 1, 2, 1, 4, 20, 1, 1, 10, 1, 2, 3}, Syntax::IpAddress).octets = {ip, 4};
  // The right-hand side is evaluated first, so the value's arcs enter the message before the
  // name's. BER joins the first two arcs into one number: 2 * 40 + 999 = 1079, which is 88 37 in
  // base 128.
  bind(response, {1, 3, 6, 1, 2, 1, 1, 2, 0}, Syntax::ObjectIdentifier).oid =
      response.AddOid(std::vector<uint32_t>{2, 999, 3});
  bind(response, {1, 3, 6, 1, 4, 1, 99, 1}, Syntax::Opaque).octets = Bytes(text);
  add(162, response);

  Message trap;
  trap.community = Bytes(community);
  trap.pduType = PduType::Trap;
  trap.enterprise = trap.AddOid(std::vector<uint32_t>{1, 3, 6, 1, 4, 1, 8072, 2, 3});
  trap.agentAddress = {ip, 4};
  trap.genericTrap = 6;
  trap.specificTrap = 1;
  trap.timeStamp = 100;
  bind(trap, {1, 3, 6, 1, 2, 1, 2, 2, 1, 1, 1}, Syntax::Integer).integer = 1;
  add(162, trap);

  // A writable array, because mkdtemp replaces the X characters in place.
  char dir[] = "/tmp/tolvex-tshark-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string capture = std::string(dir) + "/ours.pcap", out = std::string(dir) + "/out.txt";
  WriteCapture(capture, datagrams);

  // Packets that the dissector found malformed or flagged with an error.
  std::vector<std::string> argv = {"tshark", "-n", "-r", capture, "-d", "udp.port==161,snmp", "-d", "udp.port==162,snmp",
                                   "-T", "fields", "-e", "frame.number", "-e", "snmp.data", "-e", "_ws.malformed",
                                   "-e", "_ws.expert.severity", "-e", "snmp.name"};
  ASSERT_EQ(peers::Run(argv, 60s, out), 0) << Slurp(out);
  const std::string fields = Slurp(out);
  EXPECT_EQ(fields.find("Malformed"), std::string::npos) << fields;
  std::istringstream lines(fields);
  std::string line;
  int frames = 0;
  const char* pdus[] = {"0", "2", "4"};  // get-request, get-response, trap
  const char* firstNames[] = {"1.3.6.1.2.1.1.1.0,1.3.6.1.4.1.4294967295.0", "1.3.6.1.2.1.1.6.0,",
                              "1.3.6.1.2.1.2.2.1.1.1"};
  const size_t bindings[] = {get.bindings.size(), response.bindings.size(), trap.bindings.size()};
  while (std::getline(lines, line)) {
    // Packet lines start with the frame number; anything else in the output is passed over.
    if (line.empty() || !isdigit(static_cast<unsigned char>(line[0]))) continue;
    std::vector<std::string> cols;
    std::istringstream cells(line);
    for (std::string c; std::getline(cells, c, '\t');) cols.push_back(c);
    // getline yields no cell for an empty last column: "1\t0\t\t\t" splits into four cells, not
    // five. The resize makes cols[4] exist regardless.
    cols.resize(5);
    SCOPED_TRACE(line);
    // Fatal, because frames indexes the three-element arrays below.
    ASSERT_LT(frames, 3);
    EXPECT_EQ(cols[1], pdus[frames]);  // empty when the dissector gave up and showed raw data
    // rfind with position 0 tests for a prefix.
    EXPECT_EQ(cols[4].rfind(firstNames[frames], 0), 0u);
    // tshark joins repeated fields with commas, so the names number one more than the commas.
    EXPECT_EQ(static_cast<size_t>(std::count(cols[4].begin(), cols[4].end(), ',')) + 1, bindings[frames]);
    EXPECT_EQ(cols[2], "");  // not malformed
    EXPECT_EQ(cols[3].find("8388608"), std::string::npos);  // no expert error (PI_ERROR)
    ++frames;
  }
  // Catches packets that gave no line at all, which the checks inside the loop would never see.
  EXPECT_EQ(frames, 3) << fields;
  // With an error_code, a failed cleanup does not throw and so cannot fail the test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
