// The class "QVArchive": makes archive objects on OM_CREATE.
#include <new>

#include "gsend.h"
#include "om_messages.h"
#include "qvarchive.h"
#include "qvarchive_object.h"
#include "qvclassobject.h"

namespace {

class QVArchiveClass : public QVClassObject {
 public:
  QVArchiveClass() : QVClassObject(0, "QVArchive") {}

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    if (message == om::classobj::OM_CREATE) return Create(p1, p2);
    return QVClassObject::OnMessage(senderId, message, p1, p2);
  }

 private:
  // The kind in p2 decides what p1 is: a path, which the archive copies, or the address of the
  // caller's block variable, which it keeps, so that variable must outlive the archive. Another
  // kind leaves archive null, and the creation answers 0.
  LRESULT Create(LPARAM p1, LPARAM p2) {
    if (IsNullObjectId(reinterpret_cast<const void*>(p1))) return 0;
    QVArchive* archive = nullptr;
    if (p2 == QVARCHIVE_ON_FILE) {
      const char* path = reinterpret_cast<const char*>(p1);
      // The file is not touched here: a path that cannot be read shows up at OM_ARC_OPEN_READ.
      if (!*path) return 0;
      archive = new (std::nothrow) QVArchive(objectId_, path);
    } else if (p2 == QVARCHIVE_ON_MEMORY) {
      archive = new (std::nothrow) QVArchive(objectId_, reinterpret_cast<void**>(p1));
    }
    return CreateInstance(archive);
  }
};

}  // namespace

QV_EXPORT LRESULT QVARCHIVEGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

QV_EXPORT DWORD REGISTERCLASSQVARCHIVE(void) {
  // A second call answers the id of the class registered first.
  return FindOrRegisterClass("QVArchive", &QVARCHIVEGATE,
                             [] { return static_cast<QVClassObject*>(new (std::nothrow) QVArchiveClass); });
}
