/*
 * Brings the plug-in session up and takes it down again. Start registers the host classes, opens
 * the desktop, loads the listed plug-ins and then restores the saved desktop; once the message
 * loop has ended, Stop saves the desktop and undoes the rest. The two share plugins_, which Start
 * fills in load order and Stop walks backwards.
 */
#include "host_task.h"

#include <algorithm>

#include "db_browser.h"
#include "desktop_file.h"
#include "grid_viewer.h"
#include "gsend.h"
#include "host_log.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"
#include "plugin_list.h"
#include "qvarchive.h"
#include "qvleaf.h"
#include "report_manager.h"

namespace hosttask {

// Only a failed class registration ends the start; a missing frame, a damaged desktop file or a
// plug-in that cannot load is reported and passed over.
bool HostTask::Start(HINSTANCE instance, int show) {
  if (!hostobjects::RegisterHostClasses() || !IsValidObjectId(REGISTERCLASSQVARCHIVE()) ||
      !dbbrowser::RegisterDatabaseBrowserClasses() || !gridview::RegisterGridViewerClasses() ||
      !IsValidObjectId(reportmgr::RegisterReportManager())) {
    Problem("the host classes cannot be registered; no plug-in is loaded");
    return false;
  }
  // Without its windows the host still hosts: the plug-ins then live without a desktop.
  if (desktop_.Open(instance, show))
    loop_.SetPreTranslate([this](MSG* msg) { return desktop_.PreTranslate(msg); });
  else
    Problem("the host desktop cannot be made; the plug-ins run without windows");
  // A desktop file that is not whole is set aside: the session then starts empty.
  const std::string desktopFile = hostdesktop::DesktopFilePath();
  hostdesktop::DesktopFileState state = hostdesktop::CheckDesktopFile(desktopFile);
  if (state == hostdesktop::DesktopFileState::Damaged) {
    const bool aside = hostdesktop::SetDesktopFileAside(desktopFile);
    const std::string text = std::string("The desktop file ") + hostdesktop::kDesktopFileName + " is damaged" +
                             (aside ? std::string("; it was kept as ") + hostdesktop::kSetAsideFileName : std::string()) +
                             ". Tolvex starts with an empty desktop.";
    Problem(text);
    MessageBox(desktop_.Frame(), text.c_str(), "Tolvex", MB_OK | MB_ICONEXCLAMATION);
    // Counts as missing from here on, so restore becomes 0 and the plug-ins make their own
    // instances.
    state = hostdesktop::DesktopFileState::Missing;
  }
  // Settled before the plug-ins load, because each gets the flag at its registration.
  const WORD restore = state == hostdesktop::DesktopFileState::Whole ? 1 : 0;
  PluginList list = ReadPluginList();
  for (const std::string& problem : list.problems) Problem(problem);
  for (const std::string& name : list.names) {
    std::optional<Plugin> plugin = LoadPlugin(name, restore);
    if (!plugin) continue;
    if (!plugin->sheet) UnloadPlugin(*plugin, loop_);
    // One that could not be unloaded yet is tried again at the end.
    if (plugin->sheet) desktop_.AddSheet(plugin->sheet);
    // A finished unload leaves module at 0, so a refused plug-in is dropped here unless it is
    // still busy.
    if (plugin->module) plugins_.push_back(std::move(*plugin));
  }
  // An entry with sheet 0 is a refused plug-in still busy: two hosted and one such give 2, though
  // plugins_ holds three.
  size_t hosted = std::count_if(plugins_.begin(), plugins_.end(), [](const Plugin& p) { return p.sheet != 0; });
  Trace(std::to_string(hosted) + " plug-ins loaded");
  if (restore) {
    const hostdesktop::RestoreResult restored = hostdesktop::RestoreDesktop(desktopFile);
    Trace("desktop restored: " + std::to_string(restored.objects) + " objects, " + std::to_string(restored.windows) +
          " windows" + (restored.read ? "" : " (the file could not be read to its end)"));
  }
  return true;
}

void HostTask::Stop() {
  // The desktop is saved while every plug-in is still there to store its objects.
  const hostdesktop::SaveResult saved = hostdesktop::SaveDesktop(hostdesktop::DesktopFilePath(), desktop_.MdiClient());
  for (const std::string& cls : saved.leftOut) Problem("an object of the class \"" + cls + "\" could not be saved");
  if (!saved.saved) Problem("the desktop could not be saved");
  for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it) {
    // The sheet leaves the desktop first, since UnloadPlugin destroys it.
    desktop_.RemoveSheet(it->sheet);
    UnloadPlugin(*it, loop_);
  }
  plugins_.clear();
  // UnloadPlugin still turns the loop, so the callback goes only now, before the desktop it calls
  // into is closed.
  loop_.SetPreTranslate(nullptr);
  desktop_.Close();
  // The host's own classes, once no plug-in is left to address them.
  if (DWORD archive = FindClass("QVArchive")) GSend(0, archive, om::classobj::OM_SHUT_DOWN_CLASS);
  gridview::ShutDownGridViewerClasses();
  dbbrowser::ShutDownDatabaseBrowserClasses();
  if (DWORD reports = FindClass(reportmgr::kClassName)) GSend(0, reports, om::classobj::OM_SHUT_DOWN_CLASS);
  hostobjects::ShutDownHostClasses();
  // The loop no longer runs, so posts left by the shut-downs are delivered here; otherwise the
  // report could count class objects whose deletion is still waiting.
  hubx::DispatchPosts();
  hubx::Report report = hubx::GetReport();
  if (report.registeredObjects || report.registeredClasses)
    Trace("at the end " + std::to_string(report.registeredObjects) + " objects and " +
          std::to_string(report.registeredClasses) + " classes are still registered");
  Trace("host task ends");
}

}  // namespace hosttask
