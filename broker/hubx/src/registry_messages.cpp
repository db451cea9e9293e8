// Object 1, the host registry.
#include <cstring>
#include <string>

#include "broker.h"
#include "farpool.h"
#include "id_list.h"
#include "om_messages.h"

namespace hubx {
namespace {

using namespace om::registry;

// All bits set counts as no pointer too, because -1 is the failure answer and may be passed on as
// a parameter.
bool NullPointer(LPARAM p) { return p == 0 || p == -1; }

// Asks a class object that is not registered yet; a plain call of its gate.
LRESULT AskClassObject(void* object, GATEPROC gate, WORD message) {
  // The gate is called directly, so this structure can live on the stack; sending would require
  // one from the pool. receiverId stays 0 because the class has no number yet.
  PARAMSTRUCT ps{};
  ps.senderId = HUBX_REGISTRY_ID;
  ps.message = message;
  return gate(object, &ps);
}

// The class's name from its answer to OM_GET_NAME, a FARPOOL copy that the broker frees; a reply
// that is not a NUL-terminated FARPOOL block gives no name.
std::string ClassObjectName(void* object, GATEPROC gate) {
  LRESULT reply = AskClassObject(object, gate, om::object::OM_GET_NAME);
  auto* text = reinterpret_cast<char*>(reply);
  if (NullPointer(reply)) return {};
  // The size is asked before the text is read, and a pointer that is no FARPOOL block is neither
  // read nor freed.
  DWORD size = FarBlockSize(text);
  if (size == 0xFFFFFFFFu) return {};
  std::string name;
  // The search stops at the block's end. Without a NUL the name stays empty, the block is still
  // freed, and AddClass refuses the registration.
  if (const void* end = std::memchr(text, 0, size)) name.assign(text, static_cast<const char*>(end) - text);
  GLOBALFREEPOINTER(text);
  return name;
}

}  // namespace

LRESULT Broker::RegistryMessage(const PARAMSTRUCT& ps) {
  const LPARAM p1 = ps.param1, p2 = ps.param2;
  // Built on demand, because param1 is a string for some messages and a number for others; callers
  // check NullPointer first.
  auto name = [&] { return std::string(reinterpret_cast<const char*>(p1)); };
  auto list = [&](const std::vector<DWORD>& ids) -> LRESULT {
    void* block = idlist::Make(ids);
    if (!block) lastError = HUBX_ERR_NO_MEMORY;
    return reinterpret_cast<LRESULT>(block);
  };

  switch (ps.message) {
    case OM_REGISTER_CLASS: {
      auto* object = reinterpret_cast<void*>(p1);
      auto gate = reinterpret_cast<GATEPROC>(p2);
      if (NullPointer(p1) || !gate) return Fail(HUBX_ERR_REFUSED);
      // Both questions go to the gate before the tables change, so a refusal leaves nothing to
      // undo.
      std::string className = ClassObjectName(object, gate);
      LRESULT base = AskClassObject(object, gate, om::classobj::OM_GET_BASE_CLASS);
      DWORD id = registry.AddClass(className, base == -1 ? 0 : static_cast<DWORD>(base), object, gate);
      return id ? LRESULT{id} : Fail(HUBX_ERR_REFUSED);
    }
    case OM_FIND_CLASS:
      return NullPointer(p1) ? 0 : registry.FindClass(name());
    case OM_REGISTER_OBJECT:
    case OM_REGISTER_OBJECT_AS: {
      DWORD classId = static_cast<DWORD>(p1), number = 0;
      if (ps.message == OM_REGISTER_OBJECT_AS) {
        // MAKELONG(3, 0x8000) asks for number 3 in class 0x8000. Number 0 has to be refused here,
        // since AddObject would take it as a request for the next free number.
        number = LOWORD(p1);
        classId = HIWORD(p1);
        if (!number) return Fail(HUBX_ERR_REFUSED);
      }
      if (NullPointer(p2)) return Fail(HUBX_ERR_REFUSED);
      DWORD id = registry.AddObject(classId, reinterpret_cast<void*>(p2), number);
      return id ? LRESULT{id} : Fail(HUBX_ERR_REFUSED);
    }
    case OM_UNREGISTER_OBJECT: {
      DWORD id = static_cast<DWORD>(p1);
      // Class numbers are accepted as well; the instances of a removed class stay registered.
      if (!registry.Remove(id)) return 0;
      Unregistered(id);
      return 1;
    }
    case OM_LIST_OBJECTS:
    case OM_LIST_OBJECTS_ALL_NODES:  // a single node: this node is all nodes
    case OM_LIST_DERIVED_CLASSES: {
      if (NullPointer(p1)) return 0;
      DWORD classId = registry.FindClass(name());
      if (!classId) return 0;
      return list(ps.message == OM_LIST_DERIVED_CLASSES ? registry.DerivedClasses(classId)
                                                         : registry.Instances(classId));
    }
    case OM_GET_CURRENT_OBJECT:
      return currentObject;
    case OM_WATCH_OBJECT_STATE: {
      DWORD watched = static_cast<DWORD>(p1);
      if (!registry.Find(ps.senderId) || !watched || watched == 0xFFFFFFFFu) return -1;
      auto& list = watches[watched];
      // The sender's earlier watch goes first, so a watcher has at most one per object and a new
      // request replaces the reply message.
      std::erase_if(list, [&](const Watch& w) { return w.watcher == ps.senderId; });
      if (p2) list.push_back({ps.senderId, LOWORD(p2)});
      // Indexing watches above creates an empty list for an unknown id, which must not be left
      // behind.
      if (list.empty()) watches.erase(watched);
      return 0;
    }
    default:
      return Fail(HUBX_ERR_BAD_MESSAGE);
  }
}

// Forgets the id in both roles, as the watched object and as a watcher of others, so a later
// holder of the number does not inherit its watches.
void Broker::Unregistered(DWORD id) {
  watches.erase(id);
  for (auto it = watches.begin(); it != watches.end();) {
    std::erase_if(it->second, [&](const Watch& w) { return w.watcher == id; });
    // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
    it = it->second.empty() ? watches.erase(it) : std::next(it);
  }
}

}  // namespace hubx
