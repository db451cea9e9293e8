// The request engine's tests: a client that records every callback, and an agent of the test's
// own that answers the requests the operations submit from a table of variables, in the order of
// the walk, so that walks, gets and sets run without a network.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "operation_client.h"
#include "snmp_req.h"
#include "snmp_var.h"
#include "tree_entry.h"
#include "windows.h"

namespace engine_test {

using Name = std::vector<DWORD>;

struct Value {
  WORD syntax;
  LONG integer = 0;   // 2
  DWORD number = 0;   // 65, 66, 67
  std::string bytes = {};  // 4, 64, 68
  Name oid = {};           // 6
};

// The value object of a binding.
CObject* ValueObject(const Value& v);

class RecordingClient : public OperationClient {
 public:
  ~RecordingClient() override;

  void AddEntries(DWORD parentId, CObArray* entries) override;
  void NotifyDone(WORD post) override { done.push_back(post); }
  void SetItemText(DWORD itemId, CString* text) override;
  void SelectNextItem(DWORD itemId) override;
  void GetSelectedItems() override { ++selectedAsked; }
  void GetCurrentItems() override { ++currentAsked; }
  WORD EditItemWithList(WORD initialIndex, CStringArray* labels) override;
  WORD EditItem() override {
    ++plainEdits;
    return editorOpen;
  }
  void ShowMessage(LPCSTR text) override { messages.emplace_back(text); }
  void GetObjectArray(DWORD arrayId) override { arrays.push_back(arrayId); }
  LRESULT SubmitRequest(WORD cookie, void* block) override;
  WORD NextCookie() override { return ++cookie; }

  // The request waiting for an answer, decoded (null when none), and its cookie; Take hands it over.
  std::unique_ptr<SnmpReq> Take();
  WORD pendingCookie = 0;

  struct Delivery {
    DWORD parentId;
    std::vector<TreeEntry> entries;
  };
  std::vector<Delivery> deliveries;
  std::vector<WORD> done;
  std::vector<std::pair<DWORD, std::string>> texts;
  std::vector<DWORD> selected;  // SelectNextItem calls
  std::function<void(DWORD)> onSelect;
  int selectedAsked = 0, currentAsked = 0, plainEdits = 0;
  std::vector<std::pair<WORD, std::vector<std::string>>> listEdits;
  WORD editorOpen = 0;
  std::vector<std::string> messages;
  std::vector<DWORD> arrays;
  LRESULT submitResult = 0;  // -1 or -2 refuses
  std::vector<std::string> submittedNames;  // dotted, one per request
  WORD cookie = 0;

 private:
  void* pending_ = nullptr;  // the far block of the request out
};

// A v1 agent over a table: get, get-next (noSuchName past the end) and set.
class TableAgent {
 public:
  std::map<Name, Value> table;
  // Per request, before answering: a non-zero error status for the binding's name, or a name to
  // answer in place of the right one (the faulty agent).
  std::function<LONG(const Name& asked)> errorFor;
  std::function<bool(const Name& asked, Name* answer)> answerInstead;

  // The answer to the request, as the server hands it over: a shareable handle with the unit.
  HGLOBAL Answer(const SnmpReq& request);
};

// Runs the requests of the client through the agent until none is out; how many were answered.
template <class Operation>
int Serve(RecordingClient& client, TableAgent& agent, Operation& op, int limit = 10000) {
  int answered = 0;
  while (answered < limit) {
    const WORD cookie = client.pendingCookie;
    std::unique_ptr<SnmpReq> request = client.Take();
    if (!request) break;
    op.OnReply(cookie, agent.Answer(*request));
    ++answered;
  }
  return answered;
}

std::string Dotted(const DWORD* arcs, int count);

}  // namespace engine_test
