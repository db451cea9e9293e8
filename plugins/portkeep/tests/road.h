// The whole road in one desktop session: a snmpd of its own, the real transport program PORTKEP2,
// and a host task with the broker's classes, the PORTKEEP plug-in and client objects that ask the
// agent through the "SNMP Server" object. Shared by the end-to-end test and the walk benchmark.
//
// Everything of the broker runs in the host task, as in the host program: code that talks to the
// server is handed to it with Do, and waits for answers by pumping that task's messages.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "peers/peers.h"
#include "snmp_req.h"
#include "test_client.h"
#include "win_session.h"

class UserStat;

// Where the road's requests go and how long the transport waits for an answer.
struct RoadOptions {
  uint16_t agentPort = 0;   // 0: a snmpd of the road's own; else an agent of the caller's on that loopback port
  int timeoutSeconds = 2;   // [SNMP] timeout and retrycount of the requests
  int retries = 2;
};

class Road {
 public:
  // Empty error: everything runs. community is the agent's; book names the compiled MIB.
  Road(const std::string& community, const std::string& book, RoadOptions options = {});
  ~Road();
  Road(const Road&) = delete;
  Road& operator=(const Road&) = delete;

  const std::string& Error() const { return error_; }
  uint16_t AgentPort() const { return agent_ ? agent_->Port() : options_.agentPort; }
  // Stops the road's own snmpd: requests then end by time-out.
  void StopAgent() { agent_.reset(); }
  uint16_t TrapPort() const { return trapPort_; }
  const std::filesystem::path& Dir() const { return dir_; }

  // Ends the host task and the session: what the session's handle tables, the broker and FARPOOL
  // hold that nobody gave back, a line each (empty when clean). The destructor does it when nobody did.
  std::vector<std::string> Close();

  // Runs work in the host task and waits for it to end (false when it did not within the limit).
  bool Do(const std::function<void()>& work, DWORD limitMs = 60000);

  // In the host task only:
  DWORD Server() const;
  // One request of the [SNMP] settings to the agent through the server, and what came back
  // (null when nothing did within a few seconds or the request could not be made). The settings are
  // read at the first request, as an agent object reads them when it is made, not at every request.
  const Received* Ask(TestClient& c, WORD pduType, const std::vector<DWORD>& name);
  // Pumps the host task until c has more than `before` messages; false after a few seconds.
  bool WaitFor(TestClient& c, size_t before);
  // Pumps the host task until done() holds or ms have passed; done()'s last answer.
  bool PumpUntil(const std::function<bool()>& done, DWORD ms);

  using Decoded = std::unique_ptr<SnmpReq, void (*)(SnmpReq*)>;
  // The reply or trap a block carried, decoded by BERCODE (null when it does not decode).
  static Decoded Decode(const Received& r);

 private:
  int HostTask();
  // Runs the session until the flag is set or the limit passed; the flag.
  bool RunUntil(const bool& flag, DWORD limitMs);
  void Pump();

  std::filesystem::path dir_;
  std::string book_;
  RoadOptions options_;
  std::unique_ptr<peers::Snmpd> agent_;
  std::unique_ptr<win::Session> session_;
  HTASK host_ = 0;
  HINSTANCE plugin_ = 0;
  uint16_t trapPort_ = 0;
  WORD cookie_ = 0;
  std::unique_ptr<UserStat> agentRecord_;  // the settings of the requests
  bool hostReady_ = false;
  bool hostDone_ = false;
  std::string error_;
};
