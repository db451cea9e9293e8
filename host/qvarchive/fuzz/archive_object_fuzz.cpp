// Any items behind a valid header loaded as an archive of linked objects through the broker:
// nothing reads outside the stream, and every object made is complete or destroyed again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "hubx_host.h"
#include "om_messages.h"
#include "qvarchive.h"
#include "qvclassobject.h"

namespace {

using namespace om::archive;

// A node with a word, a string and a link to another node, read back as it would be written.
class Node : public QVLeaf {
 public:
  explicit Node(DWORD cls) : QVLeaf(cls, 0) {}
  SHORT Load(DWORD a) override {
    WORD value = 0, hasLink = 0;
    char text[32];
    if (!QVLeaf::Load(a) || Send(a, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&value)) ||
        Send(a, OM_ARC_READ_STRING, reinterpret_cast<LPARAM>(text), sizeof text) ||
        Send(a, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&hasLink)))
      return 0;
    return !hasLink || IsValidObjectId(static_cast<DWORD>(Send(a, OM_ARC_READ_OBJECT)));
  }
};

class NodeClass : public QVClassObject {
 public:
  NodeClass() : QVClassObject(0, "Node") {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::classobj::OM_LOAD) return LoadInstance(new (std::nothrow) Node(objectId_), p1, p2);
    return QVClassObject::OnMessage(s, m, p1, p2);
  }
};

QV_EXPORT LRESULT NODEGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Registered once for the run; kept here so they stay reachable to the end.
  static NodeClass* nodes = [] {
    hubx::Reset();
    auto* cls = new NodeClass;
    cls->Register(&NODEGATE);
    return cls;
  }();
  static DWORD archiveClass = REGISTERCLASSQVARCHIVE();
  static void* archiveClassObject = hubx::ObjectPointer(archiveClass);
  (void)nodes;
  (void)archiveClassObject;

  // The header is given: the items behind it are what is fuzzed.
  auto* block = static_cast<uint8_t*>(GLOBALALLOCPOINTER(static_cast<DWORD>(size + 12)));
  auto prefix = static_cast<uint32_t>(size + 12);
  std::memcpy(block, &prefix, 4);
  std::memcpy(block + 4, "QVARCHV1", 8);
  if (size) std::memcpy(block + 12, data, size);
  void* memory = block;
  auto arc = static_cast<DWORD>(
      GSend(0, archiveClass, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(&memory), QVARCHIVE_ON_MEMORY));
  if (GSend(0, arc, OM_ARC_OPEN_READ) == 0) {
    for (int i = 0; i < 1000 && !GSend(0, arc, OM_ARC_AT_END); ++i) GSend(0, arc, OM_ARC_READ_OBJECT);
    GSend(0, arc, OM_ARC_CLOSE);
  }
  GSend(0, arc, OM_DESTROY);
  GLOBALFREEPOINTER(memory);
  // What the archive made goes again.
  void* list = reinterpret_cast<void*>(GSend(0, HUBX_REGISTRY_ID, om::registry::OM_LIST_OBJECTS,
                                             reinterpret_cast<LPARAM>("Node")));
  uint32_t count = 0;
  if (list) std::memcpy(&count, static_cast<char*>(list) + 4, 4);
  for (uint32_t i = 0; i < count; ++i) {
    DWORD id;
    std::memcpy(&id, static_cast<char*>(list) + 8 + 4 * i, 4);
    GSend(0, id, OM_DESTROY);
  }
  GLOBALFREEPOINTER(list);
  hubx::DispatchPosts();
  return 0;
}
