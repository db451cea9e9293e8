// One driven desktop session with a fresh broker, the timer service, OIDSCOPE's polling classes
// and an "SNMP Server" of the test's own that records what it is asked and answers as the test
// says: the unit tests of "SNMP GETS", "Snmp Var" and "SNMP TAB".
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework_fixture.h"
#include "snmp_req.h"
#include "win_session.h"

namespace oidscope_test {

using Arcs = std::vector<DWORD>;

// The module's language texts for a test, with the timer service's error texts from 400; empty
// to take them back.
void UseOidscopeTexts(const std::map<WORD, std::string>& texts);
void DropOidscopeTexts();

// In a road's host task: those texts, the timer service (its id into `timer`), OIDSCOPE's polling
// classes, and stand-ins of the classes a table talks to ("Viewer data support", "SNMP browser",
// "Agent window").
void RegisterTableClasses(const std::map<WORD, std::string>& texts, DWORD& timer);

// A binding for a reply: name, syntax and the value its syntax calls for (null for NULL).
SnmpVar* Binding(const Arcs& name, WORD syntax, CObject* value);
SnmpVar* NullBinding(const Arcs& name);

// A request a test hands to OM_CREATE: Get of the names, to 127.0.0.1, community "public".
std::unique_ptr<SnmpReq> GetRequest(const std::vector<Arcs>& names);
// The request stored into a new global handle.
HGLOBAL Stored(CObject& object);

class PollingTest : public fw_test::FrameworkTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void UseTexts(const std::map<WORD, std::string>& texts) { UseOidscopeTexts(texts); }

  // Runs the session for ms of its time in steps of a tick, the broker's posts delivered after
  // each step.
  void Run(DWORD ms);
  // Delivers the broker's posts until none is left.
  void Settle();

  // What the stand-in server was asked: the decoded requests, oldest first.
  struct Submitted {
    DWORD sender;
    WORD cookie;
    std::unique_ptr<SnmpReq> request;
  };
  std::vector<Submitted> submitted;
  // A reply to submitted[i] posted by the server: the request's bindings with the given values
  // (the request's own names when `bindings` is empty and no values are given), error status
  // and index; from the request's agent unless `from` says otherwise.
  void Reply(size_t i, std::vector<SnmpVar*> bindings, LONG errorStatus = 0, LONG errorIndex = 0,
             const std::vector<BYTE>& from = {}, bool none = false);
  void ReplyWithoutBindings(size_t i);
  // The server tells submitted[i]'s requester OM_SNMP_FAILED with the status.
  void Fail(size_t i, WORD status);

  DWORD serverClass = 0;
  DWORD server = 0;
  DWORD timer = 0;
  std::unique_ptr<win::Session> session;
};

}  // namespace oidscope_test
