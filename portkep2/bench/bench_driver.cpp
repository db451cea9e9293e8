// The transport program's side of scripts/bench-transport: a desktop session with PORTKEP2 and one
// client that talks to it with SRVM_ messages only.
//   portkep2_bench walk LOCAL_PORT AGENT_PORT COMMUNITY [SUBTREE]
//       walks the subtree (default .1.3) of the agent on 127.0.0.1, one get-next at a time, and stops
//       where `snmpwalk -v1` stops: at the end of the MIB or at the first name outside the subtree;
//       prints "objects N us T"
//   portkep2_bench traps LOCAL_PORT SECONDS
//       counts the traps that reach the client; prints "ready" once listening, then "traps N" when
//       they have stopped coming
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "ber/message.h"
#include "srvm.h"
#include "support/client.h"
#include "transport_settings.h"
#include "win_session.h"
#include "windows.h"

namespace {

using Clock = std::chrono::steady_clock;

bool StartProgram(const std::string& localPort, const std::string& remotePort) {
  WritePrivateProfileString(kSettingsSection, "LocalPort", localPort.c_str(), kSettingsFile);
  WritePrivateProfileString(kSettingsSection, "RemotePort", remotePort.c_str(), kSettingsFile);
  UINT r = WinExec(PORTKEP2_MODULE_FILE, SW_SHOWMINIMIZED);
  return r > 32;
}

// ".1.3.6" as numbers; empty when it is no dotted name.
std::vector<uint32_t> ParseOid(const std::string& text) {
  std::vector<uint32_t> oid;
  size_t at = text.starts_with('.') ? 1 : 0;
  while (at < text.size()) {
    size_t end = text.find('.', at);
    if (end == std::string::npos) end = text.size();
    const std::string arc = text.substr(at, end - at);
    if (arc.empty() || arc.size() > 10 || arc.find_first_not_of("0123456789") != std::string::npos) return {};
    unsigned long long value = std::strtoull(arc.c_str(), nullptr, 10);
    if (value > UINT32_MAX) return {};
    oid.push_back(static_cast<uint32_t>(value));
    at = end + 1;
  }
  return oid;
}

int Walk(win::Session& session, const std::string& localPort, const std::string& agentPort,
         const std::string& community, const std::vector<uint32_t>& subtree) {
  if (subtree.empty() || !StartProgram(localPort, agentPort)) return 1;
  session.RunUntilIdle();
  TestClient client;
  if (client.Register() != 1) return 1;
  std::vector<uint32_t> oid = subtree;
  long objects = 0;
  auto start = Clock::now();
  for (;;) {
    auto r = client.Ask(session, units::Request(ber::PduType::GetNextRequest, oid, 1, community), 3, 2000);
    units::Decoded d = units::Decode(TestClient::Message(r));
    if (!d.ok || d.errorStatus != 0 || d.bindings.size() != 1) break;  // noSuchName: the end of the MIB
    oid = d.bindings[0].first;
    if (oid.size() < subtree.size() || !std::equal(subtree.begin(), subtree.end(), oid.begin())) break;
    ++objects;
  }
  long us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
  std::printf("objects %ld us %ld\n", objects, us);
  client.Unregister();
  return 0;
}

int Traps(win::Session& session, const std::string& localPort, int seconds) {
  if (!StartProgram(localPort, "161")) return 1;
  session.RunUntilIdle();
  TestClient client;
  if (client.Register() != 1) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  size_t total = 0;
  auto quietSince = Clock::now();
  auto end = Clock::now() + std::chrono::seconds(seconds + 30);
  // Until traps have come and then nothing more for two seconds; only the count is kept.
  while (Clock::now() < end) {
    session.RunFor(50);
    size_t n = client.received.size();
    client.received.clear();
    if (n) {
      total += n;
      quietSince = Clock::now();
    } else if (total && Clock::now() - quietSince > std::chrono::seconds(2)) {
      break;
    }
  }
  std::printf("traps %zu\n", total);
  client.Unregister();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: portkep2_bench walk LOCAL_PORT AGENT_PORT COMMUNITY [SUBTREE] | traps LOCAL_PORT SECONDS\n");
    return 2;
  }
  win::SessionOptions options;
  options.clock = win::ClockMode::Real;
  win::Session session(options);
  std::string mode = argv[1];
  int rc = 2;
  if (mode == "walk" && (argc == 5 || argc == 6))
    rc = Walk(session, argv[2], argv[3], argv[4], ParseOid(argc == 6 ? argv[5] : ".1.3"));
  if (mode == "traps" && argc == 4) rc = Traps(session, argv[2], std::atoi(argv[3]));
  session.Shutdown(2000);
  return rc;
}
