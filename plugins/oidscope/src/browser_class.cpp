#include "browser_class.h"

#include <new>

#include "browser_module.h"
#include "browser_window.h"
#include "gsend.h"
#include "host_messages.h"
#include "object_directory.h"
#include "oidscope_messages.h"
#include "qvexport.h"

QV_EXPORT LRESULT BROWSERQVWINGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

BrowserQVWinClass::BrowserQVWinClass(DWORD baseClassId, HICON icon, HMENU menu, HACCEL accelerators)
    : QVClassObject(baseClassId, oidscope::kBrowserClassName), icon_(icon), menu_(menu), accelerators_(accelerators) {}

LRESULT BrowserQVWinClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::classobj::OM_CREATE:
      return Create(senderId, p1, p2);
    case om::classobj::OM_LOAD:
      return Load(p1, p2);
    case om::classobj::OM_CLASS_36:
      return 1;
    case om::browser_class::OM_FIND_BROWSER_WINDOWS:
      return FindWindows(p1);
    case om::object::OM_DESTROY:
      if (const DWORD bitmaps = FindClass("Class BmpWrapper"))
        Send(bitmaps, 83, reinterpret_cast<LPARAM>(oidscope::kBitmapOwner));
      return QVClassObject::OnMessage(senderId, message, p1, p2);
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

// Only a table asks for its own window.
LRESULT BrowserQVWinClass::Create(DWORD senderId, LPARAM table, LPARAM creatable) {
  if (!table || static_cast<DWORD>(table) != senderId) return 0;
  const DWORD host = GetInstanceOfClass("Tolvex", 0);
  if (host) Send(host, om::host::OM_HOST_BEGIN_BUSY);
  auto* window = new (std::nothrow) BrowserQVWin(objectId_, icon_, menu_, accelerators_, creatable != 0);
  const DWORD id = window ? RegisterInstance(window, 0) : 0;
  if (!IsValidObjectId(id)) {
    delete window;
    if (host) Send(host, om::host::OM_HOST_END_BUSY);
    return 0;
  }
  window->SetTable(static_cast<DWORD>(table));
  if (!window->CreateViewer(static_cast<DWORD>(table))) {
    if (host) Send(host, om::host::OM_HOST_END_BUSY);
    window->SetTable(0);  // the table is its asker's to close, not this failed window's
    Send(id, om::object::OM_DESTROY);
    return 0;
  }
  window->MakeToolButtons();
  RegisterWithAddressClass();
  Send(id, om::window::OM_TB_LAY_OUT);
  if (host) Send(host, om::host::OM_HOST_END_BUSY);
  return id;
}

LRESULT BrowserQVWinClass::Load(LPARAM archive, LPARAM number) {
  if (!archive || !number) return 0;
  auto* window = new (std::nothrow) BrowserQVWin(objectId_, icon_, menu_, accelerators_, 1);
  if (!window) return 0;
  if (!LoadInstance(window, archive, number)) return 0;
  RegisterWithAddressClass();
  return 1;
}

LRESULT BrowserQVWinClass::FindWindows(LPARAM address) {
  if (!address) return 0;
  IdArray all, showing;
  if (!ListInstances(oidscope::kBrowserClassName, all)) return 0;
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (const LRESULT has = Send(*it, om::browser_window::OM_BRWIN_HAS_ADDRESS, address); has != 0 && has != -1)
      showing.push_back(*it);
  return reinterpret_cast<LRESULT>(MakeIdList(showing));
}

// The host then asks this class (82) for the windows that show an address.
void BrowserQVWinClass::RegisterWithAddressClass() {
  if (addressRegistered_) return;
  if (const DWORD ip = FindClass("IP Address")) {
    Send(ip, om::address_class::OM_ADDRESS_ADD_FINDER, objectId_, om::browser_class::OM_FIND_BROWSER_WINDOWS);
    addressRegistered_ = true;
  }
}

DWORD RegisterClassBrowserQVWin(HICON icon, HMENU menu, HACCEL accelerators) {
  if (const DWORD id = FindClass(oidscope::kBrowserClassName)) return id;
  const DWORD base = FindClass("QVWindow");
  if (!IsValidObjectId(base)) return base;
  auto* cls = new (std::nothrow) BrowserQVWinClass(base, icon, menu, accelerators);
  if (!cls) return 0;
  const DWORD id = cls->Register(&BROWSERQVWINGATE);
  if (!IsValidObjectId(id)) delete cls;
  return id;
}
