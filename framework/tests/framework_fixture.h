// A fresh broker per test and small broker classes built the way plug-ins build theirs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "farpool.h"
#include "farpool_debug.h"
#include "gsend.h"
#include "hubx_host.h"
#include "om_messages.h"
#include "qvclassobject.h"

namespace fw_test {

// An instance whose handler can be given behaviour per test; counts its deletions.
class Thing : public QVLeaf {
 public:
  Thing(DWORD classId, int* deletions) : QVLeaf(classId, 0), deletions_(deletions) {}
  ~Thing() override {
    if (deletions_) ++*deletions_;
  }
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    if (onMessage) {
      LRESULT r = -2;
      if (onMessage(*this, senderId, message, p1, p2, r)) return r;
    }
    return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
  // Answers r and returns true to take the message; false leaves it to QVLeaf.
  std::function<bool(Thing&, DWORD, WORD, LPARAM, LPARAM, LRESULT&)> onMessage;
  int* deletions_;
};

QV_EXPORT inline LRESULT THINGGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

// A class that makes Things on OM_CREATE, and on OM_LOAD under the requested number.
class ThingClass : public QVClassObject {
 public:
  ThingClass(DWORD base, std::string name, const DescriptionRow* rows, int* deletions)
      : QVClassObject(base, std::move(name)), deletions_(deletions) {
    SetInstanceRows(rows);
  }
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    if (message == om::classobj::OM_CREATE) return CreateInstance(New());
    if (message == om::classobj::OM_LOAD) return LoadInstance(New(), p1, p2);
    return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
  // A new instance registered under `number`; its id, or 0.
  LRESULT Make(DWORD number) {
    Thing* t = New();
    DWORD id = RegisterInstance(t, number);
    if (IsValidObjectId(id)) return id;
    delete t;
    return 0;
  }
  Thing* New() {
    auto* t = new Thing(objectId_, deletions_);
    if (onMake) onMake(*t);
    return t;
  }
  std::function<void(Thing&)> onMake;  // configures each new instance
  int* deletions_;
};

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override { hubx::Reset(); }
  void TearDown() override {
    hubx::DispatchPosts();
    EXPECT_EQ(hubx::GetReport().outstandingParamStructs, 0u);
    ShutDownEverything();
    hubx::Reset();
  }

  // A registered ThingClass; the class object lives until its class is shut down.
  ThingClass* MakeClass(const std::string& name, DWORD base = 0, const DescriptionRow* rows = nullptr) {
    auto* cls = new ThingClass(base, name, rows, &deletions);
    EXPECT_TRUE(IsValidObjectId(cls->Register(&THINGGATE))) << name;
    classes_.push_back(cls->ObjectId());
    return cls;
  }
  int deletions = 0;  // Things deleted in this test
  Thing* Instance(DWORD id) { return static_cast<Thing*>(hubx::ObjectPointer(id)); }

  static LRESULT To(DWORD receiver, WORD message, LPARAM p1 = 0, LPARAM p2 = 0) {
    return GSend(0, receiver, message, p1, p2);
  }
  static std::string TakeText(LRESULT reply) {
    auto* text = reinterpret_cast<char*>(reply);
    if (!text) return "(null)";
    std::string s = text;
    GLOBALFREEPOINTER(text);
    return s;
  }

 private:
  void ShutDownEverything() {
    for (auto it = classes_.rbegin(); it != classes_.rend(); ++it)
      if (hubx::IdInUse(*it)) To(*it, om::classobj::OM_SHUT_DOWN_CLASS);
    hubx::DispatchPosts();
  }
  std::vector<DWORD> classes_;
};

}  // namespace fw_test
