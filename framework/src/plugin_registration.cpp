#include "plugin_registration.h"

#include "gsend.h"
#include "host_messages.h"
#include "host_sheet.h"
#include "ini_access.h"
#include "language_library.h"
#include "object_directory.h"
#include "windows.h"

namespace {

// A registration that fails leaves nothing of its own registered: the host unloads the module,
// and a class left behind would keep a gate in code that is gone. Last registered first; classes
// found registered belong to an earlier registration and stay.
void ShutDownRegistered(const std::vector<DWORD>& registered) {
  for (auto it = registered.rbegin(); it != registered.rend(); ++it) ShutDownObject(*it);
}

// A second registration keeps what the first loaded rather than loading another copy.
void LoadClassResources(PluginModule& m) {
  HINSTANCE library = qv::ResourceModule();
  for (int i = 0; i < 2; ++i)
    if (!m.icons[i]) m.icons[i] = LoadIcon(library, MAKEINTRESOURCE(250 + i));
  if (!m.menu) m.menu = LoadMenu(library, "DLLMenu");
  if (!m.accelerators) m.accelerators = LoadAccelerators(library, "AccelTable");
}

void FreeClassResources(PluginModule& m) {
  for (HICON& icon : m.icons) {
    if (icon) DestroyIcon(icon);
    icon = 0;
  }
  if (m.menu) DestroyMenu(m.menu);
  m.menu = 0;
  // USER keeps accelerator tables for the session: there is no call that frees one.
  m.accelerators = 0;
}

}  // namespace

DWORD RegisterPluginModule(PluginModule& m) {
  std::vector<DWORD> registered;
  if (DWORD leaf = RegisterClassQVLeaf()) registered.push_back(leaf);
  LoadClassResources(m);
  m.classIds.clear();
  for (const PluginClass& c : m.classes) {
    DWORD id = FindClass(c.name);
    if (!id) {
      QVClassObject* cls = c.create();
      id = cls ? cls->Register(c.gate) : 0;
      if (!IsValidObjectId(id)) {
        delete cls;
        ShutDownRegistered(registered);
        return 0;
      }
      registered.push_back(id);
    }
    m.classIds.push_back(id);
  }

  DWORD sheet = CORE_CREATEDLLSHEETOBJECT(m.instance, m.sheetName);
  if (!IsValidObjectId(sheet)) {
    ShutDownRegistered(registered);
    return 0;
  }
  for (size_t i = 0; i < m.classes.size(); ++i)
    if (m.classes[i].onSheet) GSend(0, sheet, om::sheet::OM_ADD_CLASS, m.classIds[i]);

  m.helpManagerId = GetInstanceOfClass("Help Manager Class", 0);
  m.helpId = m.helpManagerId ? static_cast<DWORD>(GSend(0, m.helpManagerId, om::help::OM_HELP_REGISTER,
                                                        reinterpret_cast<LPARAM>(m.helpTitle),
                                                        reinterpret_cast<LPARAM>(m.helpName)))
                             : 0;
  return sheet;
}

BOOL ReleasePluginModule(PluginModule& m) {
  if (m.helpManagerId) GSend(0, m.helpManagerId, om::help::OM_HELP_UNREGISTER, m.helpId);
  m.helpManagerId = m.helpId = 0;
  FreeClassResources(m);
  FreeLanguageLibrary();
  return TRUE;
}
