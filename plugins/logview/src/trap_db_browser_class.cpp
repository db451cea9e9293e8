/*
 * Makes and restores the browser instances, checks the trap file beforehand and keeps the table
 * definition handed to the host's browser class. Init has to succeed before the class is
 * registered, and the definition follows after that. New instances come from CreateInstanceObject
 * or, out of an archive, from OM_LOAD; both register the object first and shut it down if its
 * setup fails.
 */
#include "trap_db_browser_class.h"

#include <new>

#include "btr_table.h"
#include "db_browser.h"
#include "farpool.h"
#include "host_messages.h"
#include "language_texts.h"
#include "logview_messages.h"
#include "logview_texts.h"
#include "object_directory.h"
#include "om_messages.h"
#include "trap_db_browser.h"
#include "trap_file.h"

using namespace logview;

TrapDBBrowserClass::TrapDBBrowserClass() : QVClassObject(0, kClassName), hostClassId_(FindClass("Tolvex")) {}

TrapDBBrowserClass::~TrapDBBrowserClass() {
  // The flag is set once the record manager has been started for this class, so deleting the class
  // object on a failed registration also stops it.
  if (ownsRecordManager_) {
    btr::StopBtrieve();
    btr::FreeNetWareLibrary();
  }
}

BOOL TrapDBBrowserClass::Init() {
  LPCSTR display = GetLanguageText(kTextClass);
  SetDisplayText(display ? display : kClassName);
  // FALSE from the file check or a missing base class ends the registration; a missing display
  // text only falls back to the class name.
  if (!btr::CheckTrapFile(hostClassId_)) return FALSE;
  baseClassId_ = FindClass("QVWindow");
  return IsValidObjectId(baseClassId_);
}

// The class works on without the definition: if the browser class or the text is missing,
// definitionId_ is left alone and no failure is reported.
void TrapDBBrowserClass::CreateBrowserDefinition() {
  const DWORD browserClass = FindClass(dbbrowser::kBrowserClass);
  LPCSTR text = GetLanguageText(kTextDefinition);
  if (!browserClass || !text) return;
  definitionId_ = static_cast<DWORD>(Send(browserClass, om::db_browser::OM_DB_DEFINE_TABLE, reinterpret_cast<LPARAM>(text)));
}

DWORD TrapDBBrowserClass::CreateInstanceObject() {
  auto* browser = new (std::nothrow) TrapDBBrowser(objectId_);
  if (!browser) return 0;
  const DWORD id = RegisterInstance(browser, 0);
  if (!IsValidObjectId(id)) {
    // Ownership changes with registration. Until it succeeds the object is deleted directly;
    // afterwards it is ended through its id, as below when SetHost fails.
    delete browser;
    return id;
  }
  if (!browser->SetHost(hostClassId_)) {
    ShutDownObject(id);
    return 0;
  }
  return id;
}

// Reuses the existing instance and creates one only if there is none. The busy state is ended
// whether or not that worked, and the window is opened only for a valid instance.
void TrapDBBrowserClass::OpenOnRequest() {
  if (IsValidObjectId(hostClassId_)) Send(hostClassId_, om::host::OM_HOST_BEGIN_BUSY);
  DWORD instance = GetInstanceOfClass(kClassName, 0);
  if (!IsValidObjectId(instance)) instance = static_cast<DWORD>(Send(objectId_, om::trap_browser::OM_BROWSER_CREATE));
  if (IsValidObjectId(hostClassId_)) Send(hostClassId_, om::host::OM_HOST_END_BUSY);
  if (IsValidObjectId(instance)) Send(instance, om::trap_browser::OM_BROWSER_OPEN, 0, 0);
}

LRESULT TrapDBBrowserClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  using namespace om::trap_browser;
  switch (message) {
    case om::object::OM_DESTROY:
      if (IsValidObjectId(definitionId_)) ShutDownObject(definitionId_);
      definitionId_ = 0;
      return QVClassObject::OnMessage(senderId, message, p1, p2);
    case om::object::OM_LOAD: {
      // p1 is the archive to read from and p2 the id under which the instance is registered; with
      // either missing nothing is created.
      if (!p1 || !p2) return 0;
      auto* browser = new (std::nothrow) TrapDBBrowser(objectId_);
      if (!browser) return 0;
      const DWORD id = RegisterInstance(browser, static_cast<DWORD>(p2));
      if (!IsValidObjectId(id)) {
        delete browser;
        return id;
      }
      if (Send(id, om::object::OM_LOAD, p1) == 0) {
        ShutDownObject(id);
        return 0;
      }
      return 1;
    }
    case om::object::OM_QUERY_CLOSE:
      // The table definition may refuse the closing with 0, before the base class is asked.
      if (IsValidObjectId(definitionId_) && Send(definitionId_, om::object::OM_QUERY_CLOSE) == 0) return 0;
      return QVClassObject::OnMessage(senderId, message, p1, p2);
    case om::classobj::OM_CREATE:
      // The sender gets 0 even when a window was opened; the id of an instance is answered only by
      // OM_BROWSER_CREATE.
      OpenOnRequest();
      return 0;
    case om::classobj::OM_CLASS_36:
      return 0;
    case OM_BROWSER_CREATE:
      return CreateInstanceObject();
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}
