/*
 * Takes the messages sent to an agent window and turns most of them into work for its view, its
 * report object or the SNMP server link. Menu commands and transport answers are posted to the
 * view, so they run after the sender's call has returned, while report lines are fetched with a
 * synchronous send because the caller needs the answer. Messages not handled here go to the
 * tool-bar frame. The module state is shared by all agent windows: it holds the counted line
 * images and the id of the report manager.
 */
#include "agent_window.h"

#include <algorithm>
#include <new>

#include "agent_view.h"
#include "agent_view_messages.h"
#include "alertvoy_messages.h"
#include "bitmap_pair.h"
#include "far_block.h"
#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "language_texts.h"
#include "mib_access.h"
#include "module_state.h"
#include "netward_messages.h"
#include "netward_texts.h"
#include "object_directory.h"
#include "qvmap.h"
#include "shared_gdi.h"
#include "snmp_settings.h"
#include "snmp_values.h"
#include "text_dialog.h"
#include "timer_messages.h"
#include "timer_service.h"
#include "user_stat.h"
#include "view_messages.h"

using namespace om::agent_window;
namespace reg = om::registry;
using netward::Module;
using netward::Text;

// A null agentName leaves agent_ empty for Load to fill, and ok is still 1. With a name, the
// record starts from the stored SNMP settings and ok becomes 0 if those cannot be read. The image
// count and the shared GDI objects are taken in either case, so the destructor can give them back
// without looking at ok.
AgentWindow::AgentWindow(LPCSTR rootName, LPCSTR agentName, DWORD address, WORD altIcon, HACCEL accelerators,
                         HMENU menu, HICON iconAlt, HICON iconPlain, DWORD classId, WORD& ok)
    : ToolBarFrame(classId, altIcon ? iconAlt : iconPlain, menu, accelerators, netward::HelpObject(),
                   netward::HelpId()),
      iconPlain_(iconPlain),
      iconAlt_(iconAlt),
      altIcon_(altIcon),
      rootName_(rootName ? rootName : "internet") {
  SetHelpContext(help::kWindow);
  // A window without a menu keeps three null handles, which the popup messages 131 and 132 skip.
  for (int k = 0; k < 3; ++k) submenus_[k] = menu ? GetSubMenu(menu, k) : 0;
  // The first live window loads the images and the last one to go deletes them, so the pointer
  // from LineImages has images behind it while a window exists.
  if (Module().liveWindows++ == 0) LoadLineImages(Module().lineImages);
  AcquireSharedGdi();
  if (agentName) {
    agent_.reset(ReadSnmpSettings(1));
    if (agent_) {
      BYTE bytes[4];
      // The value is copied as raw bytes, with no swapping: 0x0302010A in little-endian memory
      // gives 10, 1, 2, 3, the packet order for 10.1.2.3.
      std::memcpy(bytes, &address, 4);
      agent_->SetName(agentName);
      agent_->SetTransport(1);
      agent_->SetAddress(new OctetString(bytes, 4));
    }
  }
  ok = (!agentName || agent_) ? 1 : 0;
}

AgentWindow::~AgentWindow() {
  mib_.reset();
  agent_.reset();
  if (--Module().liveWindows == 0) Module().lineImages.DeleteAll();
  ReleaseSharedGdi();
}

CObList* AgentWindow::LineImages() { return &Module().lineImages; }

std::string AgentWindow::Caption() const {
  if (!name_.empty()) return name_;
  return agent_ && agent_->GetName() ? std::string(static_cast<LPCSTR>(*agent_->GetName())) : std::string();
}

// Guards the discard messages: an id must be valid and also on this window's list, so a sender
// cannot have an unrelated object destroyed through it.
bool AgentWindow::OwnObject(DWORD id) const {
  return IsValidObjectId(id) && std::find(ownObjects_.begin(), ownObjects_.end(), id) != ownObjects_.end();
}

void AgentWindow::ForgetObject(DWORD id) { std::erase(ownObjects_, id); }

// Drops the message silently when there is no view or its window does not exist yet. Callers that
// must report this test view_ themselves.
void AgentWindow::PostToView(UINT message, WPARAM wParam, LPARAM lParam) {
  if (view_ && view_->m_hWnd) PostRepeating(view_->m_hWnd, message, wParam, lParam);
}

LRESULT AgentWindow::SendToView(UINT message, WPARAM wParam, LPARAM lParam) {
  return view_ && view_->m_hWnd ? SendMessage(view_->m_hWnd, message, wParam, lParam) : 0;
}

// Text number 0 ends the operation with a null text. The temporary string lives until the call
// returns, so the view must copy the text if it wants to keep it.
void AgentWindow::EndViewOperation(WORD textNumber) {
  if (!view_) return;
  view_->EndOperation(textNumber ? Text(textNumber).c_str() : nullptr, FALSE);
}

LRESULT AgentWindow::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_DESTROY: {
      // The links to other objects are cut first, since each of these calls needs objectId_ or a
      // stored id. The frame gets the message last.
      if (originId_) Send(HUBX_REGISTRY_ID, reg::OM_WATCH_OBJECT_STATE, originId_, 0);
      if (const DWORD timer = FindTimerQueObj()) Send(timer, om::timer::OM_TIMER_REMOVE_ALL, objectId_);
      DisconnectServer();
      DestroyReport();
      return ToolBarFrame::OnMessage(senderId, message, p1, p2);
    }
    case OM_SAVE:
      return Store(static_cast<DWORD>(p1)) ? 1 : 0;
    case OM_LOAD:
      return Load(static_cast<DWORD>(p1)) ? 1 : 0;
    case OM_IS_PERSISTENT:
    case 106:
      return 1;
    case 11:
      // The frame has first claim on a command; OnCommand sees just those it answered with 0.
      if (ToolBarFrame::OnMessage(senderId, message, p1, p2)) return 1;
      return OnCommand(LOWORD(p1));
    case OM_QUERY_CLOSE: {
      // A window that may not close keeps its watchdog and its server.
      const LRESULT answer = ToolBarFrame::OnMessage(senderId, message, p1, p2);
      if (answer) {
        if (const DWORD timer = FindTimerQueObj()) Send(timer, om::timer::OM_TIMER_REMOVE_ALL, objectId_);
        DisconnectServer();
      }
      return answer;
    }
    case OM_AW_DISCARD_OBJECT:
    case OM_AW_DISCARD_RESULT: {
      const auto id = static_cast<DWORD>(p1);
      if (OwnObject(id)) {
        // Taken off the list before it is destroyed, so a second discard of the same id does
        // nothing.
        ForgetObject(id);
        GSend(0, id, OM_DESTROY);
      }
      if (message == OM_AW_DISCARD_RESULT) PostToView(LMBN_REFRESHED);
      return 1;
    }
    case OM_AW_REQUEST_VARIABLES:
      if (CheckOrigin()) {
        // The target is kept in the window because the view is asked by a posted message and
        // builds its answer later. The sender gets 0 either way.
        variableTarget_ = static_cast<DWORD>(p2);
        PostToView(AVM_DELIVER_VARIABLES);
      } else {
        EndViewOperation(text::kNotCurrent);
      }
      return 0;
    case 73:
      return 0;
    case om::icon::OM_MAY_OPEN:
      return LoadMib();
    case 107:
      return MakeReport();
    case 108:
      if (!IsValidObjectId(reportId_)) return 0;
      // The report object has to accept message 83 before 84 is passed on to it.
      if (!Send(reportId_, 83, objectId_)) return 0;
      return Send(reportId_, 84, p1, p2) ? 1 : 0;
    case 109:
      return IsValidObjectId(reportId_) ? Send(reportId_, 85, p1, p2) : 0;
    case 131:
    case 132:
      for (WORD k = 0; k < 3; ++k) {
        // The null test matters: without it a null p1 would match an empty slot. The index picks
        // the text, so the second popup uses kPopupHelp + 1.
        if (!submenus_[k] || static_cast<HMENU>(p1) != submenus_[k]) continue;
        if (message == 131) return reinterpret_cast<LRESULT>(GetLanguageText(static_cast<WORD>(text::kPopupHelp + k)));
        if (helpObjectId_) Send(helpObjectId_, om::help::OM_HELP_SHOW, helpId_, text::kPopupHelp + k);
        return 1;
      }
      return 0;
    case 139:
      if (p1) return 1;
      if (!view_) return 0;
      SendToView(AVM_REPORT_END, 0, p2);
      DestroyReport();
      return 1;
    case 149:
      if (!view_) return 0;
      if (p1) {
        SendToView(AVM_REPORT_START, 3, p2);
      } else {
        SendToView(AVM_REPORT_END, 0, p2);
        DestroyReport();
      }
      return 1;
    case OM_SNMP_REPLY: {
      requestPending_ = 0;
      // The reply block is the receiver's: the view works on a global copy of it.
      void* block = reinterpret_cast<void*>(p2);
      const HGLOBAL copy = view_ ? FarBlockToGlobal(block) : 0;
      // Freed before the test for a view, so a reply that arrives after the view has gone does not
      // leak.
      if (!IsNullObjectId(block)) GLOBALFREEPOINTER(block);
      if (!view_) return 0;
      if (!copy) {
        // A failed copy is turned into a failure message with the same cookie, so the view hears
        // of it by the usual route.
        Post(objectId_, OM_SNMP_FAILED, LOWORD(p1), 257);
        return 0;
      }
      PostToView(AVM_REPLY, LOWORD(p1), static_cast<LPARAM>(copy));
      return 1;
    }
    case OM_SNMP_FAILED:
      requestPending_ = 0;
      if (!view_) return 0;
      PostToView(AVM_FAILED, LOWORD(p1), p2);
      return 1;
    case OM_SNMP_REPLY_LOST:
      requestPending_ = 0;
      if (!view_) return 0;
      PostToView(AVM_REPLY_LOST, LOWORD(p1), p2);
      return 1;
    case OM_AW_HAS_ADDRESS:
      return p1 && *reinterpret_cast<const TypedAddress*>(p1) == address_ ? 1 : 0;
    case OM_OBJECT_STATE_CHANGED:
      if (p2 == static_cast<LPARAM>(reg::OBJECT_STATE_ACTIVE)) {
        active_ = 1;
        if (agent_) agent_->SetRequester(MAKE_GLOBAL_ID(objectId_));
      } else if (p2 == static_cast<LPARAM>(reg::OBJECT_STATE_INACTIVE)) {
        active_ = 0;
        DisconnectServer();
      }
      return 0;
    case OM_TAB_CREATED:
      // A nonzero p1 ends the view's operation without a text, zero ends it with the failure text.
      EndViewOperation(p1 ? 0 : text::kTableFailed);
      return ToolBarFrame::OnMessage(senderId, message, p1, p2);
    case OM_SNMP_SERVER_CLOSING:
      requestPending_ = 0;
      // The id is cleared directly, without DisconnectServer, as the server itself is announcing
      // its end.
      serverId_ = 0;
      if (!view_) return 0;
      PostToView(AVM_SERVER_CLOSING, LOWORD(p1), p2);
      return 1;
    case OM_AW_REPORT_START:
      return view_ ? SendToView(AVM_REPORT_START, LOWORD(p1), p2) : 0;
    case OM_AW_REPORT_LINE:
      return view_ ? SendToView(AVM_REPORT_LINE, LOWORD(p1), p2) : 0;
    case OM_AW_GET_ADDRESS:
      if (!p1) return 0;
      // The caller's buffer must have room for a whole TypedAddress.
      std::memcpy(reinterpret_cast<void*>(p1), &address_, sizeof address_);
      return 1;
    case OM_AW_CHECK_ORIGIN:
      return CheckOrigin();
    case OM_AW_WATCHDOG:
      return CheckWatchdog();
    case OM_AW_SET_USER_WORD: {
      const WORD previous = userWord_;
      userWord_ = LOWORD(p1);
      return previous;
    }
    default:
      return ToolBarFrame::OnMessage(senderId, message, p1, p2);
  }
}

// Returns 1 for a command it knows and 0 for others. Several codes may lead to one action, and
// without a view none is carried out, not even renaming.
LRESULT AgentWindow::OnCommand(WORD command) {
  if (!view_) return 0;
  switch (command) {
    case 0x8010: case 0x8072: PostToView(AVM_GET); return 1;
    case 0x8011: case 0x8073: PostToView(AVM_SET); return 1;
    case 0x8012: case 0x8022: case 0x8071: case 0x8076: PostToView(AVM_EXPAND_SELECTED); return 1;
    case 0x8013: PostToView(AVM_GET_TOGGLE); return 1;
    case 0x8014: PostToView(AVM_OPEN_TABLE); return 1;
    case 0x8015: case 0x8070: SELECTPARENTWINDOW(hwnd_, objectId_); return 1;
    case 0x8016: RenameDialog(); return 1;
    case 0x8017: ShowTrapBrowser(); return 1;
    case 0x8020: case 0x8074: PostToView(AVM_FREE_SELECTED); return 1;
    case 0x8021: case 0x8075: PostToView(AVM_FREE_ALL); return 1;
    case 0x8023: case 0x8077: PostToView(AVM_COLLAPSE_SELECTED); return 1;
    case 0x8031: PostToView(AVM_WALK_DIALOG); return 1;
    case 0x8032: PostToView(AVM_SETTINGS_DIALOG); return 1;
    default: return 0;
  }
}

void AgentWindow::RenameDialog() {
  TextDialog dialog(help::kRename, CWnd::FromHandle(hwnd_), Text(text::kRenameCaption).c_str(), name_.c_str());
  if (dialog.DoModal() != IDOK) return;
  Send(objectId_, OM_SET_NAME, reinterpret_cast<LPARAM>(dialog.Text().c_str()));
  // The agent gets name_ rather than the dialog's text, so it follows whatever name the window
  // ended up with after OM_SET_NAME.
  if (agent_) agent_->SetName(name_.c_str());
}

void AgentWindow::ShowTrapBrowser() {
  const DWORD manager = GetInstanceOfClass("AlertVoyager", 0);
  if (!manager) {
    netward::ShowWarningText(0, Text(text::kNoTrapManager).c_str(), Caption().c_str(), help::kNoTrapManager);
    return;
  }
  Send(manager, om::trap_manager::OM_SHOW_TRAP_BROWSER, reinterpret_cast<LPARAM>(&address_));
  Send(objectId_, om::icon::OM_CLEAR_ALARMS);
}

void AgentWindow::ServerClosed() {
  const std::string text = Text(text::kServerClosing1) + Caption() + Text(text::kServerClosing2) +
                           Text(text::kServerClosing3);
  netward::ShowWarningText(0, text.c_str(), Caption().c_str(), help::kServerClosing);
  // Posted, not sent, so that this call and its callers can return before the window is destroyed.
  Post(objectId_, OM_DESTROY);
}

void AgentWindow::DestroyReport() {
  if (!IsValidObjectId(reportId_)) return;
  const DWORD report = reportId_;
  // The id is cleared and forgotten before the destroy call, so messages arriving meanwhile find
  // no report.
  reportId_ = 0;
  ForgetObject(report);
  GSend(0, report, OM_DESTROY);
}

// Returns 1 at once if the MIB is already loaded. Any failure leaves mib_ empty, so the next
// attempt starts afresh.
LRESULT AgentWindow::LoadMib() {
  if (mib_) return 1;
  const std::string loading = Text(text::kLoadingMib);
  SendToHost(om::host::OM_HOST_STATUS_TEXT, reinterpret_cast<LPARAM>(loading.c_str()));
  WORD status = 0;
  mib_.reset(new (std::nothrow) MibAccess(status));
  SendToHost(om::host::OM_HOST_RESTORE_STATUS);
  if (!mib_ || status != 0) {
    mib_.reset();
    // Status 2 shows text kMibLoadError + 2, while 6 and above share kMibDamaged. If the
    // allocation itself fails, status is still 0 and kMibLoadError is shown.
    netward::ShowWarning(0, status >= 6 ? text::kMibDamaged : static_cast<WORD>(text::kMibLoadError + status), text::kMibCaption, help::kMib);
    return 0;
  }
  const std::string checking = Text(text::kCheckingRoot);
  SendToHost(om::host::OM_HOST_STATUS_TEXT, reinterpret_cast<LPARAM>(checking.c_str()));
  std::vector<char> root(rootName_.begin(), rootName_.end());
  root.push_back('\0');
  DWORD arcs[256];
  // The arcs are thrown away; a count of 0 is what tells that this MIB does not know the root
  // name.
  const WORD count = mib_->StringToOid(root.data(), arcs, 256);
  SendToHost(om::host::OM_HOST_RESTORE_STATUS);
  if (count) return 1;
  netward::ShowWarningText(0, Text(text::kUnknownRoot).c_str(), Caption().c_str(), help::kMib);
  mib_.reset();
  return 0;
}

LRESULT AgentWindow::MakeReport() {
  // A window has at most one report, so the earlier one goes first, even if making the new one
  // then fails.
  DestroyReport();
  netward::ModuleState& m = Module();
  // The cached manager may have gone since another window stored it, so it is checked again before
  // use.
  if (!IsValidObjectId(m.reportManagerId) || !IconContainer::Exists(m.reportManagerId)) {
    m.reportManagerId = 0;
    const DWORD managerClass = FindClass("Report Manager");
    if (!managerClass) {
      netward::ShowWarningText(0, Text(text::kNoReportManager).c_str(), Caption().c_str(), help::kNoReportManager);
      return 0;
    }
    DWORD manager = FindInstanceByName("Report Manager", netward::kReportClassName);
    if (!manager) {
      manager = static_cast<DWORD>(
          GSend(0, managerClass, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(netward::kReportClassName)));
      if (!IsValidObjectId(manager)) {
        netward::ShowWarningText(0, Text(text::kNoReportManager).c_str(), Caption().c_str(), help::kNoReportManager);
        return 0;
      }
      // Sent just to a manager created here; one found by name is used as it is.
      Send(manager, 37, reinterpret_cast<LPARAM>("SNMP"));
      Send(manager, 38);
    }
    m.reportManagerId = manager;
  }
  const auto report = static_cast<DWORD>(Send(m.reportManagerId, om::classobj::OM_CREATE));
  if (!IsValidObjectId(report)) return 0;
  reportId_ = report;
  ownObjects_.push_back(report);
  return 1;
}
