// The trap browser's cell editors in a 3-D dialog, rendered headless as PNG files in the build
// folder (docs/reference-look keeps the copies that were looked at).
#include <gtest/gtest.h>

#include <array>
#include <tuple>

#include "cell_combo_box.h"
#include "edit_fixture.h"
#include "win_gdi_windows.h"
#include "win_resource_layouts.h"

namespace {

namespace res = win::res;
using edit_test::EditTest;

const char* const kLabels[] = {"Count:", "Date:", "Time:", "Logged:", "IPX address:",
                               "Price:", "Address name:", "Password:", "Severity:"};
constexpr int kRows = 9;

std::vector<uint8_t> Template() {
  res::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
  t.cx = 200;
  t.cy = 14 + kRows * 16 + 24;
  t.caption = "Trap Record";
  t.pointSize = 8;
  t.faceName = "MS Sans Serif";
  for (int i = 0; i < kRows; ++i) {
    res::DialogItem label;
    label.style = WS_CHILD | WS_VISIBLE | SS_LEFT;
    label.x = 8;
    label.y = static_cast<int16_t>(10 + i * 16);
    label.cx = 56;
    label.cy = 10;
    label.id = 0xFFFF;
    label.className = "STATIC";
    label.text.kind = res::NameOrId::kName;
    label.text.name = kLabels[i];
    t.items.push_back(label);
  }
  for (const auto& [id, text, x, style] : {std::tuple{IDOK, "OK", 88, BS_DEFPUSHBUTTON},
                                            std::tuple{IDCANCEL, "Cancel", 142, BS_PUSHBUTTON}}) {
    res::DialogItem button;
    button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
    button.x = static_cast<int16_t>(x);
    button.y = static_cast<int16_t>(12 + kRows * 16);
    button.cx = 48;
    button.cy = 14;
    button.id = static_cast<uint16_t>(id);
    button.className = "BUTTON";
    button.text.kind = res::NameOrId::kName;
    button.text.name = text;
    t.items.push_back(button);
  }
  return res::EncodeDialog(t);
}

BOOL CALLBACK LookProc(HWND h, UINT m, WPARAM, LPARAM) {
  if (m != WM_INITDIALOG) return FALSE;
  win::user::SetCtl3dLook(h, true);
  return TRUE;
}

class EditsLook : public EditTest {
 protected:
  // The dialog with one editor per row, each holding a value of its column.
  HWND Dialog(bool withPrice) {
    // The template lies in a global memory block, which bounds what is read of it.
    const auto tmpl = Template();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, tmpl.size());
    std::memcpy(GlobalLock(block), tmpl.data(), tmpl.size());
    const HWND d = CreateDialogIndirect(0, GlobalLock(block), parent, &LookProc);
    GlobalUnlock(block);
    GlobalUnlock(block);
    GlobalFree(block);
    EXPECT_NE(d, 0);
    auto cell = [&](int row) {
      RECT r{68, 8 + row * 16, 192, 8 + row * 16 + 12};
      MapDialogRect(d, &r);
      return r;
    };
    const UINT msg = edit_test::kEndEdit;
    auto* count = new IntegerCellEdit;
    count->Create(0x408100C0, cell(0), d, 200, msg, 0);
    count->SendMessage(CEM_SETVALUE, 0, 4294967295u);
    auto* date = new DateCellEdit;
    date->Create(0x40812080, cell(1), d, 201, msg, 0);
    date->SendMessage(CEM_SETVALUE, 0, 1709208000);
    auto* time = new TimeCellEdit;
    time->CreateInCell(cell(2), d, 202, msg, 0);
    time->SendMessage(CEM_SETVALUE, 0, 86399);
    auto* logged = new DateTimeCellEdit;
    logged->CreateInCell(cell(3), d, 203, msg, 0);
    logged->SendMessage(CEM_SETVALUE, 0, 2147483648u);
    auto* ipx = new IpxCellEdit;
    ipx->CreateInCell(cell(4), d, 204, msg, 0);
    const std::array<BYTE, 10> address{0, 0, 0, 0x1F, 0, 0, 0x1B, 0x2C, 0x3D, 0x4E};
    ipx->SendMessage(CEM_SETVALUE, 0, reinterpret_cast<LPARAM>(address.data()));
    if (withPrice) {
      auto* price = new CurrencyCellEdit;
      price->CreateInCell(cell(5), d, 205, msg, 0);
      price->SetValue(1234, 56);
    }
    auto* name = new TextCellEdit;
    name->CreateInCell(cell(6), d, 206, msg, 0);
    name->SendMessage(CEM_SETVALUE, 0, reinterpret_cast<LPARAM>("router.lab"));
    auto* password = new TextCellEdit;
    password->Create(0x408100A0, cell(7), d, 207, msg, 0);
    password->SendMessage(CEM_SETVALUE, 0, reinterpret_cast<LPARAM>("vexlor"));
    const std::vector<std::string> severities = {"Information", "Warning", "Critical"};
    WORD chosen = 1;
    auto* severity = new CellComboBox;
    severity->CreateDropList(cell(8), d, 208, &severities, msg, 0, &chosen);
    // The editors' styles have no WS_VISIBLE: the grid that asks for one shows it over its cell.
    for (UINT id = 200; id <= 207; ++id)
      if (const HWND e = GetDlgItem(d, static_cast<int>(id))) ShowWindow(e, SW_SHOW);
    SetFocus(date->m_hWnd);
    session.RunUntilIdle();
    return d;
  }
};

TEST_F(EditsLook, TheEditorsOfATrapRecordInUsSettings) {
  ShowWindow(parent, SW_HIDE);
  const HWND d = Dialog(true);
  EXPECT_EQ(Text(GetDlgItem(d, 201)), "2/29/24");
  EXPECT_EQ(Text(GetDlgItem(d, 205)), "$1234.56");
  std::string error;
  EXPECT_TRUE(win::gdi::WriteWindowPng(d, REFERENCE_DIR "/cell-editors-us.png", &error)) << error;
  DestroyWindow(d);
}

TEST_F(EditsLook, TheSameInGermanSettings) {
  UseIntl(valfmt_test::kGerman);
  ShowWindow(parent, SW_HIDE);
  const HWND d = Dialog(false);
  EXPECT_EQ(Text(GetDlgItem(d, 203)), "19.01.38 3:14:08");
  std::string error;
  EXPECT_TRUE(win::gdi::WriteWindowPng(d, REFERENCE_DIR "/cell-editors-german.png", &error)) << error;
  DestroyWindow(d);
}

}  // namespace
