/*
 * Registers the host's object classes by name, creates the objects that must exist from the start,
 * and later shuts the classes down. Each class gets HostGate as its entry function and a factory
 * that makes its class object. Registration stops at the first failure, whereas shutdown walks a
 * fixed list of names. A class added to one function must therefore be added to the other.
 */
#include <new>
#include <type_traits>

#include "address_classes.h"
#include "drag_agent.h"
#include "gsend.h"
#include "host_class.h"
#include "host_entities.h"
#include "host_objects.h"
#include "navigator.h"
#include "object_directory.h"
#include "tool_buttons.h"
#include "typed_address.h"

namespace hostobjects {
namespace {

LRESULT HostGate(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

// The name is a template argument so that the factory lambda can use it without a capture. If
// single is true, the class also gets its one instance right away.
template <typename Instance, const char* name, typename Class = HostClass<Instance>>
bool Register(bool single) {
  DWORD id = FindOrRegisterClass(name, &HostGate, [] {
    // The plain HostClass takes the name, while a class of its own, such as TolvexHostClass, sets
    // its name in a default constructor. The choice must be made at compile time, because the
    // branch not taken need not compile for the given Class.
    if constexpr (std::is_same_v<Class, HostClass<Instance>>)
      return static_cast<QVClassObject*>(new (std::nothrow) Class(name));
    else
      return static_cast<QVClassObject*>(new (std::nothrow) Class());
  });
  if (!id) return false;
  // An existing instance is kept, so calling this again makes no second one.
  if (single && !GetInstanceOfClass(name, 0))
    return IsValidObjectId(static_cast<DWORD>(GSend(0, id, om::classobj::OM_CREATE)));
  return true;
}

// An address class answers at its class object and makes no instances.
template <typename Class>
bool RegisterAddressClass(const char* name) {
  return FindOrRegisterClass(name, &HostGate, [] { return static_cast<QVClassObject*>(new (std::nothrow) Class); }) != 0;
}

}  // namespace

bool RegisterHostClasses() {
  // The chain ends at the first registration that fails and answers false; the classes registered
  // before it stay registered.
  return Register<SheetObject, kSheetClass>(false) && Register<HelpManager, kHelpClass>(true) &&
         Register<ClassShutDown, kShutDownClass>(false) && Register<HwndMap, kHwndMapClass>(true) &&
         Register<TolvexHost, kHostClass, TolvexHostClass>(true) &&
         RegisterAddressClass<IpAddressClass>(kIpAddressClass) &&
         RegisterAddressClass<ObjectIdAddressClass>(kObjectIdAddressClass) &&
         Register<MapWindow, kMapClass, MapClass>(false) &&
         Register<BitmapObject, kBmpWrapperClass, BmpWrapperClass>(false) &&
         Register<ToolButton, kToolButtonClass, ToolButtonClass<false>>(false) &&
         Register<ToolButton, kToolBarSwitchClass, ToolButtonClass<true>>(false) &&
         Register<ObjectArray, kObjectArrayClass>(false) && Register<AboutObject, kAboutClass>(false) &&
         Register<AboutObject, kCubeClass, CubeClass>(false) && Register<VariableEntity, kVariableEntityClass>(false) &&
         Register<DragAgent, kDragAgentClass>(true) && Register<Navigator, kNavigatorClass>(true) &&
         FindOrRegisterClass(kConnectionClass, &HostGate,
                             [] { return static_cast<QVClassObject*>(new (std::nothrow) ConnectionClass); }) != 0;
}

// The help manager last: the others may still ask it for help while they go.
void ShutDownHostClasses() {
  // Names that were not registered are skipped, so this also works after a partly failed start.
  // The tool button classes go before the bitmap class, since buttons send messages to bitmap
  // objects.
  for (const char* name :
       {kNavigatorClass, kDragAgentClass, kVariableEntityClass, kObjectArrayClass, kAboutClass, kCubeClass,
        kConnectionClass, kToolButtonClass, kToolBarSwitchClass, kBmpWrapperClass, kMapClass, kSheetClass,
        kShutDownClass, kHwndMapClass, kHostClass, kIpAddressClass, kObjectIdAddressClass, kHelpClass})
    if (DWORD cls = FindClass(name)) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
}

}  // namespace hostobjects
