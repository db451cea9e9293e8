// Cell editors on a session with CTL3D and a Windows directory whose WIN.INI the test chooses.
#pragma once

#include <cstring>
#include <string>

#include "cell_editor.h"
#include "cell_fixture.h"
#include "intl_fixture.h"

namespace edit_test {

constexpr UINT kEndEdit = cell_test::kEndEdit;
const RECT kCell{20, 20, 220, 40};

class EditTest : public cell_test::CellTest {
 protected:
  void SetUp() override {
    intl_.UseIntl(valfmt_test::kUs);
    CellTest::SetUp();
  }
  void UseIntl(const std::string& lines) { intl_.UseIntl(lines); }

  // A cell editor made the way the field classes make them.
  template <class E>
  E* Open(DWORD style, DWORD owner = 0) {
    auto* e = new E;
    if (!e->Create(style, kCell, parent, 100, kEndEdit, owner)) {
      delete e;
      ADD_FAILURE() << "the editor was not made";
      return nullptr;
    }
    return e;
  }
  size_t Rejects() const {
    size_t n = 0;
    for (const auto& h : cell_test::ParentHeard())
      if (h.msg == WM_COMMAND && HIWORD(h.lParam) == TEN_REJECT) ++n;
    return n;
  }
  void PutOnClipboard(const char* text) {
    ASSERT_TRUE(OpenClipboard(parent));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, std::strlen(text) + 1);
    std::memcpy(GlobalLock(h), text, std::strlen(text) + 1);
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
  }
  // Text and caret after each key.
  struct Shown {
    std::string text;
    int caret;
  };
  static Shown Now(HWND h) { return {Text(h), Caret(h)}; }

  valfmt_test::IntlFolder intl_;
};

}  // namespace edit_test
