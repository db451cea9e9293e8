/*
 * Shows one record in a modal dialog whose template is built in memory. RecordFormLines turns the
 * record into pairs of name and text, ShowRecordForm lays out a label and an edit control for each
 * pair and runs the encoded template, and FormProc fills the edits once the dialog exists. The
 * lines live on ShowRecordForm's stack and reach FormProc through the dialog's init parameter.
 * Template and procedure must number the edits alike.
 */
#include "record_form.h"

#include <cstring>

#include "win_memory.h"
#include "win_resource_layouts.h"
#include "windows.h"

namespace dbbrowser {
namespace {

// The edit of line i has the id 200 + i, well clear of IDOK and IDCANCEL, which close the form.
constexpr WORD kFirstValue = 200;

struct Form {
  std::vector<std::pair<std::string, std::string>> lines;
};

BOOL CALLBACK FormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // The pointer stays good for the whole dialog, because DialogBoxIndirectParam returns only
      // after EndDialog.
      const auto* form = reinterpret_cast<const Form*>(lParam);
      for (size_t i = 0; i < form->lines.size(); ++i)
        SetDlgItemText(dialog, static_cast<int>(kFirstValue + i), form->lines[i].second.c_str());
      return TRUE;
    }
    case WM_COMMAND:
      // Enter arrives as IDOK, Escape and the close box as IDCANCEL. Nothing can be changed in the
      // form, so both end it with the same result.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> RecordFormLines(const TableDefinition& definition, const BYTE* record) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const ColumnDefinition& c : definition.columns) lines.emplace_back(c.name, FormatColumn(c, record));
  return lines;
}

void ShowRecordForm(HWND owner, const TableDefinition& definition, const BYTE* record) {
  Form form{RecordFormLines(definition, record)};
  win::res::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.caption = definition.browserName;
  t.pointSize = 8;
  t.faceName = "MS Sans Serif";
  const int16_t lineHeight = 14, labelWidth = 60, valueWidth = 260;
  t.cx = static_cast<int16_t>(labelWidth + valueWidth + 16);
  // In dialog units: seven lines give 7 * 14 + 30 = 128. The last edit then ends at 6 + 6 * 14 +
  // 12 = 102, and the button starts at 128 - 20 = 108.
  t.cy = static_cast<int16_t>(form.lines.size() * lineHeight + 30);
  for (size_t i = 0; i < form.lines.size(); ++i) {
    const auto y = static_cast<int16_t>(6 + i * lineHeight);
    win::res::DialogItem label;
    label.style = WS_CHILD | WS_VISIBLE | SS_LEFT;
    label.x = 6, label.y = static_cast<int16_t>(y + 2), label.cx = labelWidth, label.cy = 10;
    // The labels share one id because no code looks them up; their text is in the template.
    label.id = 0xFFFF;
    label.className = "STATIC";
    label.text.kind = win::res::NameOrId::kName;
    label.text.name = form.lines[i].first;
    t.items.push_back(label);
    win::res::DialogItem value;
    value.style = WS_CHILD | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP;
    value.x = static_cast<int16_t>(labelWidth + 10), value.y = y, value.cx = valueWidth, value.cy = 12;
    value.id = static_cast<uint16_t>(kFirstValue + i);
    value.className = "EDIT";
    // The edit goes into the template without text; FormProc sets it.
    t.items.push_back(value);
  }
  // The reference points into t.items, so nothing may be appended to the vector while it is in
  // use.
  win::res::DialogItem& ok = t.items.emplace_back();
  ok.style = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP;
  ok.x = static_cast<int16_t>(t.cx - 56), ok.y = static_cast<int16_t>(t.cy - 20), ok.cx = 50, ok.cy = 14;
  ok.id = IDOK;
  ok.className = "BUTTON";
  ok.text.kind = win::res::NameOrId::kName;
  ok.text.name = "OK";
  const std::vector<uint8_t> bytes = win::res::EncodeDialog(t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!memory) return;
  if (void* p = GlobalLock(memory)) {
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(memory);
    // The dialog is modal, so both the memory block and the form stay in place until it closes.
    DialogBoxIndirectParam(0, memory, owner, &FormProc, reinterpret_cast<LPARAM>(&form));
  }
  GlobalFree(memory);
}

}  // namespace dbbrowser
