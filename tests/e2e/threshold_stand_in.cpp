// THRSTND, a test plug-in of the threshold road. It stands in for the window variables are dragged from:
// each time the file named by [ThresholdRoad] Drag appears (while the operator holds the mouse button
// down) it removes it and starts a drag of a "Variable Entity" through the host's "DDAgent Class"; the
// target that takes the drop asks it (38) for the variables: one "Snmp Var" "agent - valueN" (N the
// OID's last number) for each OID of Oids (blank-separated, on the agent at 127.0.0.1, community public),
// or of the Drag file when it names some, in one "Object Array Class" object. Every 200 ms it writes to
// the file named by File what the operator would see: the caption of the active window ("active
// CAPTION"), the control room's client area on the screen ("room X Y WIDTH HEIGHT ICONIC"), how many
// drags started ("dragging N"), ended ("ended N") and of those ended without a drop ("cancelled N"), the
// number of thresholds in the control room ("thresholds N"), each threshold's name and whether it is in
// alarm ("threshold NAME|ALARM"), the thresholds' report lines ("reportline TEXT"), and the trap window's
// lines ("trapline TEXT"), ended by "end". When the file named by Show exists it restores and maximises
// the control room, once.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "host_sheet.h"
#include "hostobjects.h"
#include "object_directory.h"
#include "qvclassobject.h"
#include "qvobjectfile.h"
#include "snmp_req.h"
#include "snmp_var.h"
#include "user_stat.h"
#include "window_messages.h"
#include "windows.h"

namespace {

std::string Ini(const char* key, const char* fallback = "") {
  char value[512] = "";
  GetPrivateProfileString("ThresholdRoad", key, fallback, value, sizeof value, "TOLVEX20.INI");
  return value;
}

struct State {
  std::string file, show, drag;
  DWORD owner = 0;
  UINT timer = 0;
  bool shown = false;
  int dragging = 0, ended = 0, cancelled = 0;
  std::string dragOids;  // the OIDs of the drag that runs; empty: Oids
} state;

DWORD ControlRoom() { return GetInstanceOfClass("ControlPanel", 0); }

std::string TakeName(LRESULT farText) {
  auto* text = reinterpret_cast<char*>(farText);
  if (IsNullObjectId(text)) return {};
  std::string s = text;
  GLOBALFREEPOINTER(text);
  return s;
}

void ShowControlRoom() {
  const DWORD room = ControlRoom();
  const auto window = room ? static_cast<HWND>(GSend(0, room, om::window::OM_GET_WINDOW_HANDLE)) : 0;
  const DWORD host = GetInstanceOfClass("Tolvex", 0);
  const auto client = host ? static_cast<HWND>(GSend(0, host, om::host::OM_HOST_GET_MDI_CLIENT)) : 0;
  if (!window || !client) return;
  SendMessage(client, WM_MDIRESTORE, window, 0);
  SendMessage(client, WM_MDIMAXIMIZE, window, 0);
  state.shown = true;
}

std::string DragOids(const std::string& file) {
  std::ifstream in(file);
  std::string oids, word;
  while (in >> word)
    if (word.find('.') != std::string::npos) oids += word + " ";
  return oids;
}

void StartDrag() {
  state.dragOids = DragOids(state.drag);
  std::error_code ignored;
  std::filesystem::remove(state.drag, ignored);
  const DWORD entityClass = FindClass("Variable Entity");
  const DWORD agent = GetInstanceOfClass("DDAgent Class", 0);
  if (!entityClass || !agent) return;
  const auto entity = static_cast<DWORD>(GSend(0, entityClass, om::classobj::OM_CREATE));
  if (GSend(state.owner, agent, om::drag_agent::OM_DD_START_DRAG, entity, 5) == 1) ++state.dragging;
  else GSend(0, entity, om::object::OM_DESTROY);
}

void CALLBACK Tick(HWND, UINT, UINT, DWORD) {
  if (!state.shown && !state.show.empty() && std::filesystem::exists(state.show)) ShowControlRoom();
  if (!state.drag.empty() && std::filesystem::exists(state.drag)) StartDrag();
  if (state.file.empty()) return;
  std::ostringstream out;
  char caption[128] = "";
  if (const HWND active = GetActiveWindow()) GetWindowText(active, caption, sizeof caption);
  out << "active " << caption << "\n";
  const DWORD room = ControlRoom();
  if (const auto window = room ? static_cast<HWND>(GSend(0, room, om::window::OM_GET_WINDOW_HANDLE)) : 0) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    out << "room " << origin.x << " " << origin.y << " " << client.right << " " << client.bottom << " "
        << (IsIconic(window) ? 1 : 0) << "\n";
  }
  out << "dragging " << state.dragging << "\nended " << state.ended << "\ncancelled " << state.cancelled << "\n";
  const auto count = room ? GSend(0, room, om::window::OM_COUNT_CHILDREN) : 0;
  out << "thresholds " << count << "\n";
  for (LRESULT i = 0; i < count; ++i) {
    const auto child = static_cast<DWORD>(GSend(0, room, om::window::OM_GET_CHILD_AT, i));
    out << "threshold " << TakeName(GSend(0, child, om::object::OM_GET_NAME)) << "|" << GSend(0, child, 181) << "\n";
  }
  for (LRESULT i = 0; i < count; ++i) {
    std::vector<std::string> lines;
    GSend(0, static_cast<DWORD>(GSend(0, room, om::window::OM_GET_CHILD_AT, i)), 182, reinterpret_cast<LPARAM>(&lines));
    for (const std::string& line : lines) out << "reportline " << line << "\n";
  }
  for (const hostobjects::TrapLine& line : hostobjects::Host().trapLines) out << "trapline " << line.text << "\n";
  out << "end\n";
  const std::string temporary = state.file + ".new";
  if (FILE* f = std::fopen(temporary.c_str(), "w")) {
    std::fputs(out.str().c_str(), f);
    std::fclose(f);
    std::rename(temporary.c_str(), state.file.c_str());
  }
}

// A stored GET of one OID on the agent, as the SNMP manager hands a variable's request to "Snmp Var".
HGLOBAL StoredRequest(const std::vector<DWORD>& arcs) {
  UserStat agent;
  const BYTE loopback[4] = {127, 0, 0, 1};
  agent.SetTransport(1);
  agent.SetAddress(new OctetString(loopback, 4));
  agent.SetCommunity(new OctetString(reinterpret_cast<const BYTE*>("public"), 6));
  agent.SetName("agent");
  agent.SetTimeout(2000);
  agent.SetRetries(1);
  agent.SetPolling(1000);
  SnmpReq request(1, SNMP_PDU_GET, &agent);
  request.SetVarCount(1);
  request.ElementAt(0) =
      new SnmpVar(new ObjectIdentifier(arcs.data(), static_cast<WORD>(arcs.size())), SNMP_SYNTAX_NULL, nullptr);
  return StoreObjectToMemory(&request);
}

class StandIn : public QVLeaf {
 public:
  using QVLeaf::QVLeaf;
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    switch (m) {
      case om::drop_target::OM_DROP_CONVERT:
        return Variables();
      case om::drop_target::OM_DRAG_DISCARD_ENDED:
        ++state.cancelled;
        [[fallthrough]];
      case om::drop_target::OM_DRAG_DISCARD:
        ++state.ended;
        GSend(0, static_cast<DWORD>(p1), om::object::OM_DESTROY);
        return 1;
      default:
        return QVLeaf::OnMessage(s, m, p1, p2);
    }
  }

 private:
  // The dragged entity's variables, in an array the target takes.
  LRESULT Variables() {
    const DWORD variableClass = FindClass("Snmp Var"), arrayClass = FindClass("Object Array Class");
    if (!variableClass || !arrayClass) return 0;
    const auto array = static_cast<DWORD>(GSend(0, arrayClass, om::classobj::OM_CREATE));
    std::istringstream oids(state.dragOids.empty() ? Ini("Oids") : state.dragOids);
    for (std::string oid; oids >> oid;) {
      std::vector<DWORD> arcs;
      std::istringstream parts(oid);
      for (std::string arc; std::getline(parts, arc, '.');)
        if (!arc.empty()) arcs.push_back(static_cast<DWORD>(std::stoul(arc)));
      if (arcs.empty()) continue;
      const std::string label = "agent - value" + std::to_string(arcs.back());
      const auto variable =
          static_cast<DWORD>(GSend(0, variableClass, om::classobj::OM_CREATE, static_cast<LPARAM>(StoredRequest(arcs)),
                                   reinterpret_cast<LPARAM>(label.c_str())));
      if (IsValidObjectId(variable)) GSend(0, array, 32, variable);
    }
    return array;
  }
};

class StandInClass : public QVClassObject {
 public:
  StandInClass() : QVClassObject(0, "Threshold Stand-In") {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::classobj::OM_CREATE) return CreateInstance(new (std::nothrow) StandIn(objectId_, 0));
    return QVClassObject::OnMessage(s, m, p1, p2);
  }
};

}  // namespace

QV_EXPORT LRESULT THRESHOLDSTANDINGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

QV_EXPORT DWORD QV_REGISTERDLL(WORD) {
  state.file = Ini("File");
  state.show = Ini("Show");
  state.drag = Ini("Drag");
  if (FindClass("Threshold Stand-In")) return 0;
  auto* cls = new (std::nothrow) StandInClass;
  const DWORD id = cls ? cls->Register(&THRESHOLDSTANDINGATE) : 0;
  if (!IsValidObjectId(id)) {
    delete cls;
    return 0;
  }
  state.owner = static_cast<DWORD>(GSend(0, id, om::classobj::OM_CREATE));
  state.timer = SetTimer(0, 0, 200, &Tick);
  const DWORD sheet = CORE_CREATEDLLSHEETOBJECT(0, "Threshold Stand-In");
  return IsValidObjectId(sheet) ? sheet : id;
}

QV_EXPORT int WEP(int) {
  if (state.timer) KillTimer(0, state.timer);
  state.timer = 0;
  return 1;
}
