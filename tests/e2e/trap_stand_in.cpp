// TRAPSTND, a test plug-in of the trap road's session tests. It stands in for the trap browser (the
// "Trap Browser" object takes the trap manager's records) and reports what the session did to the file
// named by [TrapStandIn] File: with Records=1 one line per record, and every 100 ms a line
// "tick <ms> <records> <beeps> <trap window lines> <bytes of records>". With Severity=N every trap of
// "SNMP Traps" gets that severity at registration (load it after EVTSINK).
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "alertvoy_messages.h"
#include "gsend.h"
#include "hostobjects.h"
#include "id_list.h"
#include "logview_messages.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvclassobject.h"
#include "trap_db_record.h"
#include "win_session.h"
#include "windows.h"

namespace {

struct Report {
  FILE* file = nullptr;
  bool records = false;
  unsigned long count = 0, bytes = 0;
  UINT timer = 0;
} report;

std::string Ini(const char* key) {
  char value[512] = "";
  GetPrivateProfileString("TrapStandIn", key, "", value, sizeof value, "TOLVEX20.INI");
  return value;
}

class Browser : public QVLeaf {
 public:
  using QVLeaf::QVLeaf;
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m != om::trap_browser::OM_BROWSER_APPEND_TRAP) return QVLeaf::OnMessage(s, m, p1, p2);
    const auto* r = reinterpret_cast<const TrapDbRecord*>(p1);
    ++report.count;
    report.bytes += sizeof *r;
    if (report.records && report.file)
      std::fprintf(report.file, "record|%.32s|%.32s|%lu|%.80s|%.255s\n", r->severityName, r->addressName,
                   static_cast<unsigned long>(r->severityColor), r->timeText, r->eventText);
    return 1;
  }
};

class BrowserClass : public QVClassObject {
 public:
  BrowserClass() : QVClassObject(0, "Trap Browser") {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::classobj::OM_CREATE) return CreateInstance(new (std::nothrow) Browser(objectId_, 0));
    return QVClassObject::OnMessage(s, m, p1, p2);
  }
};

void CALLBACK Tick(HWND, UINT, UINT, DWORD now) {
  if (!report.file) return;
  const hostobjects::HostState host = hostobjects::Host();
  std::fprintf(report.file, "tick %lu %lu %zu %zu %lu\n", static_cast<unsigned long>(now), report.count,
               win::Session::Current()->Beeps().size(), host.trapLines.size(), report.bytes);
  if (!host.trapLines.empty()) std::fprintf(report.file, "line|%s\n", host.trapLines.back().text.c_str());
  std::fflush(report.file);
}

}  // namespace

QV_EXPORT LRESULT TRAPSTNDGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

QV_EXPORT DWORD QV_REGISTERDLL(WORD) {
  auto* cls = new (std::nothrow) BrowserClass;
  const DWORD id = cls ? cls->Register(&TRAPSTNDGATE) : 0;
  if (!IsValidObjectId(id)) return 0;
  GSend(0, id, om::classobj::OM_CREATE);
  report.file = std::fopen(Ini("File").c_str(), "w");
  report.records = Ini("Records") == "1";
  const std::string severity = Ini("Severity");
  if (const DWORD agent = FindInstanceByName("Trap Agent", "SNMP Traps"); agent && !severity.empty()) {
    void* list = reinterpret_cast<void*>(GSend(0, agent, om::trap_agent::OM_AGENT_LIST_TRAPS));
    for (DWORD trap : idlist::Ids(list)) GSend(0, agent, om::trap_agent::OM_AGENT_SET_SEVERITY, trap, std::stoi(severity));
    if (idlist::Valid(list)) GLOBALFREEPOINTER(list);
  }
  report.timer = SetTimer(0, 0, 100, &Tick);
  return CORE_CREATEDLLSHEETOBJECT(0, "Trap Stand-in");
}

QV_EXPORT int WEP(int) {
  if (report.timer) KillTimer(0, report.timer);
  Tick(0, 0, 0, GetTickCount());
  if (report.file) std::fclose(report.file);
  report.file = nullptr;
  return 1;
}
