// Decoding a GetResponse with 10 bindings (one interface row): our codec against net-snmp's own
// parser of the same bytes (snmp_comstr_parse for the message header, snmp_pdu_parse for the PDU).
#include <benchmark/benchmark.h>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <cstring>
#include <string>

#include "ber/codec.h"

namespace {

// Builds the input for both benchmarks, so they parse identical bytes. The names are
// 1.3.6.1.2.1.2.2.1.column.2, one row across ten columns.
std::vector<uint8_t> InterfaceRowResponse() {
  static const std::string community = "public", descr = "eth0", mac = "\x52\x54\x00\x12\x34\x56";
  ber::Message m;
  m.community = {reinterpret_cast<const uint8_t*>(community.data()), community.size()};
  m.pduType = ber::PduType::GetResponse;
  m.requestId = 0x1F2E3D4C;
  // The reference answered points into the bindings vector, which the next call may move, so each
  // value is filled in at once.
  auto bind = [&](uint32_t column, ber::Syntax syntax) -> ber::Value& {
    ber::VarBind b;
    b.name = m.AddOid(std::vector<uint32_t>{1, 3, 6, 1, 2, 1, 2, 2, 1, column, 2});
    b.value.syntax = syntax;
    m.bindings.push_back(b);
    return m.bindings.back().value;
  };
  bind(1, ber::Syntax::Integer).integer = 2;
  bind(2, ber::Syntax::OctetString).octets = {reinterpret_cast<const uint8_t*>(descr.data()), descr.size()};
  bind(3, ber::Syntax::Integer).integer = 6;
  bind(4, ber::Syntax::Integer).integer = 1500;
  bind(5, ber::Syntax::Gauge).number = 1000000000;
  bind(6, ber::Syntax::OctetString).octets = {reinterpret_cast<const uint8_t*>(mac.data()), mac.size()};
  bind(7, ber::Syntax::Integer).integer = 1;
  bind(8, ber::Syntax::Integer).integer = 1;
  bind(9, ber::Syntax::TimeTicks).number = 123456789;
  // Above 2,147,483,647 the top bit is set, so this counter takes five content octets, the first
  // of them zero.
  bind(10, ber::Syntax::Counter).number = 3987654321u;
  std::vector<uint8_t> out;
  if (ber::Encode(m, out) != ber::Status::Ok) abort();
  return out;
}

void BM_BerDecodeGetResponse10(benchmark::State& state) {
  const std::vector<uint8_t> bytes = InterfaceRowResponse();
  // One message serves all rounds: Decode clears it but keeps the capacity of its vectors, so
  // later rounds need not grow them.
  ber::Message m;
  for (auto _ : state) {
    if (ber::Decode(bytes, m) != ber::Status::Ok) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(m.bindings.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BerDecodeGetResponse10);

void BM_NetSnmpParseGetResponse10(benchmark::State& state) {
  std::vector<uint8_t> bytes = InterfaceRowResponse();
  for (auto _ : state) {
    u_char community[256];
    size_t communityLen = sizeof community;
    long version = 0;
    // The parser counts len down to what is left, so it starts from the full size in each round.
    size_t len = bytes.size();
    u_char* pduStart = snmp_comstr_parse(bytes.data(), &len, community, &communityLen, &version);
    netsnmp_pdu pdu;
    memset(&pdu, 0, sizeof pdu);
    pdu.version = SNMP_VERSION_1;
    if (!pduStart || snmp_pdu_parse(&pdu, pduStart, &len) != 0 || pdu.variables == nullptr)
      state.SkipWithError("net-snmp parse failed");
    benchmark::DoNotOptimize(pdu.variables);
    // Freed inside the loop, or each round would leak its variables; allocating and releasing them
    // is thus part of the measured time.
    snmp_free_varbind(pdu.variables);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NetSnmpParseGetResponse10);

}  // namespace
