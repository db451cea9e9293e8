// A plug-in built the way the system's plug-ins are: two classes whose objects talk to each other
// only through the broker and save themselves through the host's archive.
//   "Test Counter": a count and a partner (another counter, by id). Message 300 (n) adds n to the
//     count and sends the partner 301 (n), which adds n to the partner's received total.
//   "Test Tally": a class that is not offered on the sheet.
#include <new>

#include "host_messages.h"
#include "om_messages.h"
#include "plugin_registration.h"
#include "qvobjectfile.h"
#include "shared_record.h"

namespace {

using namespace om::archive;

constexpr WORD kAdd = 300, kReceived = 301;

class Counter : public QVLeaf {
 public:
  explicit Counter(DWORD classId) : QVLeaf(classId, 0) {}

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    switch (message) {
      case kAdd:
        count_ += static_cast<WORD>(p1);
        return partner_ ? Send(partner_, kReceived, p1) : 1;
      case kReceived:
        received_ += static_cast<WORD>(p1);
        return 1;
      case 302:  // set the partner
        partner_ = static_cast<DWORD>(p1);
        return 1;
      case 303:  // count in the low word, received in the high word
        return MAKELONG(count_, received_);
      case 304:
        return partner_;
      default:
        return QVLeaf::OnMessage(senderId, message, p1, p2);
    }
  }

  SHORT Store(DWORD a) override {
    if (!QVLeaf::Store(a)) return 0;
    if (Send(a, OM_ARC_WRITE_WORD, count_) || Send(a, OM_ARC_WRITE_WORD, received_) ||
        Send(a, OM_ARC_WRITE_WORD, partner_ != 0))
      return 0;
    return !partner_ || Send(a, OM_ARC_WRITE_OBJECT, partner_) == 1;
  }

  SHORT Load(DWORD a) override {
    WORD hasPartner = 0;
    if (!QVLeaf::Load(a) || Send(a, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&count_)) ||
        Send(a, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&received_)) ||
        Send(a, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&hasPartner)))
      return 0;
    if (hasPartner) partner_ = static_cast<DWORD>(Send(a, OM_ARC_READ_OBJECT));
    return !hasPartner || IsValidObjectId(partner_);
  }

 private:
  WORD count_ = 0, received_ = 0;
  DWORD partner_ = 0;
};

class CounterClass : public QVClassObject {
 public:
  CounterClass() : QVClassObject(0, "Test Counter") { SetDisplayText("&Counter"); }

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    if (message == om::classobj::OM_CREATE) return CreateInstance(new (std::nothrow) Counter(objectId_));
    if (message == om::classobj::OM_LOAD) return LoadInstance(new (std::nothrow) Counter(objectId_), p1, p2);
    return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
};

QV_EXPORT LRESULT TESTCOUNTERGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
QV_EXPORT LRESULT TESTTALLYGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

PluginModule& Module() {
  static PluginModule module = [] {
    PluginModule m;
    m.sheetName = "Test Sheet";
    m.helpTitle = "Test plug-in help";
    m.helpName = "TESTPLUG";
    m.classes = {
        {"Test Counter", [] { return static_cast<QVClassObject*>(new (std::nothrow) CounterClass); },
         &TESTCOUNTERGATE, true},
        {"Test Tally", [] { return new (std::nothrow) QVClassObject(0, "Test Tally"); }, &TESTTALLYGATE, false},
    };
    return m;
  }();
  return module;
}

}  // namespace

QV_EXPORT DWORD QV_REGISTERDLL(void) { return RegisterPluginModule(Module()); }
QV_EXPORT int WEP(int) { return ReleasePluginModule(Module()); }

// Re-creates a record that another module stored into a shareable block (the block is freed):
// its value plus its text's length, or -1 when the block held no record.
QV_EXPORT LONG TESTPLUG_READRECORD(HGLOBAL block) {
  CObject* o = nullptr;
  try {
    o = LoadObjectFromMemory(block, TRUE);
  } catch (CException* e) {
    e->Delete();
    return -1;
  }
  auto* record = o && o->IsKindOf(RUNTIME_CLASS(SharedRecord)) ? static_cast<SharedRecord*>(o) : nullptr;
  LONG result = record ? static_cast<LONG>(record->value) + record->text.GetLength() : -1;
  delete o;
  return result;
}
