// The host's database browser: the classes LOGVIEW drives ("Datab. browser", "ID DB Phys Object",
// "DB Browser Support" and its selections, "BrowserQVWindowColl") and their message numbers.
#pragma once

#include <string>
#include <vector>

#include "wintypes.h"

namespace om::db_browser {
// "Datab. browser" class: p1 far definition text; the definition object's id.
inline constexpr WORD OM_DB_DEFINE_TABLE = 82;
// "ID DB Phys Object": a new record (p1 far 32-bit handle), one field (p1 far {handle, field number},
// p2 far bytes), commit (p1 handle).
inline constexpr WORD OM_DB_NEW_RECORD = 85;
inline constexpr WORD OM_DB_COMMIT_RECORD = 87;
inline constexpr WORD OM_DB_SET_FIELD = 89;
// "BrowserQVWindowColl": set up (p1 far name, p2 far owner tag), open the browser (p1), its window.
inline constexpr WORD OM_DB_COLL_SETUP = 84;
inline constexpr WORD OM_DB_COLL_OPEN = 96;
inline constexpr WORD OM_DB_COLL_WINDOW = 97;
// "DB Browser Support": a new selection (p1 far text, p2 1), apply one (p1 id), clear.
inline constexpr WORD OM_DB_NEW_SELECTION = 187;
inline constexpr WORD OM_DB_APPLY_SELECTION = 188;
inline constexpr WORD OM_DB_CLEAR_SELECTION = 107;
// A selection: its value (p1 kind, p2 far FARPOOL block {32-bit size, bytes}, taken over), made
// ready (31).
inline constexpr WORD OM_DB_SELECTION_VALUE = 109;
inline constexpr WORD OM_DB_SELECTION_READY = 31;
// "Datab. browser" object: read the file again.
inline constexpr WORD OM_DB_REFRESH = 177;
}  // namespace om::db_browser

namespace dbbrowser {

inline constexpr char kBrowserClass[] = "Datab. browser";
inline constexpr char kPhysObjectClass[] = "ID DB Phys Object";
inline constexpr char kSupportClass[] = "DB Browser Support";
inline constexpr char kSelectionClass[] = "DB Selection";
inline constexpr char kCollectionClass[] = "BrowserQVWindowColl";

bool RegisterDatabaseBrowserClasses();
void ShutDownDatabaseBrowserClasses();

// What the browser object named `name` shows: one text per column per row, newest last.
std::vector<std::vector<std::string>> BrowserRows(const char* name);

}  // namespace dbbrowser
