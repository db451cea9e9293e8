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
  // Pumps the host task until the operation ends or delivers once more (false when it hung).
  bool WaitForEnd(DWORD limitMs = 30000);

 private:
  Road& road_;
  TestClient& client_;
  std::unique_ptr<UserStat> agent_;
  SnmpOperation* op_ = nullptr;
};
