// The database browser's classes, and what tests and the host see of a browser.
#include <new>

#include "db_browser.h"
#include "db_objects.h"
#include "gsend.h"
#include "hubx_host.h"
#include "host_class.h"
#include "object_directory.h"

namespace dbbrowser {
namespace {

using namespace om::db_browser;

// The entry function given to FindOrRegisterClass for the classes registered here; QVGateCall
// finds the object's handler.
LRESULT Gate(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

// Compared by address only: p1 comes from any sender.
bool KnownTable(LPARAM p) { return p && IsTable(reinterpret_cast<const Table*>(p)); }

// A class whose instances belong to a table: OM_CREATE takes only a table of this browser.
template <typename Instance, const char* name>
class TableClass : public hostobjects::HostClass<Instance> {
 public:
  TableClass() : hostobjects::HostClass<Instance>(name) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    // The check runs before an instance is made, so a p1 such as 12345 ends in 0 and is not
    // followed as a pointer.
    if (message == om::classobj::OM_CREATE && !KnownTable(p1)) return 0;
    return hostobjects::HostClass<Instance>::OnMessage(senderId, message, p1, p2);
  }
};

// "Datab. browser": its objects are the browsers; 82 defines a table.
class BrowserClass : public TableClass<Browser, kBrowserClass> {
 public:
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    // Other messages go through TableClass, which keeps its check on OM_CREATE.
    if (message != OM_DB_DEFINE_TABLE) return TableClass::OnMessage(senderId, message, p1, p2);
    const auto* text = reinterpret_cast<const char*>(p1);
    if (!text) return 0;
    std::optional<TableDefinition> definition = ParseDefinition(text);
    if (!definition) return 0;
    // A table id that is already defined gives the id of its first definition; the rest of the new
    // text has no effect.
    if (Table* known = FindTable(definition->tableId)) return known->definitionId;
    const DWORD cls = FindClass(kDefinitionClass);
    // p1 is the address of a local, good only until this method returns. Without a definition
    // class the id stays 0 and the next check ends the call.
    const DWORD id = cls ? static_cast<DWORD>(GSend(0, cls, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(&*definition))) : 0;
    if (!IsValidObjectId(id)) return 0;
    // The step through QVLeaf lets the compiler adjust the address on the way down to the derived
    // type.
    auto* made = static_cast<TableDefinitionObject*>(static_cast<QVLeaf*>(hubx::ObjectPointer(id)));
    if (!made || !made->MakeTableObjects()) {
      // The definition goes again if its table objects could not be made, so the sender gets 0 and
      // not the id of a table without them.
      ShutDownObject(id);
      return 0;
    }
    return id;
  }
};

// OM_CREATE expects the address of a parsed TableDefinition in p1, as BrowserClass sends it.
class DefinitionClass : public hostobjects::HostClass<TableDefinitionObject> {
 public:
  DefinitionClass() : HostClass(kDefinitionClass) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    if (message == om::classobj::OM_CREATE && !p1) return 0;
    return HostClass::OnMessage(senderId, message, p1, p2);
  }
};

// For instances that are not created from a table pointer: a collection, for one, is created with
// a name as p1. So there is no table check here.
template <typename Instance, const char* name>
class NamedClass : public hostobjects::HostClass<Instance> {
 public:
  NamedClass() : hostobjects::HostClass<Instance>(name) {}
};

// The factory returns null when memory runs out, since it uses the nothrow form of new. A class id
// other than 0 counts as success, also for a class found already registered.
template <typename Class>
bool Register(const char* name) {
  return FindOrRegisterClass(name, &Gate, [] { return static_cast<QVClassObject*>(new (std::nothrow) Class); }) != 0;
}

}  // namespace

bool RegisterDatabaseBrowserClasses() {
  // The chain stops at the first failure. The definition class comes first because BrowserClass
  // sends OM_CREATE to it.
  return Register<DefinitionClass>(kDefinitionClass) && Register<BrowserClass>(kBrowserClass) &&
         Register<TableClass<PhysObject, kPhysObjectClass>>(kPhysObjectClass) &&
         Register<TableClass<BrowserSupport, kSupportClass>>(kSupportClass) &&
         Register<NamedClass<Selection, kSelectionClass>>(kSelectionClass) &&
         Register<NamedClass<WindowCollection, kCollectionClass>>(kCollectionClass);
}

void ShutDownDatabaseBrowserClasses() {
  // Collections go before the browsers they open, and definitions go last because the table
  // objects depend on them. A class that is not registered is skipped.
  for (const char* name : {kCollectionClass, kBrowserClass, kSelectionClass, kSupportClass, kPhysObjectClass, kDefinitionClass})
    if (DWORD cls = FindClass(name)) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
}

// An empty result can mean a null name, no browser of that name or a browser without rows.
std::vector<std::vector<std::string>> BrowserRows(const char* name) {
  for (Browser* b : Browsers())
    if (name && b->Name() == name) return b->View().Texts();
  return {};
}

}  // namespace dbbrowser
