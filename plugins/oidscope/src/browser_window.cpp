#include "browser_window.h"

#include <string>

#include "browser_module.h"
#include "c3d_dialogs.h"
#include "farpool.h"
#include "gsend.h"
#include "alertvoy_messages.h"
#include "host_messages.h"
#include "language_texts.h"
#include "message_box.h"
#include "module_help.h"
#include "object_directory.h"
#include "oidscope_messages.h"
#include "shared_gdi.h"
#include "snmp_settings_dialog.h"
#include "stored_objects.h"
#include "user_stat.h"
#include "windows.h"

namespace {

using namespace om::browser_window;
using om::grid_window::GW_SET_VIEWER;

constexpr DWORD kHelpContext = 0xBFFE;
constexpr WORD kWindowText = 3017;  // the host's keyboard message (lParam the MSG), translated as an accelerator
constexpr WORD kMenuHelpLine = 131;
constexpr WORD kHoldTable = 139, kHoldGrid = 149;
constexpr WORD kStatus = 107, kStatusBack = 108, kStatus109 = 109;

// Command ids of menu items and tool buttons.
enum : WORD {
  kCmdFitColumns = 0x8101, kCmdRepaint = 0x8102, kCmdRefresh = 0x8103,
  kCmdSet = 0x8201, kCmdAddLine = 0x8202, kCmdDropLine = 0x8203, kCmdRename = 0x8204, kCmdCreateRow = 0x8205,
  kCmdTrapBrowser = 0x8206, kCmdSettings = 0x8301,
  kCmdNarrow = 0x8401, kCmdWiden = 0x8402,
  kKeyRepaint = 0x8501, kKeySet = 0x8502, kKeyAddLine = 0x8503, kKeyDropLine = 0x8504, kKeyCreateRow = 0x8505,
};

// The rename dialog (template 100): the name in edit 102.
class RenameDialog : public C3DModalDialog {
 public:
  RenameDialog(CWnd* parent, std::string name)
      : C3DModalDialog(100, parent, oidscope::Help().helpObject, oidscope::Help().helpId, 0x8602),
        name(std::move(name)) {}
  BOOL OnInitDialog() override {
    const BOOL focus = C3DModalDialog::OnInitDialog();
    ::SendDlgItemMessage(m_hWnd, kName, EM_LIMITTEXT, 255, 0);
    SetDlgItemText(kName, name.c_str());
    // The name is set after the focus: chosen whole, so that typing replaces it.
    ::SendDlgItemMessage(m_hWnd, kName, EM_SETSEL, 0, MAKELPARAM(0, -1));
    return focus;
  }
  void OnOK() override {
    char text[256] = "";
    GetDlgItemText(kName, text, sizeof text);
    name = text;
    C3DModalDialog::OnOK();
  }
  std::string name;

 private:
  static constexpr int kName = 102;
};

}  // namespace

BrowserQVWin::BrowserQVWin(DWORD classId, HICON icon, HMENU menu, HACCEL accelerators, WORD creatable)
    : ToolBarFrame(classId, icon, menu, accelerators, oidscope::Help().helpObject, oidscope::Help().helpId),
      creatable_(creatable) {
  for (int i = 0; i < 3; ++i) subMenus_[i] = menu ? GetSubMenu(menu, i) : 0;
  AcquireSharedGdi();
  SetHelpContext(kHelpContext);
}

BrowserQVWin::~BrowserQVWin() {
  if (child_ && IsWindow(child_)) SendMessage(child_, WM_CLOSE, 0, 0);
  ReleaseSharedGdi();
}

bool BrowserQVWin::CreateViewer(DWORD table) {
  SendToHost(om::host::OM_HOST_BEGIN_BUSY);
  const DWORD cls = FindClass(oidscope::kViewerClassName);
  viewer_ = cls ? static_cast<DWORD>(Send(cls, om::classobj::OM_CREATE, table)) : 0;
  if (!IsValidObjectId(viewer_)) viewer_ = 0;
  if (viewer_) {
    auto* name = reinterpret_cast<char*>(Send(viewer_, om::object::OM_GET_NAME));
    if (!IsNullObjectId(name)) {
      SetName(name);
      GLOBALFREEPOINTER(name);
    }
  }
  SendToHost(om::host::OM_HOST_END_BUSY);
  return viewer_ != 0;
}

// The five buttons, a gap after the first, when the host has the tool-bar classes.
void BrowserQVWin::MakeToolButtons() {
  const DWORD bitmaps = FindClass("Class BmpWrapper"), button = FindClass("Tool Button");
  if (!bitmaps || !button || !FindClass("Tool Bar Switch")) return;
  const struct {
    const char* bitmap;
    WORD command;
  } buttons[] = {{"BTNRefresh", kCmdRepaint}, {"BTNSet", kCmdSet}, {"BTNAddLine", kCmdAddLine},
                 {"BTNDelLine", kCmdDropLine}, {"BTNCreateLine", kCmdCreateRow}};
  bool first = true;
  for (const auto& b : buttons) {
    const LRESULT bitmap = Send(bitmaps, 82, reinterpret_cast<LPARAM>(oidscope::kBitmapOwner),
                                reinterpret_cast<LPARAM>(b.bitmap));
    const auto made = static_cast<DWORD>(Send(button, om::classobj::OM_CREATE, bitmap, b.command));
    if (!IsValidObjectId(made)) continue;
    Send(objectId_, om::window::OM_TB_INSERT, made, -1);
    if (first) Send(objectId_, om::window::OM_TB_INSERT_GAP, -1);
    first = false;
  }
}

LRESULT BrowserQVWin::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::object::OM_DESTROY:
      if (IsValidObjectId(table_)) Send(table_, om::object::OM_DESTROY);
      if (IsValidObjectId(viewer_)) Send(viewer_, om::object::OM_DESTROY);
      table_ = viewer_ = 0;
      return ToolBarFrame::OnMessage(senderId, message, p1, p2);
    case om::window::OM_WINDOW_COMMAND:
      if (ToolBarFrame::OnMessage(senderId, message, p1, p2)) return 1;
      return Command(static_cast<WORD>(p1));
    case om::object::OM_QUERY_CLOSE:
      if (!(IsValidObjectId(table_) && Send(table_, om::object::OM_QUERY_CLOSE) != 0 && IsValidObjectId(viewer_) &&
            Send(viewer_, om::object::OM_QUERY_CLOSE) != 0))
        return 0;
      return ToolBarFrame::OnMessage(senderId, message, p1, p2);
    case OM_BRWIN_OPEN:
      return Open();
    case kStatus:
    case kStatusBack:
    case kStatus109:
      return viewer_ ? Send(viewer_, static_cast<WORD>(message + 46), p1, p2) : 0;
    case kMenuHelpLine:
      for (WORD i = 0; i < 3; ++i)
        if (subMenus_[i] && static_cast<HMENU>(p1) == subMenus_[i])
          return reinterpret_cast<LRESULT>(GetLanguageText(static_cast<WORD>(0x8001 + i)));
      return 0;
    case kHoldTable:
    case kHoldGrid:
      return Hold(message, p1, p2);
    case OM_BRWIN_HAS_ADDRESS:
      return p1 && IsValidObjectId(table_) ? Send(table_, om::tab::OM_TAB_MATCH_ADDRESS, p1) : 0;
    case OM_BRWIN_REFRESH:
      if (!oidscope::Module().refreshing && child_ && IsWindow(child_)) {
        ++oidscope::Module().refreshing;
        SendMessage(child_, om::grid_window::GW_REPAINT, 0, 0);
        --oidscope::Module().refreshing;
      }
      return 0;
    case OM_BRWIN_SET_IDLE:
      idle_ = p1 != 0;
      if (active_) UpdateMenus(idle_ != 0);
      return 1;
    case 10:
    case 106:
      return 1;
    case 73:
      return 0;
    default:
      return ToolBarFrame::OnMessage(senderId, message, p1, p2);
  }
}

LRESULT BrowserQVWin::Hold(WORD message, LPARAM p1, LPARAM p2) {
  if (IsValidObjectId(table_)) Send(table_, om::tab::OM_TAB_SET_MODE, p1 ? 256 : 0);
  if (message == kHoldGrid && child_ && IsWindow(child_)) SendMessage(child_, om::grid_window::GW_HOLD, p1, 0);
  return viewer_ ? Send(viewer_, message == kHoldTable ? om::viewer::OM_VIEWER_HOLD : om::viewer::OM_VIEWER_HOLD_GRID,
                        p1, p2)
                 : 0;
}

bool BrowserQVWin::Command(WORD command) {
  auto toChild = [&](UINT msg) {
    if (child_ && IsWindow(child_)) SendMessage(child_, msg, 0, 0);
  };
  auto toTable = [&](WORD msg) {
    if (IsValidObjectId(table_)) Send(table_, msg);
  };
  switch (command) {
    case kCmdFitColumns: toChild(om::grid_window::GW_FIT_COLUMNS); return true;
    case kCmdRepaint:
    case kKeyRepaint: toChild(om::grid_window::GW_REPAINT); return true;
    case kCmdRefresh: toTable(om::tab::OM_TAB_REFRESH); return true;
    case kCmdSet:
    case kKeySet: toChild(om::grid_window::GW_EDIT_CELL); return true;
    case kCmdAddLine:
    case kKeyAddLine: toTable(om::tab::OM_TAB_ADD_LINE); return true;
    case kCmdDropLine:
    case kKeyDropLine: toTable(om::tab::OM_TAB_DROP_LINE); return true;
    case kCmdRename: Rename(); return true;
    case kCmdCreateRow:
    case kKeyCreateRow: toTable(om::tab::OM_TAB_CREATE_ROW); return true;
    case kCmdTrapBrowser: ShowTrapBrowser(); return true;
    case kCmdSettings: EditSettings(); return true;
    case kCmdNarrow: toChild(om::grid_window::GW_NARROW_COLUMN); return true;
    case kCmdWiden: toChild(om::grid_window::GW_WIDEN_COLUMN); return true;
    default: return false;
  }
}

void BrowserQVWin::Rename() {
  RenameDialog dialog(hwnd_ ? CWnd::FromHandle(hwnd_) : nullptr, name_);
  if (dialog.DoModal() != IDOK) return;
  const auto text = reinterpret_cast<LPARAM>(dialog.name.c_str());
  Send(objectId_, om::object::OM_SET_NAME, text);
  if (IsValidObjectId(table_)) Send(table_, om::object::OM_SET_NAME, text);
  if (IsValidObjectId(viewer_)) Send(viewer_, om::object::OM_SET_NAME, text);
}

// The table's settings in the SNMP settings dialog; a block that cannot be read changes nothing.
void BrowserQVWin::EditSettings() {
  if (!IsValidObjectId(table_)) return;
  std::unique_ptr<UserStat> settings =
      LoadStored<UserStat>(static_cast<HGLOBAL>(LOWORD(Send(table_, om::tab::OM_TAB_GET_SETTINGS))));
  if (!settings) return;
  auto text = [](WORD n) {
    const char* t = GetLanguageText(n);
    return std::string(t ? t : "");
  };
  const std::string caption = text(514) + name_ + text(515);
  SnmpSettingsDialog dialog(oidscope::Help().helpObject, oidscope::Help().helpId, 0x8601,
                            hwnd_ ? CWnd::FromHandle(hwnd_) : nullptr, settings.get(), caption.c_str());
  dialog.DoModal();
  if (const HGLOBAL stored = StoreToHandle(settings.get())) Send(table_, om::tab::OM_TAB_SET_SETTINGS, stored);
}

void BrowserQVWin::ShowTrapBrowser() {
  if (!IsValidObjectId(table_)) return;
  const DWORD manager = GetInstanceOfClass("AlertVoyager", 0);
  if (!manager) {
    const DWORD help = oidscope::Help().helpObject;
    MessageBoxWithHelp(help, oidscope::Help().helpId, 0xC00D, 0, GetLanguageText(513), name_.c_str(),
                       MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return;
  }
  Send(manager, om::trap_manager::OM_SHOW_TRAP_BROWSER, Send(table_, om::tab::OM_TAB_GET_ADDRESS));
  Send(objectId_, 153);
}

LRESULT BrowserQVWin::Open() {
  UpdateMenus(true);
  if (!creatable_) {
    for (LPARAM i : {3, 4, 5}) {
      const auto button = static_cast<DWORD>(Send(objectId_, om::window::OM_TB_GET_AT, i));
      if (!IsValidObjectId(button)) continue;
      Send(button, om::tool_button::OM_BUTTON_ENABLE, 0);
      Send(objectId_, om::window::OM_TB_REDRAW_BUTTON, button);
    }
  }
  ToolBarFrame::OnMessage(objectId_, om::window::OM_OPEN, 1, 0);
  if (hwnd_ && IsWindow(hwnd_) && !child_) {
    SendToHost(om::host::OM_HOST_BEGIN_BUSY);
    RECT r{};
    GetClientRect(hwnd_, &r);
    child_ = CreateWindow(oidscope::kGridWindowClass, "Browser", WS_CHILD | WS_CLIPCHILDREN, r.left, r.top,
                          r.right - r.left, r.bottom - r.top, hwnd_, static_cast<HMENU>(LOWORD(objectId_)),
                          oidscope::Module().instance, nullptr);
    SendToHost(om::host::OM_HOST_END_BUSY);
    if (child_) {
      SendMessage(child_, GW_SET_VIEWER, 0, static_cast<LPARAM>(viewer_));
      ShowWindow(child_, SW_SHOW);
      SendMessage(child_, om::grid_window::GW_START, 0, 0);
    }
  }
  if (child_ && IsWindow(child_)) {
    BringWindowToTop(child_);
    SetFocus(child_);
    return 1;
  }
  child_ = 0;
  if (hwnd_ && IsWindow(hwnd_)) SendMessage(hwnd_, WM_CLOSE, 0, 0);
  hwnd_ = 0;
  return 0;
}

// Only the active window's menu is in the host's bar: it is taken out, set, and put back.
void BrowserQVWin::UpdateMenus(bool idle) {
  if (!active_ || !menu_) return;
  SendToHost(om::host::OM_HOST_UNMERGE_MENU, static_cast<LPARAM>(menu_));
  auto set = [](HMENU menu, UINT position, bool on) {
    if (menu) EnableMenuItem(menu, position, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
  };
  for (UINT p : {0u, 1u, 3u, 4u, 5u}) set(subMenus_[0], p, idle);
  set(subMenus_[1], 0, idle);
  set(subMenus_[1], 5, idle);
  for (UINT p : {1u, 2u, 3u}) set(subMenus_[1], p, idle && creatable_);
  set(subMenus_[2], 0, idle);
  SendToHost(om::host::OM_HOST_MERGE_MENU, static_cast<LPARAM>(menu_));
  SendToHost(om::host::OM_HOST_DRAW_MENU_BAR);
}

LRESULT BrowserQVWin::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE: {
      const LRESULT r = ToolBarFrame::WindowProc(window, msg, wParam, lParam);
      if (child_ && IsWindow(child_)) {
        RECT c{};
        GetClientRect(window, &c);
        MoveWindow(child_, 0, 0, c.right, c.bottom, TRUE);
      }
      return r;
    }
    case WM_SETFOCUS:
      if (child_ && IsWindow(child_)) {
        SetFocus(child_);
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN: {
      const HWND had = GetFocus();
      const LRESULT r = ToolBarFrame::WindowProc(window, msg, wParam, lParam);
      if (child_ && IsWindow(child_)) {
        SetFocus(child_);
        if (had && had != child_ && IsWindow(had)) SetFocus(had);
      }
      return r;
    }
    case WM_MDIACTIVATE: {
      const LRESULT r = ToolBarFrame::WindowProc(window, msg, wParam, lParam);
      active_ = wParam != 0;
      if (active_) UpdateMenus(idle_ != 0);
      return r;
    }
    case WM_COMMAND:
      if (Send(objectId_, om::window::OM_WINDOW_COMMAND, LOWORD(wParam))) return 0;
      break;
    case WM_DESTROY:
      child_ = 0;
      break;
    case kWindowText:
      // The host's keyboard message: the focus window and its parents translate it first; when none
      // does, the frame's own accelerators are tried and an untranslated key is dispatched as usual.
      for (HWND w = GetFocus(); w && w != window; w = GetParent(w))
        if (SendMessage(w, msg, wParam, lParam)) return 1;
      break;
    default:
      break;
  }
  return ToolBarFrame::WindowProc(window, msg, wParam, lParam);
}

SHORT BrowserQVWin::Store(DWORD a) {
  using namespace om::archive;
  if (!ToolBarFrame::Store(a)) return 0;
  if (Send(a, OM_ARC_WRITE_OBJECT, viewer_) != 1 || Send(a, OM_ARC_WRITE_OBJECT, table_) != 1) return 0;
  return Send(a, OM_ARC_WRITE_WORD, creatable_) == 0;
}

SHORT BrowserQVWin::Load(DWORD a) {
  using namespace om::archive;
  if (!ToolBarFrame::Load(a)) return 0;
  viewer_ = static_cast<DWORD>(Send(a, OM_ARC_READ_OBJECT));
  table_ = static_cast<DWORD>(Send(a, OM_ARC_READ_OBJECT));
  if (!IsValidObjectId(viewer_) || !IsValidObjectId(table_)) return 0;
  return Send(a, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&creatable_)) == 0;
}
