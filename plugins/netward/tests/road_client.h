// The request engine on the whole road: an operation's client that submits through the "SNMP
// Server" object of a Road (the real PORTKEEP and PORTKEP2 in one desktop session) and hands the
// server's replies and failures to the operation, as the agent window does.
#pragma once

#include <memory>
#include <string>

#include "engine_fixture.h"
#include "road.h"
#include "snmp_operation.h"
#include "user_stat.h"

class RoadClient : public engine_test::RecordingClient {
 public:
  // In the host task: a test client object and the agent record of the road's settings.
  explicit RoadClient(Road& road);
  LRESULT SubmitRequest(WORD cookie, void* block) override;

  UserStat* Agent() { return agent_.get(); }
  // The operation that receives the answers.
  void Serve(SnmpOperation* op) { op_ = op; }
  // How many times operations ended or delivered so far.
  size_t Ends() const { return done.size() + deliveries.size(); }
  // Pumps the host task until that count is past `before` (false when the operation hung).
  bool WaitForEnd(size_t before, DWORD limitMs = 30000);

 private:
  Road& road_;
  TestClient& client_;
  std::unique_ptr<UserStat> agent_;
  SnmpOperation* op_ = nullptr;
};
