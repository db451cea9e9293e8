// The editing tests' fixture: "SNMP TAB" through the host's real viewer and grid window, the cell
// editors with CTL3D, keys as the operator presses them.
#pragma once

#include "afxwin.h"
#include "ctl3d_calls.h"
#include "grid_viewer.h"
#include "tab_fixture.h"
#include "windows.h"

#ifndef CTL3D_MODULE_DIR
#error CTL3D_MODULE_DIR names the folder of the CTL3D module
#endif

namespace oidscope_test {
namespace {

namespace gw = om::grid_window;

constexpr WORD kAdminStatus = 6, kMtu = 3;  // columns from 0: ifAdminStatus (enumerated), ifMtu

class Edit : public Tab {
 protected:
  bool UseHostViewer() const override { return true; }
  void SetUp() override {
    Tab::SetUp();
    ctl3d_ = LoadLibrary(CTL3D_MODULE_DIR "/ctl3d.so");
    ASSERT_GT(ctl3d_, 32);
    win::user::RegisterStandardClasses();
    ASSERT_TRUE(gridview::RegisterGridViewerClasses());
    std::map<WORD, std::string> texts;
    for (WORD n = 257; n <= 296; ++n) texts[n] = "text " + std::to_string(n);
    texts[278] = "<new>";
    texts[518] = "SNMP table";
    texts[769] = "Cannot set \"";
    texts[771] = "\": an integer is expected.";
    UseTexts(texts);
  }
  void TearDown() override {
    if (grid && IsWindow(grid)) DestroyWindow(grid);
    if (IsValidObjectId(table)) To(table, om::object::OM_DESTROY);
    if (IsValidObjectId(viewer)) To(viewer, om::object::OM_DESTROY);
    Settle();
    gridview::ShutDownGridViewerClasses();
    CWnd::DeleteTempMap();
    qv::ctl3d::Release();
    FreeLibrary(ctl3d_);
    Tab::TearDown();
  }

  // ifTable of the agent in a grid of the host's, as a browser window shows it.
  void Open(const AgentTable& agent, const char* root = "ifTable") {
    agent_ = agent;
    table = Create(root);
    ASSERT_NE(table, 0u);
    AnswerAndOpen(agent_);
    viewer = static_cast<DWORD>(To(FindClass(gridview::kViewerClass), om::classobj::OM_CREATE, table));
    ASSERT_TRUE(IsValidObjectId(viewer));
    grid = CreateWindow(gridview::kGridWindowClass, "Browser", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 300, 0, 0,
                        0, nullptr);
    ASSERT_NE(grid, 0);
    SendMessage(grid, gw::GW_SET_VIEWER, 0, static_cast<LPARAM>(viewer));
    SendMessage(grid, gw::GW_START, 0, 0);
    SetFocus(grid);
  }
  void Key(int vk) {
    session->KeyDown(vk);
    session->KeyUp(vk);
    session->RunUntilIdle();
    Settle();
  }
  void Type(const std::string& text) {
    for (char c : text) Key(c == '-' ? 0xBD : (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
  }
  gridview::GridScreen Screen() { return gridview::ScreenOf(grid); }
  // The grid's current cell moved to (row from 1, column) with the keyboard.
  void GoTo(DWORD row, WORD column) {
    Key(VK_HOME);
    for (WORD c = 0; c < column; ++c) Key(VK_RIGHT);
    for (int i = 0; i < 100 && Screen().currentRow > row; ++i) Key(VK_UP);
    for (int i = 0; i < 100 && Screen().currentRow < row; ++i) Key(VK_DOWN);
    ASSERT_EQ(Screen().currentRow, row);
    ASSERT_EQ(Screen().currentColumn, column);
  }
  // The SETs the agent was sent since the last look.
  std::vector<const SnmpReq*> Sets() {
    std::vector<const SnmpReq*> out;
    for (size_t i = answered_; i < submitted.size(); ++i)
      if (submitted[i].request->GetPduType() == SNMP_PDU_SET) out.push_back(submitted[i].request.get());
    return out;
  }
  // Answers the last SET with the status; its values stay the agent's when it is taken.
  void AnswerSet(LONG status, LONG index = 0) {
    ASSERT_FALSE(submitted.empty());
    const size_t i = submitted.size() - 1;
    ASSERT_EQ(submitted[i].request->GetPduType(), SNMP_PDU_SET);
    answered_ = submitted.size();
    Reply(i, {}, status, index);
    Settle();
  }

  HINSTANCE ctl3d_ = 0;
  DWORD table = 0, viewer = 0;
  HWND grid = 0;
  AgentTable agent_;
};

}  // namespace
}  // namespace oidscope_test
