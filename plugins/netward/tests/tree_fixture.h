// A view of the tests' own that owns a list manager box and a tree list model, and records what
// they post to it; helpers to feed the model as the request engine would and to drive the box as
// an operator would.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "list_manager_box.h"
#include "snmp_values.h"
#include "tree_list_model.h"
#include "view_messages.h"
#include "widget_fixture.h"

struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class ViewStandIn : public CWnd {
 public:
  std::vector<Posted> posted;
  std::function<void(const Posted&)> onPost;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= 0x460 && message < 0x4A0) {
      posted.push_back({message, wParam, lParam});
      if (onPost) onPost(posted.back());
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class TreeTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ASSERT_TRUE(view.CreateEx(0, NULL, "view", WS_CHILD | WS_VISIBLE, 0, 0, 320, 240, frame.m_hWnd, 0));
    box = std::make_unique<CListManagerBox>(&images, view.m_hWnd, 1);
    ASSERT_TRUE(box->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_EXTENDEDSEL |
                                LBS_OWNERDRAWVARIABLE | LBS_NOTIFY,
                            CRect(0, 0, 320, 200), &view, 600));
    MakeModel(kDefaultTreeCapacity);
  }
  void TearDown() override {
    model.reset();
    box.reset();
    view.DestroyWindow();
    WidgetTest::TearDown();
  }
  void MakeModel(WORD capacity) {
    model.reset();
    box->ResetContent();
    BOOL ok = FALSE;
    model = std::make_unique<TreeListModel>(view.m_hWnd, box.get(), capacity, "internet", 0, 1, ok);
    ASSERT_TRUE(ok);
    session.RunUntilIdle();
  }
  // Entries as the engine delivers them: "name" for a node, "name  value" for a value line.
  void Add(DWORD parent, std::initializer_list<std::pair<DWORD, const char*>> lines) {
    auto* entries = new CObArray;
    for (const auto& [id, text] : lines) {
      const bool node = std::string(text).find(' ') == std::string::npos;
      entries->Add(new TreeEntry(id, node ? 1 : 0, text, node ? 0 : SNMP_SYNTAX_OCTETS));
    }
    model->AddChildren(parent, entries);
    session.RunUntilIdle();
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (int i = 0; i < box->GetCount(); ++i) out.emplace_back(box->LineOf(i)->entry->text);
    return out;
  }
  std::vector<int> Glyphs(int line) const {
    std::vector<int> out;
    const TreeLine* l = box->LineOf(line);
    for (int i = 0; l && i < l->glyphs.GetSize(); ++i) out.push_back(l->glyphs[i]);
    return out;
  }
  size_t CountPosted(UINT message) const {
    size_t n = 0;
    for (const Posted& p : view.posted) n += p.message == message;
    return n;
  }
  const Posted* Last(UINT message) const {
    for (auto it = view.posted.rbegin(); it != view.posted.rend(); ++it)
      if (it->message == message) return &*it;
    return nullptr;
  }
  // A point of a line, in screen coordinates.
  CPoint At(int line, int x = 40) const {
    CPoint p(x, (line - box->GetTopIndex()) * 16 + 8);
    box->ClientToScreen(&p);
    return p;
  }
  void Click(CPoint p, UINT down = WM_LBUTTONDOWN) {
    session.MouseMove(p.x, p.y);
    session.MouseButton(down, p.x, p.y);
    session.MouseButton(WM_LBUTTONUP, p.x, p.y);
    session.RunUntilIdle();
  }
  void Key(int vk) {
    session.KeyDown(vk);
    session.KeyUp(vk);
    session.RunUntilIdle();
  }

  ViewStandIn view;
  std::unique_ptr<CListManagerBox> box;
  std::unique_ptr<TreeListModel> model;
};
