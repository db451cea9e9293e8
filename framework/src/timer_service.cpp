/*
 * Serves many clients from one system timer. Requests arrive as messages at the single TimerQueObj
 * and become entries on queue A or B, and each tick sends the due entries' messages to their
 * receivers. The system timer is started for the first entry and killed when both queues run
 * empty. The queues and handles_ must change together, because Remove looks a handle up there
 * before it touches a queue. A hold stops queue A alone. Clients get the object through
 * GetTimerQueObj, which registers the class and creates the instance when needed.
 */
#include "timer_service.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>

#include "gsend.h"
#include "language_texts.h"
#include "message_boxes.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvclassobject.h"
#include "timer_messages.h"
#include "timer_queue.h"
#include "windows.h"

using namespace om::timer;

namespace {

// Intervals are counted in these ticks: an interval of 18 comes to about 18 x 55 = 990 ms.
constexpr UINT kTickMilliseconds = 55;
constexpr char kTimerClass[] = "QV Timer Class";

// The session's application timer without a window, and the module's language library.
void (*sessionTick)() = nullptr;
void CALLBACK SessionTimerProc(HWND, UINT, UINT, DWORD) {
  if (sessionTick) sessionTick();
}
// Windows calls a timer procedure with four arguments, so the plain procedure is kept in
// sessionTick and called from SessionTimerProc. There is one slot: a second call replaces the
// procedure for the first timer too.
UINT SessionSetTimer(UINT milliseconds, void (*procedure)()) {
  sessionTick = procedure;
  return SetTimer(0, 0, milliseconds, &SessionTimerProc);
}
BOOL SessionKillTimer(UINT timerId) { return KillTimer(0, timerId); }
LONG ErrorTextBase() { return LoadRcDataWord("TMQ_ERR_SCRIPT"); }
// A missing text shows nothing, as every missing language text.
void WarningBox(WORD textNumber) {
  if (LPCSTR text = GetLanguageText(textNumber)) WarningBoxF(0, "%s", text);
}
const TimerPlatform kSessionPlatform{&SessionSetTimer, &SessionKillTimer, &ErrorTextBase, &WarningBox};

const TimerPlatform* platform = &kSessionPlatform;

enum TimerError : WORD { kNoError = 0, kNoErrorTexts = 1, kRefused = 2, kKillFailed = 3 };

class TimerQueObj : public QVLeaf {
 public:
  explicit TimerQueObj(DWORD classId) : QVLeaf(classId, 0) {}
  ~TimerQueObj() override;

  bool Start();
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  static void TimerProcWin();

 private:
  LRESULT Add(bool queueB, bool periodic, DWORD receiver, DWORD interval, WORD message, LPARAM parameter);
  LRESULT AddRequest(bool queueB, bool periodic, LPARAM request, LPARAM parameter);
  LRESULT Remove(bool queueB, DWORD handle);
  LRESULT RemoveAll(DWORD receiver);
  LRESULT Hold(WORD value);
  bool BothEmpty() const { return a_.Empty() && b_.Empty(); }
  bool KillTimer();
  void Fail(TimerError error);
  void Report(bool always);
  void Tick(TimerQueue& q);
  DWORD NewHandle();
  bool Telling(DWORD receiver) const;

  TimerQueue a_, b_;
  std::unordered_map<DWORD, bool> handles_;  // live handle -> on queue B
  DWORD nextHandle_ = 1;
  UINT timerId_ = 0;
  LONG errorBase_ = -1;
  WORD lastError_ = kNoError;
  WORD report_ = 0;
  WORD hold_ = 0, holdNesting_ = 0;
  bool reporting_ = false;  // an error box is up
  std::vector<DWORD> telling_;  // receivers whose tick has not returned yet (a box or dialog inside it)
};

// Windows passes the timer procedure no instance, so it finds the object here. An object clears
// the pointer only while it still names that object.
TimerQueObj* running = nullptr;  // the instance the timer procedure serves

TimerQueObj::~TimerQueObj() {
  if (running == this) running = nullptr;
}

bool TimerQueObj::Start() {
  errorBase_ = platform ? platform->errorTextBase() : -1;
  if (errorBase_ < 0) {
    lastError_ = kNoErrorTexts;
    return false;
  }
  running = this;
  return true;
}

// Handles are tokens, never reused while live and never an address, so a stale handle cannot
// stop another client's timer.
DWORD TimerQueObj::NewHandle() {
  while (nextHandle_ == 0 || handles_.count(nextHandle_)) ++nextHandle_;
  // After 0xFFFFFFFF the counter wraps to 0, which the loop skips, because 0 is the reply for a
  // refused request.
  return nextHandle_++;
}

void TimerQueObj::Fail(TimerError error) {
  lastError_ = error;
  Report(false);
}

// One box at a time: the box's message loop goes on ticking, and an error met meanwhile is left for
// OM_TIMER_GET_ERROR rather than stacked as another box.
void TimerQueObj::Report(bool always) {
  if (reporting_ || !(report_ || always) || lastError_ < kRefused || !platform) return;
  reporting_ = true;
  // kRefused takes the text at the base and kKillFailed the next one: with a base of 500, 500 + 2
  // - 2 = 500 and 500 + 3 - 2 = 501.
  platform->warning(static_cast<WORD>(errorBase_ + lastError_ - 2));
  reporting_ = false;
}

// True also when no timer runs. A failed kill keeps the id, so the kill is tried again when the
// queues next run empty, and Add meanwhile uses the timer that still runs.
bool TimerQueObj::KillTimer() {
  if (!timerId_) return true;
  bool killed = platform && platform->killTimer(timerId_);
  if (killed) timerId_ = 0;
  return killed;
}

// Returns the new handle, or 0 when the chosen queue is full or the system gives no timer. The
// timer is obtained before the entry goes in, so a refusal leaves the queues and handles_
// unchanged.
LRESULT TimerQueObj::Add(bool queueB, bool periodic, DWORD receiver, DWORD interval, WORD message,
                         LPARAM parameter) {
  lastError_ = kNoError;
  TimerQueue& q = queueB ? b_ : a_;
  if (q.Size() >= TimerQueue::kCapacity) {
    Fail(kRefused);
    return 0;
  }
  if (BothEmpty() && !timerId_) {
    timerId_ = platform ? platform->setTimer(kTickMilliseconds, &TimerProcWin) : 0;
    if (!timerId_) {
      Fail(kRefused);
      return 0;
    }
  }
  DWORD handle = NewHandle();
  q.Insert({handle, interval, periodic, receiver, message, parameter});
  handles_[handle] = queueB;
  return handle;
}

LRESULT TimerQueObj::AddRequest(bool queueB, bool periodic, LPARAM request, LPARAM parameter) {
  // The request is 10 packed bytes: receiver at 0, interval at 4, message at 8. Copying each field
  // avoids relying on the pointer's alignment or on the padding of TimerRequest.
  const auto* p = reinterpret_cast<const uint8_t*>(request);
  if (IsNullObjectId(p)) return 0;
  TimerRequest r;
  std::memcpy(&r.receiverId, p, 4);
  std::memcpy(&r.interval, p + 4, 4);
  std::memcpy(&r.message, p + 8, 2);
  return Add(queueB, periodic, r.receiverId, r.interval, r.message, parameter);
}

// Replies 1 when the entry is gone, 0 for a handle that is unknown or lives on the other queue,
// and -1 when the entry is gone but the timer could not be killed. A handle sent with the wrong
// queue's message changes nothing.
LRESULT TimerQueObj::Remove(bool queueB, DWORD handle) {
  lastError_ = kNoError;
  auto it = handles_.find(handle);
  if (it == handles_.end() || it->second != queueB || !(queueB ? b_ : a_).Remove(handle)) return 0;
  handles_.erase(it);
  if (BothEmpty() && !KillTimer()) {
    Fail(kKillFailed);
    return -1;
  }
  return 1;
}

LRESULT TimerQueObj::RemoveAll(DWORD receiver) {
  for (TimerQueue* q : {&a_, &b_})
    for (DWORD handle : q->RemoveReceiver(receiver)) handles_.erase(handle);
  if (BothEmpty() && !KillTimer()) {
    Fail(kKillFailed);
    return -1;
  }
  return 1;
}

// Holds nest, and the reply is the value before the call. Hold(5), Hold(7), Hold(0), Hold(0) reply
// 0, 5, 7, 7: the first release leaves 7 in force, the second clears it.
LRESULT TimerQueObj::Hold(WORD value) {
  WORD previous = hold_;
  if (value) {
    hold_ = value;
    ++holdNesting_;
  } else if (holdNesting_ <= 1) {
    hold_ = holdNesting_ = 0;
  } else {
    --holdNesting_;
  }
  return previous;
}

bool TimerQueObj::Telling(DWORD receiver) const {
  return std::find(telling_.begin(), telling_.end(), receiver) != telling_.end();
}

// A receiver that runs a message loop while it is told (a box, a dialog) lets the next ticks come in
// meanwhile: the other clients' timers go on, while its own wait until it has returned. Its periodic
// entry is back in its queue already, so that expiry is merged into the next; a one-shot entry falls
// due again on the next tick.
void TimerQueObj::Tick(TimerQueue& q) {
  q.Tick([&](const TimerQueue::Entry& e) {
    if (!objectId_) return;  // destroyed by an earlier receiver of this tick
    if (Telling(e.receiver)) {
      if (!e.periodic) {
        TimerQueue::Entry again = e;
        // The entry keeps its handle, which handles_ still lists, so it can be removed while it
        // waits.
        again.reload = 1;
        q.Insert(again);
      }
      return;
    }
    if (!e.periodic) {
      // A one-shot handle ends before its message goes out, so a receiver that tries to remove it
      // then gets 0. If the queues are empty the timer stops first, and a receiver that adds an
      // entry while it is told starts a new one.
      handles_.erase(e.handle);
      if (BothEmpty() && !KillTimer()) Fail(kKillFailed);
    }
    telling_.push_back(e.receiver);
    Send(e.receiver, e.message, e.parameter, 0);
    telling_.erase(std::find(telling_.begin(), telling_.end(), e.receiver));
  });
}

void TimerQueObj::TimerProcWin() {
  TimerQueObj* self = running;
  if (!self || !self->objectId_) return;
  self->BeginBusy();  // a receiver may destroy the object: it stays allocated until the tick ends
  self->Tick(self->b_);
  // The hold is read after queue B has run, so a hold set by a B receiver already stops queue A on
  // this tick.
  if (!self->hold_ && self->objectId_) self->Tick(self->a_);
  self->EndBusy();
}

LRESULT TimerQueObj::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_TIMER_ADD_ONCE:
    case OM_TIMER_ADD_PERIODIC:
    case OM_TIMER_ADD_ONCE_B:
    case OM_TIMER_ADD_PERIODIC_B:
      // The comparison relies on the A messages being numbered below OM_TIMER_ADD_ONCE_B and the B
      // messages from it upwards.
      return AddRequest(message >= OM_TIMER_ADD_ONCE_B, message == OM_TIMER_ADD_PERIODIC || message == OM_TIMER_ADD_PERIODIC_B,
                        p1, p2);
    case OM_TIMER_START_ONCE:
    case OM_TIMER_START_PERIODIC:
    case OM_TIMER_START_ONCE_B:
    case OM_TIMER_START_PERIODIC_B:
      // Here the sender is the receiver, p1 the interval and the low word of p2 the message to
      // send back.
      return Add(message >= OM_TIMER_ADD_ONCE_B,
                 message == OM_TIMER_START_PERIODIC || message == OM_TIMER_START_PERIODIC_B, senderId,
                 static_cast<DWORD>(p1), LOWORD(p2), 0);
    case OM_TIMER_REMOVE:
    case OM_TIMER_REMOVE_B:
      return Remove(message == OM_TIMER_REMOVE_B, static_cast<DWORD>(p1));
    case OM_TIMER_REMOVE_ALL:
      return RemoveAll(static_cast<DWORD>(p1));
    case OM_TIMER_GET_ERROR:
      return lastError_;
    case OM_TIMER_REPORT_ERROR:
      Report(true);
      return 1;
    case OM_TIMER_SET_REPORT:
      report_ = LOWORD(p1);
      return 1;
    case OM_TIMER_BUSY:
      return Hold(LOWORD(p1));
    case OM_DESTROY:
      a_ = TimerQueue();
      b_ = TimerQueue();
      handles_.clear();
      KillTimer();
      if (running == this) running = nullptr;
      return QVLeaf::OnMessage(senderId, message, p1, p2);
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

constexpr DescriptionRow kTimerRows[] = {
    {DESC_MESSAGE, 32, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_STRUCT, 10}, {DESC_ARG, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 33, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_STRUCT, 10}, {DESC_ARG, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 34, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 35, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 36, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 37, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 38, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 39, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 40, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_END_TABLE, 0, 0},
};

class TimerQueClass : public QVClassObject {
 public:
  TimerQueClass() : QVClassObject(0, kTimerClass) { SetInstanceRows(kTimerRows); }
  // Creation replies the new id, 0 if an instance already exists, and -1 on failure. A timer that
  // cannot start is destroyed again, so that FindTimerQueObj does not hand out an instance no tick
  // reaches.
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    if (message != om::classobj::OM_CREATE) return QVClassObject::OnMessage(senderId, message, p1, p2);
    if (instanceCount_) return 0;
    auto* timer = new (std::nothrow) TimerQueObj(objectId_);
    DWORD id = CreateInstance(timer);
    if (!id) return -1;
    if (timer->Start()) return id;
    Send(id, OM_DESTROY);
    return -1;
  }
};

}  // namespace

// Keeps the pointer, not a copy, so the platform must outlive its use. Null brings the session's
// own back.
void SetTimerPlatform(const TimerPlatform* p) { platform = p ? p : &kSessionPlatform; }

DWORD RegisterClassTimerQueObj() {
  return FindOrRegisterClass(kTimerClass, &TIMERQUEOBJGATE,
                             [] { return static_cast<QVClassObject*>(new (std::nothrow) TimerQueClass); });
}

DWORD FindTimerQueObj() { return GetInstanceOfClass(kTimerClass, 0); }

// registeredHere becomes 1 only when this very call registered the class, which tells the caller
// that it has to shut it down. instanceId is 0xFFFFFFFF both without a class and when creation
// replies -1, so it needs a check even if the class id is good.
DWORD GetTimerQueObj(DWORD& instanceId, WORD& registeredHere) {
  registeredHere = 0;
  DWORD cls = FindClass(kTimerClass);
  if (!cls && (cls = RegisterClassTimerQueObj())) registeredHere = 1;
  if (!cls) {
    instanceId = 0xFFFFFFFFu;
    return 0;
  }
  instanceId = FindTimerQueObj();
  if (!instanceId) instanceId = static_cast<DWORD>(GSend(0, cls, om::classobj::OM_CREATE));
  return cls;
}

QV_EXPORT LRESULT TIMERQUEOBJGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
