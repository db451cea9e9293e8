// Two small plug-ins for the host task's tests, built from this file:
//   TPBASE (HOST_TEST_BASE): class "Host Test Base", whose objects play a relay of posts: message
//     310 (n) counts and, while n > 1, posts 310 (n - 1) to the partner set with 302; 303 answers
//     the count; 305 (k) makes the object answer OM_QUERY_CLOSE with 0 the next k times.
//   TPUSER: class "Host Test User", which registers only when "Host Test Base" is there already,
//     as THRESH needs the trap manager's classes.
// Both write what the host does to them into the debug log, where the tests read the order.
#include <new>
#include <string>

#include "ini_access.h"
#include "object_directory.h"
#include "om_messages.h"
#include "plugin_registration.h"
#include "windows.h"

#ifdef HOST_TEST_BASE
#define PLUGIN_NAME "TPBASE"
#else
#define PLUGIN_NAME "TPUSER"
#endif

namespace {

void Log(const std::string& text) { DebugOut((PLUGIN_NAME ": " + text).c_str(), TRUE); }

HTASK registeredIn = 0;

class Runner : public QVLeaf {
 public:
  explicit Runner(DWORD classId) : QVLeaf(classId, 0) {}

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    switch (message) {
      case 302:
        partner_ = static_cast<DWORD>(p1);
        return 1;
      case 303:
        return count_;
      case 305:
        busyAnswers_ = static_cast<int>(p1);
        return 1;
      case 310:
        ++count_;
        return p1 > 1 ? Post(partner_, 310, p1 - 1) : 1;
      case om::object::OM_QUERY_CLOSE:
        if (busyAnswers_ > 0) {
          --busyAnswers_;
          Log("busy");
          return 0;
        }
        return QVLeaf::OnMessage(senderId, message, p1, p2);
      default:
        return QVLeaf::OnMessage(senderId, message, p1, p2);
    }
  }

 private:
  DWORD partner_ = 0;
  LRESULT count_ = 0;
  int busyAnswers_ = 0;
};

class RunnerClass : public QVClassObject {
 public:
  explicit RunnerClass(const char* name) : QVClassObject(0, name) {}

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    if (message == om::classobj::OM_CREATE) return CreateInstance(new (std::nothrow) Runner(objectId_));
    if (message == om::classobj::OM_SHUT_DOWN_CLASS) Log("class shut down");
    return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
};

QV_EXPORT LRESULT HOSTTESTGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

#ifdef HOST_TEST_BASE
constexpr const char* kClassName = "Host Test Base";
#else
constexpr const char* kClassName = "Host Test User";
#endif

PluginModule& Module() {
  static PluginModule module = [] {
    PluginModule m;
    m.sheetName = PLUGIN_NAME " sheet";
    m.helpTitle = PLUGIN_NAME " help";
    m.helpName = PLUGIN_NAME;
    m.classes = {{kClassName, [] { return static_cast<QVClassObject*>(new (std::nothrow) RunnerClass(kClassName)); },
                  &HOSTTESTGATE, true}};
    return m;
  }();
  return module;
}

}  // namespace

QV_EXPORT DWORD QV_REGISTERDLL(WORD restore) {
  registeredIn = GetCurrentTask();
#ifndef HOST_TEST_BASE
  if (!FindClass("Host Test Base")) {
    Log("no \"Host Test Base\" class; registration refused");
    return 0;
  }
#endif
  DWORD sheet = RegisterPluginModule(Module());
  Log("registered (restore " + std::to_string(restore) + ")");
  return sheet;
}

QV_EXPORT int WEP(int exitType) {
  Log("WEP " + std::to_string(exitType));
  return ReleasePluginModule(Module());
}

// The task that registered the plug-in, so the tests can address the host task.
QV_EXPORT HTASK HOSTTEST_REGISTEREDIN() { return registeredIn; }
