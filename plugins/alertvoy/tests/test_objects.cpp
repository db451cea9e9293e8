#include "test_objects.h"

#include <cstring>
#include <new>

#include "gsend.h"
#include "id_list.h"
#include "logview_messages.h"
#include "object_directory.h"
#include "om_messages.h"

namespace alertvoy_test {

// The log lives as long as the process and nothing here empties it, so entries of an earlier test
// stay until a caller clears them.
std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

namespace {

LRESULT Gate(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

class Recorder : public QVLeaf {
 public:
  using QVLeaf::QVLeaf;
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    // Messages below 31 keep their normal meaning and leave no trace: 30 goes to the base, 31 is
    // logged and answered with 1. Parameters are stored as bare values, so a pointer among them
    // may be stale by the time the log is read.
    if (m < 31) return QVLeaf::OnMessage(s, m, p1, p2);
    Log().push_back({objectId_, m, p1, p2});
    return 1;
  }
};

class RecorderClass : public QVClassObject {
 public:
  RecorderClass() : QVClassObject(0, "Test Recorder") {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::classobj::OM_CREATE) return CreateInstance(new Recorder(objectId_, 0));
    // Loading is answered as well as creating, so that a recorder can come back from an archive.
    if (m == om::classobj::OM_LOAD) return LoadInstance(new Recorder(objectId_, 0), p1, p2);
    return QVClassObject::OnMessage(s, m, p1, p2);
  }
};

class FinderClass : public QVClassObject {
 public:
  explicit FinderClass(std::vector<DWORD>* objects) : QVClassObject(0, "Test Finder"), objects_(objects) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    // The list is made anew for each question from the vector as it is then, so a test may change
    // the vector after registering.
    if (m == 82) return reinterpret_cast<LRESULT>(idlist::Make(*objects_));
    return QVClassObject::OnMessage(s, m, p1, p2);
  }

 private:
  std::vector<DWORD>* objects_;
};

class Browser : public QVLeaf {
 public:
  Browser(DWORD cls, BrowserStandIn* state) : QVLeaf(cls, 0), state_(state) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m != om::trap_browser::OM_BROWSER_APPEND_TRAP) return QVLeaf::OnMessage(s, m, p1, p2);
    TrapDbRecord record;
    // Copied out of the sender's memory, so the record stays valid after the call and p1 need not
    // be aligned for it.
    std::memcpy(&record, reinterpret_cast<const void*>(p1), sizeof record);
    state_->records.push_back(record);
    // Read at each message, so a test can change the answer between two traps.
    return state_->answer;
  }

 private:
  BrowserStandIn* state_;
};

class BrowserClass : public QVClassObject {
 public:
  explicit BrowserClass(BrowserStandIn* state) : QVClassObject(0, "Trap Browser"), state_(state) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::classobj::OM_CREATE) return CreateInstance(new Browser(objectId_, state_));
    return QVClassObject::OnMessage(s, m, p1, p2);
  }

 private:
  BrowserStandIn* state_;
};

}  // namespace

DWORD RegisterRecorderClass() { return (new RecorderClass)->Register(&Gate); }

DWORD NewRecorder(const char* name) {
  const auto id = static_cast<DWORD>(GSend(0, FindClass("Test Recorder"), om::classobj::OM_CREATE));
  GSend(0, id, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>(name));
  return id;
}

DWORD RegisterFinderClass(std::vector<DWORD>* objects) { return (new FinderClass(objects))->Register(&Gate); }

DWORD RegisterBrowserStandIn(BrowserStandIn* state) {
  const DWORD cls = (new BrowserClass(state))->Register(&Gate);
  // The instance is made at once, because the trap manager needs one to hand its records to. The
  // id returned is that of the class.
  GSend(0, cls, om::classobj::OM_CREATE);
  return cls;
}

void ShutDownTestClasses() {
  // A name that is not registered is skipped, so a test may call this whichever of the classes it
  // used.
  for (const char* name : {"Test Recorder", "Test Finder", "Trap Browser"})
    if (DWORD cls = FindClass(name)) ShutDownObject(cls);
}

}  // namespace alertvoy_test
