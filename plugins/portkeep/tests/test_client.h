// Broker objects of the tests' own that record what the SNMP server tells them, and the blocks a
// client hands the server.
#pragma once

#include <functional>
#include <vector>

#include "qvleaf.h"
#include "windows.h"

struct Received {
  DWORD sender;
  WORD message;
  LPARAM p1;
  LPARAM p2;
  std::vector<BYTE> block;  // the data of a reply or trap block, without its prefix
};

class TestClient : public QVLeaf {
 public:
  explicit TestClient(DWORD classId) : QVLeaf(classId, 0) {}
  LRESULT OnMessage(DWORD sender, WORD message, LPARAM p1, LPARAM p2) override;

  std::vector<Received> received;
  std::function<void(TestClient&, WORD message)> onMessage;  // runs after recording
};

// Registers the class "Test Client": its id.
DWORD RegisterTestClientClass();
// A new registered client object (the class deletes it when it is shut down).
TestClient& NewTestClient();

// A ComUnit as the encoder makes it: the requester, the cookie and a message of a few bytes.
std::vector<BYTE> RequestUnit(DWORD requester, WORD cookie, WORD status = 0);
// A far block {size; data} made the way a client makes one.
void* FarBlockOf(const std::vector<BYTE>& data);
