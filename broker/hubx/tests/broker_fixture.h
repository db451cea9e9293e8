// A fresh broker per test, test objects whose gate records what it gets, and send/post helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "farpool.h"
#include "farpool_debug.h"
#include "hubx.h"
#include "hubx_host.h"
#include "om_messages.h"

namespace hubx_test {

// The broker keeps the raw address of a registered TestObject, so it must neither move nor die
// while messages can still reach it.
struct TestObject {
  TestObject() = default;
  explicit TestObject(std::string n) : name(std::move(n)) {}
  std::string name;
  DWORD base = 0;  // answered to OM_GET_BASE_CLASS
  std::vector<PARAMSTRUCT> received;
  std::function<LRESULT(TestObject&, const PARAMSTRUCT&)> handler;

  std::vector<WORD> Messages() const {
    std::vector<WORD> m;
    for (const auto& ps : received) m.push_back(ps.message);
    return m;
  }
};

inline LRESULT CALLBACK TestGate(void* object, PARAMSTRUCT* ps) {
  auto* o = static_cast<TestObject*>(object);
  // Stored by value, because the structure is freed or recycled after the call.
  o->received.push_back(*ps);
  if (ps->message == om::object::OM_GET_NAME) {
    auto* copy = static_cast<char*>(GLOBALALLOCPOINTER(static_cast<DWORD>(o->name.size() + 1)));
    std::memcpy(copy, o->name.c_str(), o->name.size() + 1);
    return reinterpret_cast<LRESULT>(copy);
  }
  if (ps->message == om::classobj::OM_GET_BASE_CLASS) return o->base;
  // The handler gets the caller's structure and not the stored copy: a nested send to the same
  // object may grow received and move its elements.
  return o->handler ? o->handler(*o, *ps) : 0;
}

// A send (the structure freed afterwards) or a post (freed by the broker).
inline LRESULT Call(bool post, DWORD sender, DWORD receiver, WORD message, LPARAM p1, LPARAM p2) {
  PARAMSTRUCT* ps = HUBXGETPARAMSTRUCT();
  // The same answer as a failed send, so a caller has to look at ERROR_CODE() to tell them apart.
  if (!ps) return -1;
  ps->senderId = sender;
  ps->receiverId = receiver;
  ps->message = message;
  ps->param1 = p1;
  ps->param2 = p2;
  if (post) return _PPOST_MESSAGE(ps);
  LRESULT r = _PSEND_MESSAGE(ps);
  HUBXFREEPARAMSTRUCT(ps);
  return r;
}

inline LRESULT Send(DWORD sender, DWORD receiver, WORD message, LPARAM p1 = 0, LPARAM p2 = 0) {
  return Call(false, sender, receiver, message, p1, p2);
}

inline LRESULT Post(DWORD sender, DWORD receiver, WORD message, LPARAM p1 = 0, LPARAM p2 = 0) {
  return Call(true, sender, receiver, message, p1, p2);
}

inline LRESULT ToRegistry(WORD message, LPARAM p1 = 0, LPARAM p2 = 0, DWORD sender = 0) {
  return Send(sender, HUBX_REGISTRY_ID, message, p1, p2);
}

inline LPARAM Ptr(const void* p) { return reinterpret_cast<LPARAM>(p); }
inline LPARAM Gate() { return reinterpret_cast<LPARAM>(&TestGate); }

class BrokerTest : public ::testing::Test {
 protected:
  void SetUp() override { hubx::Reset(); }
  void TearDown() override {
    // Runs after the test body's locals are destroyed. A test that posts to local objects must
    // therefore deliver those posts itself before it ends.
    hubx::DispatchPosts();
    hubx::Report r = hubx::GetReport();
    EXPECT_EQ(r.outstandingParamStructs, 0u) << "PARAMSTRUCTs not given back";
    EXPECT_EQ(r.badFrees, 0u);
    hubx::Reset();
  }

  DWORD RegisterClass(TestObject& cls) {
    // A refusal, -1, turns into 0xFFFFFFFF here, and the tests compare with that value.
    return static_cast<DWORD>(ToRegistry(om::registry::OM_REGISTER_CLASS, Ptr(&cls), Gate()));
  }
  DWORD RegisterObject(DWORD classId, TestObject& obj) {
    return static_cast<DWORD>(ToRegistry(om::registry::OM_REGISTER_OBJECT, classId, Ptr(&obj)));
  }
  // The ids of an id list reply, which is freed.
  static std::vector<DWORD> TakeList(LRESULT reply) {
    std::vector<DWORD> ids;
    void* list = reinterpret_cast<void*>(reply);
    // No list and an empty list both give an empty vector; a test that cares about the difference
    // must check the reply first.
    if (!list) return ids;
    // The block starts with its size in bytes and the id count, and the ids follow at offset 8.
    // Two ids make a size of 8 + 4 * 2 = 16.
    uint32_t size, count;
    std::memcpy(&size, list, 4);
    std::memcpy(&count, static_cast<char*>(list) + 4, 4);
    EXPECT_EQ(size, 8 + 4 * count);
    EXPECT_EQ(FarBlockSize(list), size);
    ids.resize(count);
    if (count) std::memcpy(ids.data(), static_cast<char*>(list) + 8, 4 * count);
    GLOBALFREEPOINTER(list);
    return ids;
  }
};

}  // namespace hubx_test
