/*
 * Runs the window that shows an agent's MIB tree, with the list above and the status strip below.
 * User commands arrive as messages and must first win BeginOperation, which lets one operation run
 * at a time. The tree model and the SNMP operations then do the work, and their items, entries and
 * replies come back as messages or callbacks that are routed by operation_. LMBN_REFRESHED is the
 * usual end: it makes the view idle and starts the next branch still to be restored. Reports hold
 * the same lock from ReportStart to ReportEnd, so the tree's commands are refused while lines are
 * fetched.
 */
#include "agent_view.h"

#include "agent_view_messages.h"
#include "agent_window.h"
#include "alarm_bar.h"
#include "ini_access.h"
#include "list_manager_box.h"
#include "module_state.h"
#include "netward_texts.h"
#include "qvobjectfile.h"
#include "snmp_items.h"
#include "snmp_settings_dialog.h"
#include "snmp_walks.h"
#include "status_line.h"
#include "text_dialog.h"
#include "tree_entry.h"
#include "tree_list_model.h"
#include "user_stat.h"
#include "view_messages.h"

using netward::Text;

namespace {
constexpr int kStatusHeight = 20;
constexpr UINT kListId = 600;
constexpr DWORD kStatusStyle = 0x50810000;  // WS_CHILD, WS_VISIBLE, WS_BORDER, WS_TABSTOP
constexpr DWORD kListStyle = 0x40B10821;    // WS_CHILD, WS_BORDER, both scroll bars, WS_TABSTOP, extended, owner-drawn
constexpr size_t kMessageLimit = 255;
}  // namespace

AgentView::AgentView(CObList* bitmaps, AgentWindow* agentWindow, UserStat* agent, WORD viewMode, LPCSTR rootText,
                     std::vector<std::string> branches)
    : rootText_(rootText ? rootText : "internet"),
      bitmaps_(bitmaps),
      agent_(agent),
      agentWindow_(agentWindow),
      viewMode_(viewMode),
      branches_(std::move(branches)) {
  // The agent's requests are to carry the owning window's object id, so this needs both pointers.
  if (agent_ && agentWindow_) agent_->SetRequester(MAKE_GLOBAL_ID(agentWindow_->ObjectId()));
}

// The five operations go first: they have this view as their client, and callbacks such as
// AddEntries and SetItemText use treeList_ without testing it.
AgentView::~AgentView() {
  if (agentWindow_) agentWindow_->UpdateMenus(1);
  nodeWalk_.reset();
  subtreeWalk_.reset();
  get_.reset();
  set_.reset();
  variables_.reset();
  listBox_.reset();
  treeList_.reset();
  statusLine_.reset();
}

// The operations are built before the window because WM_CREATE is handled inside CreateEx, and
// from then on messages may need them. If one reports failure, no window is made; those already
// built stay with their pointers until the view goes.
BOOL AgentView::Create(DWORD style, const RECT& rect, CWnd* parent) {
  BOOL ok[5] = {FALSE, FALSE, FALSE, FALSE, FALSE};
  nodeWalk_ = std::make_unique<SnmpNodeWalk>(ok[0], this, agent_);
  subtreeWalk_ = std::make_unique<SnmpSubtreeWalk>(ok[1], this, agent_);
  get_ = std::make_unique<SnmpGetItems>(ok[2], this, agent_);
  set_ = std::make_unique<SnmpSetItem>(ok[3], this, agent_);
  variables_ = std::make_unique<SnmpCreateVariables>(ok[4], this, agent_);
  for (BOOL made : ok)
    if (!made) return FALSE;
  const HINSTANCE library = qv::ResourceModule();
  LPCSTR windowClass =
      AfxRegisterWndClass(0, LoadCursor(library, "move_cur"), static_cast<HBRUSH>(18), LoadIcon(library, "Preview"));
  return CreateEx(0, windowClass, "", style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                  parent ? parent->m_hWnd : 0, 0);
}

// Runs during WM_CREATE, where -1 makes the window's creation fail. The model comes after the list
// box's window, since it gets the box to fill.
LRESULT AgentView::OnCreateView() {
  if (agent_) agent_->SetReplyWindow(m_hWnd);
  CRect client;
  GetClientRect(&client);
  // The strip takes the lowest 20 pixels: a client area 300 high gives the list 0 to 280 and the
  // strip 280 to 300. Layout keeps the same split.
  CRect listArea(client.left, client.top, client.right, client.bottom - kStatusHeight);
  CRect strip(client.left, client.bottom - kStatusHeight, client.right, client.bottom);
  listBox_ = std::make_unique<CListManagerBox>(bitmaps_, m_hWnd, 1);
  statusLine_ = std::make_unique<StatusLine>(bitmaps_);
  if (!statusLine_->Create("Status", kStatusStyle, strip, this)) return -1;
  if (!listBox_->Create(kListStyle, listArea, this, kListId)) return -1;
  const WORD capacity = static_cast<WORD>(ReadIniInt("SNMP", "listboxitems", kDefaultTreeCapacity));
  BOOL ok = FALSE;
  // The root gets syntax 0 and id 1; RootText and OnWalkDialog rely on that id.
  treeList_ = std::make_unique<TreeListModel>(m_hWnd, listBox_.get(), capacity, rootText_.c_str(), 0, 1, ok);
  if (!ok) return -1;
  listBox_->ShowWindow(SW_SHOW);
  statusLine_->ShowWindow(SW_SHOW);
  EndOperation(Text(text::kOperationIdle).c_str(), TRUE);
  listBox_->SetFocus();
  // Posted, not called, so that the first walk begins after the creation has finished.
  if (!branches_.empty()) PostRepeating(m_hWnd, AVM_RESTORE_NEXT, 0, 0);
  return 0;
}

// Lists expanded lines that are visible, so an expanded node under a collapsed one is left out.
// The model's pre-order puts parents before children, which RestoreNextBranch needs: a child's
// line exists only once its parent has been filled.
std::vector<std::string> AgentView::ExpandedBranches() const {
  std::vector<std::string> texts;
  if (!treeList_) return texts;
  for (int i = 0; i < treeList_->Count(); ++i) {
    const TreeItem& item = treeList_->Item(i);
    if ((item.flags & TREE_EXPANDED) && treeList_->LineOfItem(i) >= 0)
      texts.emplace_back(static_cast<LPCSTR>(item.line->entry->text));
  }
  return texts;
}

// A branch whose line is not there (the agent no longer has it) is left out.
void AgentView::RestoreNextBranch() {
  // Texts are taken from the front and removed before the search, so one without a match cannot be
  // tried for ever. The loop goes on only past such texts; a match starts an operation and leaves.
  while (operation_ == kIdle && !branches_.empty()) {
    const std::string text = branches_.front();
    branches_.erase(branches_.begin());
    for (int i = 0; i < treeList_->Count(); ++i) {
      const int line = treeList_->LineOfItem(i);
      if (line >= 0 && text == static_cast<LPCSTR>(treeList_->Item(i).line->entry->text) &&
          !(treeList_->Item(i).flags & TREE_EXPANDED)) {
        // The next text has to wait for this walk, whose new lines it may name. LMBN_REFRESHED
        // posts AVM_RESTORE_NEXT when the walk is over.
        BeginExpand(line, FALSE);
        return;
      }
    }
  }
}

void AgentView::Layout() {
  // A size message can arrive before both children have been made.
  if (!listBox_ || !statusLine_) return;
  CRect client;
  GetClientRect(&client);
  listBox_->MoveWindow(client.left, client.top, client.Width(), client.Height() - kStatusHeight, TRUE);
  statusLine_->MoveWindow(client.left, client.bottom - kStatusHeight, client.Width(), kStatusHeight, TRUE);
  statusLine_->Invalidate(TRUE);
}

// The lock for all operations: FALSE means another one is running and the caller must drop its
// request. The code is also an offset into the texts, so code 3 shows text kOperationIdle + 3;
// codes and texts must keep the same order.
BOOL AgentView::BeginOperation(WORD code, BOOL hourglass) {
  if (operation_ != kIdle) return FALSE;
  if (agentWindow_) agentWindow_->UpdateMenus(0);
  operation_ = code;
  ShowStatusText(Text(static_cast<WORD>(text::kOperationIdle + code)).c_str());
  busy_ = hourglass ? 1 : 0;
  if (busy_ && statusLine_) statusLine_->SetBusy(TRUE);
  return TRUE;
}

// A null text shows the idle text. The hourglass is switched off only if this operation switched
// it on, because StatusLine counts nested uses and an extra off would upset the count.
void AgentView::EndOperation(LPCSTR text, BOOL keepMenus) {
  operation_ = kIdle;
  if (!keepMenus && agentWindow_) agentWindow_->UpdateMenus(1);
  ShowStatusText(text ? text : Text(text::kOperationIdle).c_str());
  if (busy_ && statusLine_) statusLine_->SetBusy(FALSE);
  busy_ = 0;
}

void AgentView::ShowStatusText(LPCSTR text) {
  if (!statusLine_ || !statusLine_->GetAlarmBar()) return;
  std::string shown = text ? text : "";
  // A text of 300 characters is cut to its first 255.
  if (shown.size() > kMessageLimit) shown.resize(kMessageLimit);
  AlarmBar* bar = statusLine_->GetAlarmBar();
  bar->SetTextColour(GetSysColor(COLOR_BTNTEXT));
  bar->SetText(shown.c_str());
}

int AgentView::FocusLine() const { return listBox_ ? listBox_->CurrentLine() : -1; }

// Null when there is no model or no line with id 1; the caller then has to supply a text itself.
std::unique_ptr<std::string> AgentView::RootText() const {
  if (!treeList_) return nullptr;
  const int index = treeList_->IndexOfId(1);
  if (index < 0) return nullptr;
  return std::make_unique<std::string>(static_cast<LPCSTR>(treeList_->Item(index).line->entry->text));
}

// An expansion of a line that the tree does not have would leave the operation running for ever.
void AgentView::BeginExpand(int line, BOOL toggle) {
  // The code chosen here decides which walk OnReply and OnFailed will hand the answers to, so it
  // must agree with the walk that LMBN_LEAF_ACTIVATED starts from the same viewMode_.
  if (!BeginOperation(viewMode_ == 1 ? kNodeWalk : kSubtreeWalk, TRUE)) return;
  if (line < 0 || treeList_->ItemOfLine(line) < 0) {
    EndOperation(nullptr, FALSE);
    return;
  }
  if (toggle) treeList_->Toggle(line);
  else treeList_->Expand(line);
}

// For AVM_ITEMS, AVM_ITEM, AVM_SET_VALUE and LMBN_EDIT_RESULT, lParam is a heap object that
// changes owner with the message, so the handler must pass it on or delete it.
LRESULT AgentView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreateView();
    case WM_SIZE:
      Layout();
      return 0;
    case WM_SETFOCUS:
      if (listBox_) listBox_->SetFocus();
      return 0;
    case LMBN_DBLCLK:
      BeginExpand(static_cast<int>(wParam), TRUE);
      return 0;
    case LMBN_LEAF_ACTIVATED: {
      const auto* pending = reinterpret_cast<const PendingExpansion*>(lParam);
      if (!pending || !pending->text) return 0;
      if (viewMode_ == 1) nodeWalk_->Start(pending->id, *pending->text);
      else subtreeWalk_->Start(pending->id, *pending->text);
      return 0;
    }
    case LMBN_REFRESHED:
      // Ends whatever operation is running, without checking who sent the notice. A stray notice
      // would therefore release the lock too early.
      EndOperation(nullptr, FALSE);
      if (!branches_.empty()) PostRepeating(m_hWnd, AVM_RESTORE_NEXT, 0, 0);
      return 0;
    case AVM_RESTORE_NEXT:
      RestoreNextBranch();
      return 0;
    case AVM_EXPAND_ITEM:
      BeginExpand(static_cast<int>(wParam), FALSE);
      return 0;
    case AVM_COLLAPSE_ITEM:
    case AVM_COLLAPSE_SELECTED: {
      // The keypad message names its line, while the menu command means the focus line. A line
      // unknown to the model ends the operation at once, since no notice would follow.
      const int line = message == AVM_COLLAPSE_ITEM ? static_cast<int>(wParam) : FocusLine();
      if (!BeginOperation(kCollapse, TRUE)) return 0;
      if (line < 0 || treeList_->ItemOfLine(line) < 0) EndOperation(nullptr, FALSE);
      else treeList_->Collapse(line);
      return 0;
    }
    case AVM_FREE_ALL:
      if (BeginOperation(kFreeAll, TRUE)) treeList_->ForgetAll();
      return 0;
    case AVM_FREE_SELECTED:
      if (BeginOperation(kFreeSelected, TRUE)) treeList_->ForgetFocusLine();
      return 0;
    case AVM_EXPAND_SELECTED: {
      if (!BeginOperation(kExpandSelected, TRUE)) return 0;
      const int line = FocusLine();
      if (line < 0 || treeList_->ItemOfLine(line) < 0) EndOperation(nullptr, FALSE);
      else treeList_->Expand(line);
      return 0;
    }
    case AVM_WALK_DIALOG:
      OnWalkDialog();
      return 0;
    case AVM_SETTINGS_DIALOG:
      OnSettingsDialog();
      return 0;
    case AVM_GET:
    case AVM_GET_TOGGLE:
      // The old marks are cleared before the request, so that fresh marks afterwards belong to
      // this get alone. The toggle variant runs without the hourglass.
      if (!BeginOperation(message == AVM_GET ? kGet : kGetToggle, message == AVM_GET)) return 0;
      treeList_->ClearMarks();
      get_->RequestItems();
      return 0;
    case AVM_SET:
      // Setting a value takes two operations: kSetEditing until the editor is done, then
      // kSetSending from AVM_SET_VALUE on.
      if (BeginOperation(kSetEditing, FALSE)) set_->RequestItem();
      return 0;
    case AVM_ITEMS:
      OnItems(reinterpret_cast<CDWordArray*>(lParam));
      return 0;
    case AVM_ITEM:
      OnItem(reinterpret_cast<TreeEntry*>(lParam));
      return 0;
    case AVM_SET_VALUE: {
      // The text is held here so that it is freed on both ways out. Editing is ended before
      // sending begins because BeginOperation refuses a second operation, and OnReply passes
      // answers to set_ only under kSetSending.
      std::unique_ptr<CString> text(reinterpret_cast<CString*>(lParam));
      EndOperation(nullptr, FALSE);
      if (!BeginOperation(kSetSending, TRUE)) return 0;
      treeList_->ClearMarks();
      set_->SendSet(text ? static_cast<LPCSTR>(*text) : "");
      return 0;
    }
    case AVM_OPEN_TABLE:
      OnOpenTable();
      return 0;
    case LMBN_DRAG_MOVE:
      // When the drag starts, kVariables stays in force, and AVM_DELIVER_VARIABLES is heeded only
      // in that state. A refused drag gives the lock back.
      if (BeginOperation(kVariables, FALSE) && !agentWindow_->StartDrag(static_cast<WORD>(wParam)))
        EndOperation(nullptr, FALSE);
      return 0;
    case AVM_DELIVER_VARIABLES:
      if (operation_ == kVariables) variables_->RequestItems();
      return 0;
    case AVM_REPLY:
      OnReply(static_cast<WORD>(wParam), static_cast<HGLOBAL>(lParam));
      return 0;
    case AVM_FAILED:
      OnFailed(static_cast<WORD>(wParam), static_cast<DWORD>(lParam));
      return 0;
    case AVM_REPLY_LOST:
      // A lost reply takes the same way as a failure, with a fixed status in place of a reported
      // one.
      OnFailed(static_cast<WORD>(wParam), 264);
      return 0;
    case AVM_SERVER_CLOSING:
      agentWindow_->ServerClosed();
      return 0;
    case AVM_REPORT_START:
      return ReportStart(wParam);
    case AVM_REPORT_LINE:
      return ReportLine();
    case AVM_REPORT_END:
      return ReportEnd(wParam);
    case LMBN_EDIT_RESULT:
      treeList_->OnEditResult(static_cast<BOOL>(wParam), reinterpret_cast<CString*>(lParam));
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

// Hands the reply's memory to the operation it belongs to. If none is waiting, for example when a
// reply comes after the operation has ended, the memory is freed here.
void AgentView::OnReply(WORD cookie, HGLOBAL reply) {
  SnmpOperation* op = nullptr;
  switch (operation_) {
    case kNodeWalk: op = nodeWalk_.get(); break;
    case kSubtreeWalk: op = subtreeWalk_.get(); break;
    case kGet: op = get_.get(); break;
    case kSetSending: op = set_.get(); break;
    // Expanding the selected line uses one code for both walks, so viewMode_ has to tell them
    // apart. The cast gives the two pointer types a common base.
    case kExpandSelected: op = viewMode_ == 0 ? static_cast<SnmpOperation*>(subtreeWalk_.get()) : nodeWalk_.get(); break;
    default: break;
  }
  if (op) op->OnReply(cookie, reply);
  else if (reply) GlobalFree(reply);
}

// The choice must match the one in OnReply, or an operation would get its replies but not its
// failures. Without a waiting operation the failure is dropped; there is no memory to free.
void AgentView::OnFailed(WORD cookie, DWORD status) {
  SnmpOperation* op = nullptr;
  switch (operation_) {
    case kNodeWalk: op = nodeWalk_.get(); break;
    case kSubtreeWalk: op = subtreeWalk_.get(); break;
    case kGet: op = get_.get(); break;
    case kSetSending: op = set_.get(); break;
    case kExpandSelected: op = viewMode_ == 0 ? static_cast<SnmpOperation*>(subtreeWalk_.get()) : nodeWalk_.get(); break;
    default: break;
  }
  if (op) op->OnFailure(cookie, status);
}

// The array is deleted on return, so the reference given to the operations holds only for the
// length of the call.
void AgentView::OnItems(CDWordArray* ids) {
  std::unique_ptr<CDWordArray> owned(ids);
  if (!ids) return;
  switch (operation_) {
    case kGet:
    case kGetToggle: get_->SetItems(*ids); break;
    case kVariables: variables_->SetItems(*ids); break;
    case kSetEditing: set_->SetItems(*ids); break;
    case kOpenTable:
      // A table opens for one line: of ids 7 and 9 only 7 is asked for, and its entry comes back
      // as AVM_ITEM. An empty list ends the operation, as no entry would follow.
      if (ids->GetSize() > 0) treeList_->PostItem(ids->GetAt(0));
      else EndOperation(nullptr, FALSE);
      break;
    default: break;
  }
}

// Owns the entry: each case passes it on or deletes it, and an entry that arrives outside these
// operations is deleted.
void AgentView::OnItem(TreeEntry* entry) {
  if (!entry) return;
  switch (operation_) {
    case kGet: get_->GetItem(entry); return;
    case kVariables: variables_->AddItem(entry); return;
    case kSetEditing: set_->EditItem(entry, viewMode_ == 0); return;
    case kGetToggle: get_->ToggleOctets(entry); return;
    case kOpenTable: {
      // The text is copied first because the entry is deleted before the table is opened.
      const CString text = entry->text;
      delete entry;
      const HGLOBAL stored = StoreObjectToMemory(agent_);
      if (!stored) {
        EndOperation(nullptr, FALSE);
        return;
      }
      agentWindow_->OpenTable(text, stored);
      return;
    }
    default: delete entry; return;
  }
}

// Tables need the walk by MIB nodes. In the other mode the operation ends at once, with the reason
// left in the strip as its text.
void AgentView::OnOpenTable() {
  if (!BeginOperation(kOpenTable, TRUE)) return;
  if (viewMode_ == 1) treeList_->PostCurrentItem();
  else EndOperation(Text(text::kNoTableInSubtreeWalk).c_str(), FALSE);
}

void AgentView::OnWalkDialog() {
  // A modal dialog keeps dispatching messages, so the lock is held while it is open; otherwise a
  // command could start a walk on a tree whose root is about to be replaced.
  if (!BeginOperation(kWalkDialog, FALSE)) return;
  const std::unique_ptr<std::string> root = RootText();
  const std::string caption =
      Text(text::kWalkCaption1) + agentWindow_->Name() + Text(text::kWalkCaption2);
  SetWalkDialog dialog(help::kWalkDialog, this, viewMode_ == 1 ? SetWalkDialog::kByMibNodes : SetWalkDialog::kBySubtree,
                       root ? root->c_str() : "internet", caption.c_str());
  if (dialog.DoModal() == IDOK) {
    viewMode_ = dialog.Kind() == SetWalkDialog::kByMibNodes ? 1 : 0;
    // The model posts LMBN_REFRESHED once the new root stands, which would end the next operation:
    // the dialog's own ends here, and the tree's notice then ends nothing.
    treeList_->SetRoot(new TreeEntry(1, 1, dialog.Root().c_str(), 0, 0));
  }
  EndOperation(nullptr, FALSE);
}

void AgentView::OnSettingsDialog() {
  if (!BeginOperation(kSettingsDialog, FALSE)) return;
  const std::string caption =
      Text(text::kSettingsCaption1) + agentWindow_->Name() + Text(text::kSettingsCaption2);
  SnmpSettingsDialog dialog(netward::HelpObject(), netward::HelpId(), help::kSettingsDialog, this, agent_,
                            caption.c_str());
  // OK and Cancel end the same way here, since the dialog itself was given the agent to work on.
  dialog.DoModal();
  EndOperation(nullptr, FALSE);
}

// Report lines: the tree's text, indented three blanks a level below the root.
LRESULT AgentView::ReportStart(WPARAM mode) {
  // Mode 0 takes the visible tree from the root, 1 the part around the focus line, 2 the selected
  // lines without children. Mode 3 takes the lock but collects nothing. The answer is 0 for a
  // higher mode or while another operation runs.
  if (mode > 3) return 0;
  if (!BeginOperation(kReport, FALSE)) return 0;
  if (mode == 3) {
    reportMode_ = 3;
    return 1;
  }
  reportIds_.clear();
  reportLines_.clear();
  reportMode_ = static_cast<WORD>(mode);
  reportNext_ = 0;
  CollectReport();
  return 1;
}

// One pass in the tree's order: a line is visible when its parent is visible and expanded.
void AgentView::CollectReport() {
  // With an expanded root, openAt[0] is 1. A collapsed child at level 1 sets openAt[1] to 0, so
  // its level 2 lines count as hidden, while the next level 1 line looks at openAt[0] again and is
  // visible.
  const int count = treeList_->Count();
  std::vector<char> visible(static_cast<size_t>(count), 0);
  std::vector<char> openAt;  // per level: the last line seen there is visible and expanded
  for (int i = 0; i < count; ++i) {
    const TreeItem& item = treeList_->Item(i);
    const bool shown = item.level == 0 || (item.level <= openAt.size() && openAt[item.level - 1]);
    visible[static_cast<size_t>(i)] = shown ? 1 : 0;
    // Shrinking to the current level drops what an earlier, deeper branch left behind.
    openAt.resize(item.level + 1u);
    openAt[item.level] = shown && (item.flags & TREE_EXPANDED);
  }
  auto take = [&](int index) {
    const TreeItem& item = treeList_->Item(index);
    reportIds_.push_back(item.id);
    reportLines_.push_back(std::string(3u * item.level, ' ') + static_cast<LPCSTR>(item.line->entry->text));
  };
  if (reportMode_ == 2) {
    // The box numbers visible lines only, so line must advance for each of those, taken or not, to
    // stay in step with GetSel.
    int line = 0;
    for (int i = 0; i < count; ++i) {
      if (!visible[static_cast<size_t>(i)]) continue;
      if (listBox_->GetSel(line) > 0 && !treeList_->Item(i).line->entry->hasChildren) take(i);
      ++line;
    }
    return;
  }
  int start = 0;
  // A focus line without children starts the report at its parent, so its siblings are included.
  // With no focus line, or an unknown parent, the report starts at the root.
  if (reportMode_ == 1) {
    const int focus = treeList_->ItemOfLine(FocusLine());
    if (focus >= 0) {
      start = focus;
      if (!treeList_->Item(focus).line->entry->hasChildren) {
        const int parent = treeList_->IndexOfId(treeList_->Item(focus).parentId);
        start = parent >= 0 ? parent : 0;
      }
    }
  }
  // Also covers an empty model, where start and count are both 0.
  if (start >= count || !visible[static_cast<size_t>(start)]) return;
  const WORD level = treeList_->Item(start).level;
  take(start);
  // In pre-order a subtree is the run of deeper items after its head: from a head at level 1, the
  // levels 2, 3, 2, 1 give three items and stop at the fourth.
  for (int i = start + 1; i < count && treeList_->Item(i).level > level; ++i)
    if (visible[static_cast<size_t>(i)]) take(i);
}

// The pointer leads into reportLines_ and holds until ReportEnd or a new collection clears it. The
// answer 0 marks the end.
LRESULT AgentView::ReportLine() {
  if (reportNext_ >= reportLines_.size()) return 0;
  return reinterpret_cast<LRESULT>(reportLines_[reportNext_++].c_str());
}

// The notice is sent, not posted, so the view is already idle when the caller gets its answer.
LRESULT AgentView::ReportEnd(WPARAM mode) {
  if (mode > 3) return 0;
  reportIds_.clear();
  reportLines_.clear();
  SendMessage(LMBN_REFRESHED);
  return 1;
}

// The request engine's callbacks.
void AgentView::AddEntries(DWORD parentId, CObArray* entries) { treeList_->AddChildren(parentId, entries); }

// A posted notice is handled after the caller has returned to the message loop; a sent one has
// ended the operation before this returns.
void AgentView::NotifyDone(WORD post) {
  if (post) PostRepeating(m_hWnd, LMBN_REFRESHED, 0, 0);
  else SendMessage(LMBN_REFRESHED);
}

void AgentView::SetItemText(DWORD itemId, CString* text) { treeList_->SetItemText(itemId, text, TRUE); }
// The entry does not come back from this call: the model posts a copy as AVM_ITEM, and OnItem
// gives it to the operation then running.
void AgentView::SelectNextItem(DWORD itemId) { treeList_->PostItem(itemId); }
// The ids arrive later as AVM_ITEMS, through OnItems; the same holds for the focus line below.
void AgentView::GetSelectedItems() { treeList_->PostSelectedItems(); }
void AgentView::GetCurrentItems() { treeList_->PostCurrentItem(); }
WORD AgentView::EditItemWithList(WORD initialIndex, CStringArray* labels) {
  return treeList_->EditItemWithList(initialIndex, labels);
}
WORD AgentView::EditItem() { return treeList_->EditItem(); }
// The engine's messages run through the alarm bar's ticker, over the steady operation text; the
// strip's window text keeps the last one, for whoever reads windows rather than pixels.
void AgentView::ShowMessage(LPCSTR text) {
  if (!statusLine_ || !statusLine_->GetAlarmBar() || !text) return;
  std::string shown = text;
  if (shown.size() > kMessageLimit) shown.resize(kMessageLimit);
  statusLine_->GetAlarmBar()->AddEntry(shown.c_str(), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT));
  statusLine_->SetWindowText(shown.c_str());
}
void AgentView::GetObjectArray(DWORD arrayId) { agentWindow_->DeliverVariables(arrayId); }
LRESULT AgentView::SubmitRequest(WORD cookie, void* block) { return agentWindow_->SubmitRequest(cookie, block); }
// The number has 16 bits, so 65535 is followed by 0 and numbers repeat after 65536 requests.
WORD AgentView::NextCookie() { return ++cookie_; }
