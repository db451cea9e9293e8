// BRWSTND, a test plug-in of the SNMP browser's session tests. It stands in for the SNMP manager's agent
// window: at registration it asks "SNMP TAB" for the table named by [BrowserStandIn] Root of the agent at
// 127.0.0.1 (community Community, polling Polling ms), and every 200 ms it writes what the table shows to
// the file named by File: "created N" once the table told it, then a block "mode M rows R", the grid
// window's line "grid X Y WIDTH HEIGHT focus F under CLASS" (its client area on the screen, whether it
// has the focus, the class of the window under its middle) and "editor X Y WIDTH HEIGHT" while one of
// its editors has the focus, "child SHOWN TITLE" for each MDI child of the desktop (SHOWN 1 when visible and not iconic) and "active TITLE" for the active one, "window NAME" (the browser
// window's name), "settings POLLING TIMEOUT
// RETRIES COMMUNITY" (the table's, in ms), one line "row|cell|cell|..." per row (at most 40 rows),
// ended by "end". With Open=0 no table is asked for (a
// desktop restored from its file brings its own). With Edit=1 the browser window, once open on rows,
// gets the command that edits its current cell (0x8201), as its menu item gives it.
#include <cstdio>
#include <new>
#include <string>

#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "host_sheet.h"
#include "netward_messages.h"
#include "object_directory.h"
#include "oidscope_messages.h"
#include "qvclassobject.h"
#include "qvobjectfile.h"
#include "user_stat.h"
#include "window_messages.h"
#include "windows.h"

namespace {

constexpr WORD kAsk = 300;
constexpr WORD kMaxRows = 40;

std::string Ini(const char* key, const char* fallback = "") {
  char value[512] = "";
  GetPrivateProfileString("BrowserStandIn", key, fallback, value, sizeof value, "TOLVEX20.INI");
  return value;
}

struct Report {
  std::string file;
  DWORD owner = 0;
  UINT timer = 0;
  bool edited = false;
} report;

// The first "SNMP TAB" instance: the stand-in's own table, or the one a restored desktop brought.
DWORD TheTable() {
  IdArray tables;
  return ListInstances("SNMP TAB", tables) && !tables.empty() ? tables.front() : 0;
}

BOOL CALLBACK FindGrid(HWND w, LPARAM found) {
  char name[64] = "";
  GetClassName(w, name, sizeof name);
  if (std::string(name) != "__QV_BrowserWindow") return TRUE;
  *reinterpret_cast<HWND*>(found) = w;
  return FALSE;
}

BOOL CALLBACK FindGridIn(HWND top, LPARAM found) {
  EnumChildWindows(top, &FindGrid, found);
  return *reinterpret_cast<HWND*>(found) == 0;
}

// The grid window: its client area on the screen, whether it has the focus, and the class of the
// window under its client area's middle.
void ReportGrid(FILE* f) {
  HWND grid = 0;
  EnumWindows(&FindGridIn, reinterpret_cast<LPARAM>(&grid));
  if (!grid) return;
  RECT c{};
  GetClientRect(grid, &c);
  POINT origin{0, 0};
  ClientToScreen(grid, &origin);
  char under[64] = "";
  GetClassName(WindowFromPoint(POINT{origin.x + c.right / 2, origin.y + c.bottom / 2}), under, sizeof under);
  std::fprintf(f, "grid %ld %ld %ld %ld focus %d under %s\n", static_cast<long>(origin.x), static_cast<long>(origin.y),
               static_cast<long>(c.right), static_cast<long>(c.bottom), GetFocus() == grid ? 1 : 0, under);
  // An editor of the grid's with the focus: its place on the screen, over the cell it edits.
  for (HWND w = GetFocus(); w && w != grid; w = GetParent(w)) {
    if (GetParent(w) != grid) continue;
    RECT r{};
    GetWindowRect(GetFocus(), &r);
    std::fprintf(f, "editor %ld %ld %ld %ld\n", static_cast<long>(r.left), static_cast<long>(r.top),
                 static_cast<long>(r.right - r.left), static_cast<long>(r.bottom - r.top));
    break;
  }
}

BOOL CALLBACK FindMdiClient(HWND w, LPARAM found) {
  char name[64] = "";
  GetClassName(w, name, sizeof name);
  if (lstrcmpi(name, "MDIClient") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = w;
  return FALSE;
}

BOOL CALLBACK FindMdiClientIn(HWND top, LPARAM found) {
  EnumChildWindows(top, &FindMdiClient, found);
  return *reinterpret_cast<HWND*>(found) == 0;
}

void ReportChildren(FILE* f) {
  HWND client = 0;
  EnumWindows(&FindMdiClientIn, reinterpret_cast<LPARAM>(&client));
  if (const auto active = client ? static_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)) : 0) {
    char title[128] = "";
    GetWindowText(active, title, sizeof title);
    std::fprintf(f, "active %s\n", title);
  }
  for (HWND w = client ? GetWindow(client, GW_CHILD) : 0; w; w = GetWindow(w, GW_HWNDNEXT)) {
    char title[128] = "";
    GetWindowText(w, title, sizeof title);
    std::fprintf(f, "child %d %s\n", IsWindowVisible(w) && !IsIconic(w) ? 1 : 0, title);
  }
}

void ReportSettings(FILE* f, DWORD table) {
  const auto handle = static_cast<HGLOBAL>(LOWORD(GSend(0, table, om::tab::OM_TAB_GET_SETTINGS)));
  if (!handle) return;
  CObject* loaded = nullptr;
  try {
    loaded = LoadObjectFromMemory(handle, TRUE);
  } catch (CException* e) {
    e->Delete();
    return;
  }
  if (const auto* s = dynamic_cast<const UserStat*>(loaded)) {
    const OctetString* c = s->GetCommunity();
    const std::string community = c ? std::string(reinterpret_cast<const char*>(c->GetData()), c->GetLength()) : "";
    std::fprintf(f, "settings %lu %lu %u %s\n", static_cast<unsigned long>(s->GetPolling()),
                 static_cast<unsigned long>(s->GetTimeout()), static_cast<unsigned>(s->GetRetries()), community.c_str());
  }
  delete loaded;
}

void CALLBACK Tick(HWND, UINT, UINT, DWORD) {
  FILE* f = std::fopen(report.file.c_str(), "a");
  if (!f) return;
  if (const DWORD t = TheTable()) {
    const auto rows = static_cast<WORD>(GSend(0, t, om::view::OM_VIEW_GET_ROW_COUNT));
    const auto columns = static_cast<WORD>(GSend(0, t, om::view::OM_VIEW_GET_COLUMN_COUNT));
    IdArray windows;
    ListInstances("SNMP browser", windows);
    const long mode = static_cast<long>(GSend(0, t, om::tab::OM_TAB_GET_MODE));
    std::fprintf(f, "mode %ld rows %u windows %zu\n", mode, rows, windows.size());
    ReportGrid(f);
    ReportChildren(f);
    if (!windows.empty()) {
      auto* name = reinterpret_cast<char*>(GSend(0, windows.front(), om::object::OM_GET_NAME));
      std::fprintf(f, "window %s\n", IsNullObjectId(name) ? "" : name);
      if (!IsNullObjectId(name)) GLOBALFREEPOINTER(name);
    }
    ReportSettings(f, t);
    if (!report.edited && Ini("Edit") == "1" && windows.size() == 1 && mode == 0 && rows > 0) {
      report.edited = true;
      GSend(0, windows.front(), om::window::OM_WINDOW_COMMAND, 0x8201);
    }
    for (WORD r = 1; r <= rows && r <= kMaxRows; ++r) {
      GSend(0, t, om::view::OM_VIEW_GOTO_ROW, r);
      std::string line = "row";
      for (WORD c = 0; c < columns; ++c) {
        const auto* text = reinterpret_cast<const char*>(GSend(0, t, om::view::OM_VIEW_GET_CELL_TEXT, c));
        line += "|";
        line += IsNullObjectId(text) ? "" : text;
      }
      std::fprintf(f, "%s\n", line.c_str());
    }
  }
  std::fprintf(f, "end\n");
  std::fclose(f);
}

class StandIn : public QVLeaf {
 public:
  using QVLeaf::QVLeaf;
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == kAsk) return Ask();
    if (m == om::agent_window::OM_TAB_CREATED) {
      if (FILE* f = std::fopen(report.file.c_str(), "a")) {
        std::fprintf(f, "created %ld\n", static_cast<long>(p1));
        std::fclose(f);
      }
      return 1;
    }
    return QVLeaf::OnMessage(s, m, p1, p2);
  }

 private:
  LRESULT Ask() {
    UserStat s;
    const BYTE loopback[4] = {127, 0, 0, 1};
    const std::string community = Ini("Community", "public");
    s.SetTransport(1);
    s.SetAddress(new OctetString(loopback, 4));
    s.SetCommunity(new OctetString(reinterpret_cast<const BYTE*>(community.data()), static_cast<int>(community.size())));
    s.SetName("agent");
    s.SetTimeout(2000);
    s.SetRetries(1);
    s.SetPolling(static_cast<DWORD>(std::stoul(Ini("Polling", "2000"))));
    HGLOBAL stored = StoreObjectToMemory(&s);
    const std::string root = Ini("Root", "ifTable");
    return Send(FindClass("SNMP TAB"), om::classobj::OM_CREATE, static_cast<LPARAM>(stored),
                reinterpret_cast<LPARAM>(root.c_str()));
  }
};

class StandInClass : public QVClassObject {
 public:
  StandInClass() : QVClassObject(0, "Browser Stand-In") {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::classobj::OM_CREATE) return CreateInstance(new (std::nothrow) StandIn(objectId_, 0));
    return QVClassObject::OnMessage(s, m, p1, p2);
  }
};

}  // namespace

QV_EXPORT LRESULT BROWSERSTANDINGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

QV_EXPORT DWORD QV_REGISTERDLL(WORD restore) {
  report.file = Ini("File");
  if (FindClass("Browser Stand-In")) return 0;
  auto* cls = new (std::nothrow) StandInClass;
  const DWORD id = cls ? cls->Register(&BROWSERSTANDINGATE) : 0;
  if (!IsValidObjectId(id)) {
    delete cls;
    return 0;
  }
  report.owner = static_cast<DWORD>(GSend(0, id, om::classobj::OM_CREATE));
  if (Ini("Open", "1") == "1" && !restore) GPost(0, report.owner, kAsk);
  report.timer = SetTimer(0, 0, 200, &Tick);
  const DWORD sheet = CORE_CREATEDLLSHEETOBJECT(0, "Browser Stand-In");
  return IsValidObjectId(sheet) ? sheet : id;
}

QV_EXPORT int WEP(int) {
  if (report.timer) KillTimer(0, report.timer);
  report.timer = 0;
  return 1;
}
