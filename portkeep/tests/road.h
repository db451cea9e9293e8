// The whole road in one desktop session: a snmpd of its own, the real transport program PORTKEP2,
// the PORTKEEP plug-in registered with the host's broker, and client objects that ask the agent
// through the "SNMP Server" object. Shared by the end-to-end test and the walk benchmark.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "peers/peers.h"
#include "snmp_req.h"
#include "test_client.h"
#include "win_session.h"

class Road {
 public:
  // Empty error: everything runs. community is the agent's; book names the compiled MIB.
  Road(const std::string& community, const std::string& book);
  ~Road();
  Road(const Road&) = delete;
  Road& operator=(const Road&) = delete;

  const std::string& Error() const { return error_; }
  win::Session& Session() { return *session_; }
  DWORD Server() const;
  uint16_t AgentPort() const { return agent_->Port(); }
  uint16_t TrapPort() const { return trapPort_; }
  const std::filesystem::path& Dir() const { return dir_; }

  // One request of the [SNMP] settings to the agent through the server, and what came back
  // (null when nothing did within a few seconds or the request could not be made).
  const Received* Ask(TestClient& c, WORD pduType, const std::vector<DWORD>& name);
  // Runs the session and the broker until c has more than `before` messages; false on time-out.
  bool WaitFor(TestClient& c, size_t before);

  using Decoded = std::unique_ptr<SnmpReq, void (*)(SnmpReq*)>;
  // The reply or trap a block carried, decoded by BERCODE (null when it does not decode).
  static Decoded Decode(const Received& r);

 private:
  std::filesystem::path dir_;
  std::unique_ptr<peers::Snmpd> agent_;
  std::unique_ptr<win::Session> session_;
  HINSTANCE plugin_ = 0;
  uint16_t trapPort_ = 0;
  WORD cookie_ = 0;
  std::string error_;
};
