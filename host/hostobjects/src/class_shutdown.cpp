#include "host_class.h"
#include "host_messages.h"
#include "host_objects.h"

namespace hostobjects {
namespace {
// Each retry waits for one turn of the message loop; a target busy for this many turns is left
// alone rather than retried for ever.
constexpr int kMaxTries = 100000;
}  // namespace

using namespace om::shutdown;

LRESULT ClassShutDown::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_SHUTDOWN_LATER:
      if (target_ || IsNullObjectId(static_cast<DWORD>(p1))) return 0;
      target_ = static_cast<DWORD>(p1);
      return Post(objectId_, OM_SHUTDOWN_RETRY) == 1;
    case OM_SHUTDOWN_RETRY:
      return Retry();
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

LRESULT ClassShutDown::Retry() {
  bool done = !hubx::IdInUse(target_) || ++tries_ > kMaxTries;
  if (!done && Send(target_, OM_QUERY_CLOSE) != 0) {
    Send(target_, LOWORD(target_) >= HUBX_FIRST_CLASS_ID ? om::classobj::OM_SHUT_DOWN_CLASS : OM_DESTROY);
    done = true;
  }
  if (!done && Post(objectId_, OM_SHUTDOWN_RETRY) == 1) return 1;
  // Finished, given up, or the queue refused the retry: this helper's work is over.
  return Destroy();
}

}  // namespace hostobjects
