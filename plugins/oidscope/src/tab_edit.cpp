// Editing the table: a cell editor over a grid cell, the typed text parsed by the cell's MIB syntax
// and set on the agent, and the new-row line whose values create a row in one SET.
#include <algorithm>
#include <cstring>

#include "afx.h"
#include "cell_combo_box.h"
#include "cell_edit.h"
#include "host_messages.h"
#include "hubx.h"
#include "language_texts.h"
#include "oidscope_messages.h"
#include "snmp_tab.h"
#include "snmp_var.h"
#include "tab_texts.h"
#include "text_to_snmpvar.h"

using namespace om::tab;
namespace brwin = om::browser_window;

namespace {

constexpr WORD kNoEdit = 0xFFFF;
constexpr WORD kEditorId = 100;
constexpr DWORD kLabelListStyle = 0x40200043;  // WS_CHILD | WS_VSCROLL | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST
constexpr WORD kTextPlaceholderRow = 277, kTextNewCell = 278, kTextNoIndexValue = 279, kTextNoIndexArcs = 280;
constexpr size_t kEditTextLimit = 254;

// The help context of a parse error, by the syntax that refused the text.
DWORD ParseHelp(WORD syntax) {
  switch (syntax) {
    case 2:
    case 66: return 0x8802;
    case 4:
    case 68: return 0x8803;
    case 64: return 0x8804;
    case 6: return 0x8805;
    case 65:
    case 67: return 0x8801;
    default: return 0;
  }
}

std::string Text(WORD n) {
  const char* t = GetLanguageText(n);
  return t ? t : "";
}

// The editor's window is destroyed from the message loop, once the editor's own handler that told
// the table has returned.
void DestroyLater(void* window) {
  const auto hwnd = static_cast<HWND>(reinterpret_cast<uintptr_t>(window));
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

}  // namespace

SnmpTabObject::Arcs SnmpTabObject::ColumnOid(WORD column) const {
  Arcs name = entry_;
  name.push_back(columns_[column]);
  return name;
}

std::vector<std::string> SnmpTabObject::Labels(const Arcs& column) {
  std::vector<std::string> labels;
  if (mib_->GetSyntax(column.data(), static_cast<WORD>(column.size())) != SNMP_SYNTAX_INTEGER) return labels;
  CStringArray* list = mib_->GetEnumLabels(column.data(), static_cast<WORD>(column.size()), text_.get(),
                                           static_cast<WORD>(kTextBufferSize));
  if (!list) return labels;
  for (int i = 0; i < list->GetSize(); ++i) labels.push_back(static_cast<const char*>(list->GetAt(i)));
  delete list;
  return labels;
}

void SnmpTabObject::EndEditMode() {
  if (!Go(TabEvent::EditEnded)) return;
  SetIdle(held_ == 0);
}

void SnmpTabObject::Repaint() {
  if (IsValidObjectId(window_)) Send(window_, brwin::OM_BRWIN_REFRESH);
}

// The editor goes: the grid hears of it (8012) while an edit row and column are set. From inside
// the editor's own notification the window is destroyed afterwards, from the message loop.
void SnmpTabObject::CloseEditor(bool commit, bool deferred) {
  if (!editor_) return;
  const HWND window = editor_;
  editor_ = 0;
  if (editRow_ != kNoEdit && editColumn_ != kNoEdit && editorParent_ && IsWindow(editorParent_)) {
    om::grid_window::EditorClosed closed{static_cast<WORD>(window), editRow_, 0, editColumn_, commit ? WORD{1} : WORD{0}};
    SendMessage(editorParent_, om::grid_window::GW_EDITOR_CLOSED, 0, reinterpret_cast<LPARAM>(&closed));
  }
  if (!IsWindow(window)) return;
  if (deferred) {
    ShowWindow(window, SW_HIDE);
    HUBXDEFERCALL(&DestroyLater, reinterpret_cast<void*>(static_cast<uintptr_t>(window)));
  } else {
    DestroyWindow(window);
  }
}

LRESULT SnmpTabObject::BeginEdit(const om::view::BeginEdit* request) {
  if (IsNullObjectId(request) || loadedNotStarted_ || showingStatus_ || !active_ || held_) return 0;
  if (!Go(TabEvent::BeginEdit)) return 0;
  SetIdle(false);
  editOid_.clear();
  const DWORD row = request->row;
  const WORD column = request->column;
  const size_t lines = rows_.size() + newRowLines_;
  if (row < 1 || row > lines || column >= columns_.size()) {
    EndEditMode();
    return 0;
  }
  const bool dataRow = row <= rows_.size();
  if (dataRow && rows_[row - 1].empty()) {
    Box(kTextPlaceholderRow, 0x8852);
    EndEditMode();
    return 0;
  }
  const Arcs columnOid = ColumnOid(column);
  editOid_ = columnOid;
  if (dataRow) editOid_.insert(editOid_.end(), rows_[row - 1].begin(), rows_[row - 1].end());
  editSyntax_ = static_cast<WORD>(mib_->GetSyntax(columnOid.data(), static_cast<WORD>(columnOid.size())));
  if (!editSyntax_) {
    editOid_.clear();
    EndEditMode();
    return 0;
  }
  labels_ = Labels(columnOid);
  std::string current;
  if (dataRow) {
    currentRow_ = static_cast<WORD>(row - 1);
    current = reinterpret_cast<const char*>(CellText(column));
  } else {
    current = newRowTexts_[column];
  }
  CloseEditor(false, false);
  editRow_ = editColumn_ = kNoEdit;

  HWND made = 0;
  if (!labels_.empty()) {
    enumerated_ = 1;
    // The current label: the cell shows "label(value)", the label, or the value.
    selectedLabel_ = 0;
    for (size_t i = 0; i < labels_.size(); ++i) {
      const std::string& l = labels_[i];
      const size_t open = l.find('(');
      const std::string name = l.substr(0, open);
      const std::string value = open == std::string::npos ? "" : l.substr(open + 1, l.size() - open - 2);
      if (current == l || current == name || (!value.empty() && current == value)) {
        selectedLabel_ = static_cast<WORD>(i);
        break;
      }
    }
    auto* box = new CellComboBox;
    if (box->Create(kLabelListStyle, *request->cell, request->parent, kEditorId, &labels_, OM_TAB_EDIT_DONE, objectId_,
                    &selectedLabel_) == 1)
      made = box->m_hWnd;
    else if (!box->m_hWnd)
      delete box;
    else
      box->DestroyWindow();  // a half-made box deletes itself with its window
  } else {
    enumerated_ = 0;
    editText_ = current.c_str();
    auto* edit = new CellEdit;
    if (edit->CreateInCell(*request->cell, request->parent, kEditorId, &editText_, OM_TAB_EDIT_DONE, objectId_))
      made = edit->m_hWnd;
    else
      delete edit;
  }
  if (!made) {
    editOid_.clear();
    EndEditMode();
    return 0;
  }
  editor_ = made;
  editorParent_ = request->parent;
  editRow_ = static_cast<WORD>(row);
  editColumn_ = column;
  return static_cast<LRESULT>(made);
}

LRESULT SnmpTabObject::CancelEdit() {
  editRow_ = editColumn_ = kNoEdit;
  CloseEditor(false, false);
  editorParent_ = 0;
  if (state_ == TabState::Editing && !inFlight_) EndEditMode();
  return 1;
}

LRESULT SnmpTabObject::EditDone(WORD commit) {
  if (!editor_) {
    editRow_ = editColumn_ = kNoEdit;
    if (!inFlight_) EndEditMode();
    return 0;
  }
  std::string text;
  if (commit) {
    if (enumerated_) {
      if (selectedLabel_ >= labels_.size()) commit = 0;  // a list with nothing chosen sets nothing
      else text = labels_[selectedLabel_];
    } else {
      text = static_cast<const char*>(editText_);
    }
    if (text.size() > kEditTextLimit) text.resize(kEditTextLimit);
  }
  const WORD row = editRow_, column = editColumn_;
  CloseEditor(commit != 0, true);
  editRow_ = editColumn_ = kNoEdit;
  if (!commit || row == kNoEdit || column >= columns_.size()) {
    EndEditMode();
    return 1;
  }
  const bool newRow = row > rows_.size();
  CString error;
  auto* name = new ObjectIdentifier(editOid_.data(), static_cast<int>(editOid_.size()));
  std::unique_ptr<SnmpVar> binding(TextToSnmpVar(text.c_str(), enumerated_, editSyntax_, name, error));
  if (!binding) {
    delete name;  // a failed parse leaves the name with the caller
    editOid_.clear();
    BoxText(error.IsEmpty() ? Text(kTextOtherSyntax).c_str() : static_cast<const char*>(error), ParseHelp(editSyntax_));
    EndEditMode();
    if (newRow) Repaint();
    return 1;
  }
  if (newRow) {
    newRowTexts_[column] = text;
    EndEditMode();
    Repaint();
    return 1;
  }
  std::unique_ptr<SnmpReq> set = NewRequest(SNMP_PDU_SET, {});
  if (!set) {
    EndEditMode();
    return 1;
  }
  set->SetVarCount(1);
  set->ElementAt(0) = binding.release();
  creating_ = 0;
  if (!Submit(*set)) EndEditMode();  // Submit has shown why
  return 1;
}

// The answer to a SET (the table is editing): an agent's error is shown; a created row is looked
// for again with the others.
void SnmpTabObject::OnSetReply(const SnmpReq& reply) {
  const auto status = static_cast<WORD>(reply.GetErrorStatus());
  const bool created = creating_ && status == 0;
  creating_ = 0;
  if (status != 0) ErrorBox(status);
  EndEditMode();
  if (created) {
    newRowLines_ = 0;
    newRowTexts_.clear();
    Refresh();
  }
}

void SnmpTabObject::SetFailed(WORD status) {
  creating_ = 0;
  ErrorBox(status);
  EndEditMode();
}

LRESULT SnmpTabObject::AddLine() {
  if (!EditGuard()) return 0;
  if (state_ == TabState::Polling && Mode() == 0 && !newRowLines_ && Creatable()) {
    newRowLines_ = 1;
    newRowTexts_.assign(columns_.size(), Text(kTextNewCell));
    Repaint();
  }
  return 1;
}

LRESULT SnmpTabObject::DropLine() {
  if (!EditGuard()) return 0;
  if (state_ == TabState::Polling && Mode() == 0 && newRowLines_) {
    newRowLines_ = 0;
    newRowTexts_.clear();
    Repaint();
  }
  return 1;
}

bool SnmpTabObject::EditGuard() const { return !loadedNotStarted_ && !showingStatus_ && active_; }

// Index arcs of a value, by its syntax; none for a syntax that cannot name a row.
bool SnmpTabObject::IndexArcs(const SnmpVar& value, const Arcs& column, Arcs* out) {
  const SHORT size = mib_->GetSize(column.data(), static_cast<WORD>(column.size()));
  switch (value.GetSyntax()) {
    case SNMP_SYNTAX_INTEGER:
      out->push_back(static_cast<DWORD>(static_cast<const Integer*>(value.GetValue())->GetValue()));
      return true;
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_TIMETICKS:
      out->push_back(static_cast<const Unsigned*>(value.GetValue())->GetValue());
      return true;
    case SNMP_SYNTAX_OCTETS:
    case SNMP_SYNTAX_OPAQUE: {
      const auto* bytes = static_cast<const OctetString*>(value.GetValue());
      if (size == 0) out->push_back(static_cast<DWORD>(bytes->GetLength()));
      for (int i = 0; i < bytes->GetLength(); ++i) out->push_back(bytes->GetData()[i]);
      return true;
    }
    case SNMP_SYNTAX_OID: {
      const auto* oid = static_cast<const ObjectIdentifier*>(value.GetValue());
      out->push_back(static_cast<DWORD>(oid->GetLength()));
      out->insert(out->end(), oid->GetData(), oid->GetData() + oid->GetLength());
      return true;
    }
    case SNMP_SYNTAX_IPADDRESS: {
      const auto* bytes = static_cast<const OctetString*>(value.GetValue());
      if (bytes->GetLength() != 4) return false;
      if (size == 5) out->push_back(1);
      for (int i = 0; i < 4; ++i) out->push_back(bytes->GetData()[i]);
      return true;
    }
    default:
      return false;
  }
}

LRESULT SnmpTabObject::CreateRow() {
  if (!EditGuard()) return 0;
  if (!newRowLines_ || state_ != TabState::Polling || held_ || !Go(TabEvent::BeginEdit)) return 0;
  SetIdle(false);
  creating_ = 0;
  struct Parsed {
    DWORD arc;
    std::unique_ptr<SnmpVar> var;
  };
  std::vector<Parsed> bindings;
  auto fail = [&](WORD text, DWORD help) {
    if (text) Box(text, help);
    EndEditMode();
    return 0;
  };
  const std::string placeholder = Text(kTextNewCell);
  for (WORD c = 0; c < columns_.size(); ++c) {
    if (newRowTexts_[c] == placeholder) continue;
    const Arcs column = ColumnOid(c);
    const auto syntax = static_cast<WORD>(mib_->GetSyntax(column.data(), static_cast<WORD>(column.size())));
    const bool listed = !Labels(column).empty();
    CString error;
    auto* name = new ObjectIdentifier(column.data(), static_cast<int>(column.size()));
    std::unique_ptr<SnmpVar> var(TextToSnmpVar(newRowTexts_[c].c_str(), listed, syntax, name, error));
    if (!var) {
      delete name;
      BoxText(error.IsEmpty() ? Text(kTextOtherSyntax).c_str() : static_cast<const char*>(error), ParseHelp(syntax));
      return fail(0, 0);
    }
    bindings.push_back({columns_[c], std::move(var)});
  }
  // The index, column by column as the MIB chains them; a chain never runs longer than the entry
  // has columns, so a damaged MIB cannot loop here.
  Arcs index;
  Arcs at = entry_;
  for (size_t step = 0;; ++step) {
    const DWORD arc = mib_->GetNextIndex(at.data(), static_cast<WORD>(at.size()));
    if (!arc) break;
    if (step >= columns_.size()) return fail(kTextNoIndexArcs, 0x8851);
    const auto found = std::find_if(bindings.begin(), bindings.end(), [&](const Parsed& p) { return p.arc == arc; });
    if (found == bindings.end()) return fail(kTextNoIndexValue, 0x8850);
    Arcs column = entry_;
    column.push_back(arc);
    if (!IndexArcs(*found->var, column, &index)) return fail(kTextNoIndexArcs, 0x8851);
    at = column;
  }
  if (bindings.empty() || entry_.size() + 1 + index.size() > kMaxArcs) return fail(kTextNoIndexArcs, 0x8851);
  std::unique_ptr<SnmpReq> set = NewRequest(SNMP_PDU_SET, {});
  if (!set) return fail(0, 0);
  set->SetVarCount(static_cast<int>(bindings.size()));
  for (size_t i = 0; i < bindings.size(); ++i) {
    SnmpVar* var = bindings[i].var.release();
    *var->GetOid() += ObjectIdentifier(index.data(), static_cast<int>(index.size()));
    set->ElementAt(static_cast<int>(i)) = var;
  }
  creating_ = 1;
  if (!Submit(*set)) {
    creating_ = 0;
    return fail(0, 0);
  }
  return 1;
}
