// The "SNMP TAB" tests' fixture: the table against the test's own "SNMP Server" answering as an agent of
// the test (an AgentTable), with the default compiled MIB, on the driven clock; message boxes recorded.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "class_archive.h"
#include "host_messages.h"
#include "language_texts.h"
#include "message_box.h"
#include "netward_messages.h"
#include "object_directory.h"
#include "oidscope_classes.h"
#include "oidscope_messages.h"
#include "polling_fixture.h"
#include "qvarchive.h"
#include "qvobjectfile.h"
#include "snmp_tab.h"
#include "user_stat.h"
#include "win_paths.h"

#ifndef DEFAULT_BOOK
#error DEFAULT_BOOK names the default compiled MIB
#endif

namespace oidscope_test {
namespace {

using namespace om::tab;
namespace view = om::view;
namespace brwin = om::browser_window;

const Arcs kIfEntry = {1, 3, 6, 1, 2, 1, 2, 2, 1};
constexpr DWORD kIfColumns = 22;

std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

int RecordBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
  Boxes().push_back(std::string(caption) + ": " + text);
  return IDOK;
}

// What the tests' agent answers: the value of a name, or nothing (noSuchName).
using AgentTable = std::map<Arcs, LONG>;

class Tab : public PollingTest {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("oidscope-tab-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    win::SetWindowsDirectoryFolder(dir_.string());
    std::ofstream(dir_ / "TOLVEX20.INI") << "[SNMP]\nMIB=" << DEFAULT_BOOK << "\nnormalForeground=255 0 0\n";
    PollingTest::SetUp();
    std::map<WORD, std::string> texts;
    for (WORD n = 257; n <= 296; ++n) texts[n] = "text " + std::to_string(n);
    texts[518] = "SNMP table";
    UseTexts(texts);
    qv::SetMessageBoxProc(&RecordBox);
    Boxes().clear();
    ASSERT_TRUE(IsValidObjectId(REGISTERCLASSSNMPTAB()));
    if (!UseHostViewer()) MakeClass("Viewer data support");
    fw_test::ThingClass* browsers = MakeClass("SNMP browser");
    browsers->onMake = [this](fw_test::Thing& t) {
      t.onMessage = [this](fw_test::Thing&, DWORD, WORD m, LPARAM p1, LPARAM, LRESULT& r) {
        if (m != brwin::OM_BRWIN_OPEN && m != brwin::OM_BRWIN_REFRESH && m != brwin::OM_BRWIN_SET_IDLE) return false;
        windowMessages.push_back({m, p1});
        r = 1;
        return true;
      };
    };
    fw_test::ThingClass* creators = MakeClass("Agent window");
    creators->onMake = [this](fw_test::Thing& t) {
      t.onMessage = [this](fw_test::Thing&, DWORD, WORD m, LPARAM p1, LPARAM, LRESULT& r) {
        if (m != om::agent_window::OM_TAB_CREATED) return false;
        created.push_back(p1);
        r = 1;
        return true;
      };
    };
    creator = static_cast<DWORD>(To(creators->ObjectId(), om::classobj::OM_CREATE));
  }
  void TearDown() override {
    qv::SetMessageBoxProc(nullptr);
    PollingTest::TearDown();
    std::filesystem::remove_all(dir_);
  }

  // The settings an agent window hands over: 127.0.0.1, "public", polling and refresh as given.
  HGLOBAL AgentSettings(DWORD pollingMs = 1100, DWORD refresh = 0, BYTE retries = 2) {
    UserStat s;
    const BYTE loopback[4] = {127, 0, 0, 1};
    s.SetTransport(1);
    s.SetAddress(new OctetString(loopback, 4));
    s.SetCommunity(new OctetString(reinterpret_cast<const BYTE*>("public"), 6));
    s.SetName("router");
    s.SetTimeout(2000);
    s.SetRetries(retries);
    s.SetPolling(pollingMs);
    s.SetRefresh(refresh);
    return Stored(s);
  }
  // A table the creator asks for; its id (0 when creation failed).
  DWORD Create(const char* root, HGLOBAL settings = 0) {
    if (!settings) settings = AgentSettings();
    const auto id = static_cast<DWORD>(GSend(creator, FindClass(kTabClassName), om::classobj::OM_CREATE,
                                             static_cast<LPARAM>(settings), reinterpret_cast<LPARAM>(root)));
    Settle();
    return IsValidObjectId(id) ? id : 0;
  }
  SnmpTabObject* Table(DWORD id) { return static_cast<SnmpTabObject*>(hubx::ObjectPointer(id)); }

  // ifTable rows of the given indexes, every column an INTEGER of column * 100 + index.
  static AgentTable IfTable(const std::vector<DWORD>& indexes, DWORD columns = kIfColumns) {
    AgentTable t;
    for (DWORD c = 1; c <= columns; ++c)
      for (DWORD i : indexes) {
        Arcs name = kIfEntry;
        name.push_back(c);
        name.push_back(i);
        t[name] = static_cast<LONG>(c * 100 + i);
      }
    return t;
  }

  // Answers every request the server holds from the table as an agent would, until none is left
  // (at most `limit` answers); the requests answered.
  size_t Answer(const AgentTable& table, size_t limit = 1000) {
    size_t answered = 0;
    while (answered_ < submitted.size() && answered < limit) {
      const size_t i = answered_++;
      ++answered;
      const SnmpReq& r = *submitted[i].request;
      std::vector<SnmpVar*> out;
      LONG status = 0, index = 0;
      for (int k = 0; k < r.GetVarCount() && status == 0; ++k) {
        const ObjectIdentifier& oid = *r.GetVar(k)->GetOid();
        Arcs name(oid.GetData(), oid.GetData() + oid.GetLength());
        auto it = r.GetPduType() == SNMP_PDU_GETNEXT ? table.upper_bound(name) : table.find(name);
        if (it == table.end()) {
          status = 2;
          index = k + 1;
          break;
        }
        out.push_back(Binding(it->first, SNMP_SYNTAX_INTEGER, new Integer(it->second)));
      }
      if (status) {
        for (SnmpVar* v : out) delete v;
        Reply(i, {}, status, index);
      } else if (tooBigAbove && r.GetVarCount() > tooBigAbove) {
        for (SnmpVar* v : out) delete v;
        Reply(i, {}, 1, 0);
      } else {
        Reply(i, out);
      }
    }
    return answered;
  }
  // Answers, runs the pause and opens the window.
  void AnswerAndOpen(const AgentTable& table) {
    Answer(table, 1000000);
    Run(55 * 40);
    Answer(table, 1000000);
  }
  std::string CellText(DWORD table, WORD row, WORD column) {
    To(table, view::OM_VIEW_GOTO_ROW, row + 1);
    return reinterpret_cast<const char*>(To(table, view::OM_VIEW_GET_CELL_TEXT, column));
  }
  size_t Opened() const {
    return static_cast<size_t>(std::count_if(windowMessages.begin(), windowMessages.end(),
                                             [](auto& m) { return m.first == brwin::OM_BRWIN_OPEN; }));
  }

  // The grid viewer's class is a stand-in unless a test works with the host's.
  virtual bool UseHostViewer() const { return false; }

  std::filesystem::path dir_;
  DWORD creator = 0;
  std::vector<LPARAM> created;
  std::vector<std::pair<WORD, LPARAM>> windowMessages;
  size_t answered_ = 0;
  int tooBigAbove = 0;  // requests with more bindings answer tooBig
};

}  // namespace
}  // namespace oidscope_test
