#include "plugin_registration.h"

#include "gsend.h"
#include "hostobjects.h"
#include "object_directory.h"
#include "om_messages.h"

namespace {

// Shuts down, in registration order, the classes this module registered itself.
void ShutDownRegistered(const std::vector<DWORD>& registered) {
  for (DWORD id : registered) ShutDownObject(id);
}

}  // namespace

DWORD RegisterPluginModule(PluginModule& m) {
  RegisterClassQVLeaf();
  m.classIds.clear();
  std::vector<DWORD> registered;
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
  for (size_t i = 0; i < m.classes.size(); ++i) {
    if (!m.classes[i].onSheet) continue;
    if (IsValidObjectId(sheet))
      GSend(0, sheet, om::sheet::OM_ADD_CLASS, m.classIds[i]);
    else
      ShutDownObject(m.classIds[i]);
  }

  m.helpManagerId = GetInstanceOfClass("Help Manager Class", 0);
  m.helpId = m.helpManagerId ? static_cast<DWORD>(GSend(0, m.helpManagerId, om::help::OM_HELP_REGISTER,
                                                        reinterpret_cast<LPARAM>(m.helpTitle),
                                                        reinterpret_cast<LPARAM>(m.helpName)))
                             : 0;
  return IsValidObjectId(sheet) ? sheet : 0;
}

BOOL ReleasePluginModule(PluginModule& m) {
  if (m.helpManagerId) GSend(0, m.helpManagerId, om::help::OM_HELP_UNREGISTER, m.helpId);
  m.helpManagerId = m.helpId = 0;
  return TRUE;
}
