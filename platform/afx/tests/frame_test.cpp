// Frame windows: menus and accelerators from the resource module, objects that live as long as
// their windows, and MDI children with the commands routed through the active one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afxwin.h"
#include "afxwin_frame_ids.h"
#include "win_resources.h"
#include "win_session.h"

namespace {

// The module handle SetUp attaches the resource image under. Making it the current resource handle
// is what lets names such as "MainMenu" and "MainKeys" be found.
const HINSTANCE kInst = 0x4322;
// Raised by the destructors of MainFrame and Workspace and zeroed in SetUp, so the counts belong
// to one test. The tests read it because a frame that deleted itself can no longer be asked.
int framesDeleted = 0;

class MainFrame : public CFrameWnd {
 public:
  ~MainFrame() override { ++framesDeleted; }
  bool refuseCreate = false;
  // Stays 0 unless OnCreate ran, so a non-zero value also shows how far a failed creation got.
  HMENU menuInOnCreate = 0;
  std::vector<HMENU> initMenus;
  std::vector<UINT> commands;

  int OnCreate(LPCREATESTRUCT lpcs) override {
    menuInOnCreate = ::GetMenu(m_hWnd);
    // Returning -1 from WM_CREATE makes the creation fail. The base handler is skipped in that
    // case.
    return refuseCreate ? -1 : CFrameWnd::OnCreate(lpcs);
  }
  void OnInitMenu(CMenu* pMenu) override { initMenus.push_back(pMenu->m_hMenu); }
  void OnNew() { commands.push_back(IDM_NEW); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MainFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_INITMENU()
  ON_COMMAND(IDM_NEW, OnNew)
END_MESSAGE_MAP()

class Workspace : public CMDIFrameWnd {
 public:
  ~Workspace() override { ++framesDeleted; }
  std::vector<UINT> commands;
  void OnTile() {
    commands.push_back(IDM_TILE);
    MDITile(MDITILE_VERTICAL);
  }
  void OnNew() { commands.push_back(IDM_NEW); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Workspace, CMDIFrameWnd)
  ON_COMMAND(IDM_TILE, OnTile)
  ON_COMMAND(IDM_NEW, OnNew)
END_MESSAGE_MAP()

class AgentChild : public CMDIChildWnd {
 public:
  // The log is borrowed and must outlive the child, because the destructor still writes to it.
  explicit AgentChild(std::vector<std::string>* log) : log_(log) {}
  ~AgentChild() override { log_->push_back("deleted"); }
  int OnCreate(LPCREATESTRUCT lpcs) override {
    log_->push_back("create");
    return CMDIChildWnd::OnCreate(lpcs);
  }
  void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) override {
    log_->push_back(bActivate ? "activate" : "deactivate");
    // The base handler runs after logging, so the entry is in the log before the default
    // activation work starts.
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
  }
  void OnChildOnly() { log_->push_back("child command"); }
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<std::string>* log_;
};

BEGIN_MESSAGE_MAP(AgentChild, CMDIChildWnd)
  ON_WM_CREATE()
  ON_WM_MDIACTIVATE()
  ON_COMMAND(IDM_CHILD_ONLY, OnChildOnly)
END_MESSAGE_MAP()

class AfxFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::user::RegisterStandardClasses();
    std::string error;
    ASSERT_TRUE(win::AttachModuleResources(kInst, tolvex_module_resources, tolvex_module_resources_size, &error))
        << error;
    AfxSetResourceHandle(kInst);
    framesDeleted = 0;
  }
  // The current resource handle is cleared before the module is detached, so it does not name a
  // module that is gone. Temporary objects go last, while the session member still exists: members
  // are destroyed after TearDown.
  void TearDown() override {
    AfxSetResourceHandle(0);
    win::DetachModuleResources(kInst);
    CWnd::DeleteTempMap();
  }
  win::Session session;
};

TEST_F(AfxFrameTest, FrameHasItsMenuAndAcceleratorsAndGoesWithItsWindow) {
  // Allocated with new because the frame deletes itself once its window is destroyed. After
  // DestroyWindow the pointer dangles, and only handles copied earlier may be used.
  MainFrame* frame = new MainFrame;
  ASSERT_TRUE(frame->Create(NULL, "Main", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, NULL, "MainMenu"));
  HMENU bar = ::GetMenu(frame->m_hWnd);
  ASSERT_NE(bar, 0);
  EXPECT_EQ(frame->menuInOnCreate, bar) << "the menu is on before OnCreate";
  ASSERT_TRUE(frame->LoadAccelTable("MainKeys"));

  // Ctrl+N arrives as the control character 14: 'N' is 78, and 78 - 64 = 14. The plain 'n' below
  // is a different character and must pass through untranslated.
  MSG ctrlN{frame->m_hWnd, WM_CHAR, 14, 0, 0, {0, 0}};
  EXPECT_TRUE(frame->PreTranslateMessage(&ctrlN));
  MSG other{frame->m_hWnd, WM_CHAR, 'n', 0, 0, {0, 0}};
  EXPECT_FALSE(frame->PreTranslateMessage(&other));
  // One entry only: the accelerator became a single IDM_NEW, and the untranslated key added
  // nothing.
  EXPECT_EQ(frame->commands, std::vector<UINT>{IDM_NEW});
  EXPECT_EQ(frame->initMenus, std::vector<HMENU>{bar}) << "USER's WM_INITMENU reached OnInitMenu";

  EXPECT_TRUE(frame->DestroyWindow());
  EXPECT_EQ(framesDeleted, 1) << "PostNcDestroy deleted the frame";
  EXPECT_FALSE(::IsMenu(bar)) << "the loaded menu went with the window";
}

TEST_F(AfxFrameTest, ClosingTheMainWindowEndsTheProgram) {
  CWinApp app("frames");
  MainFrame* frame = new MainFrame;
  ASSERT_TRUE(frame->Create(NULL, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
  app.m_pMainWnd = frame;
  // The frame is deleted inside this call, so from here on only the counter and the application
  // object are read.
  frame->SendMessage(WM_CLOSE);  // the default closes by destroying the window
  EXPECT_EQ(framesDeleted, 1);
  EXPECT_EQ(app.m_pMainWnd, nullptr) << "no pointer to the deleted frame is left";
  MSG msg;
  // Filtering on WM_QUIT from both ends ignores whatever else the session has queued. Removing the
  // message keeps it from being seen again.
  EXPECT_TRUE(::PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(AfxFrameTest, FailedCreationsLeaveTheObjectToItsCreator) {
  {
    // These frames are on the stack, so a frame that deleted itself after a failed Create would be
    // destroyed twice. The count of 0 further down shows that this does not happen.
    MainFrame noMenu;
    EXPECT_FALSE(noMenu.Create(NULL, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), NULL, "NoSuchMenu"));
    EXPECT_EQ(noMenu.m_hWnd, 0);

    MainFrame refused;
    refused.refuseCreate = true;
    EXPECT_FALSE(refused.Create(NULL, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), NULL, "MainMenu"));
    EXPECT_EQ(refused.m_hWnd, 0);
    // A non-zero handle proves that the menu was loaded and attached before the refusal, which
    // gives the IsMenu check below something to test.
    ASSERT_NE(refused.menuInOnCreate, 0);
    EXPECT_FALSE(::IsMenu(refused.menuInOnCreate));
    EXPECT_EQ(framesDeleted, 0);
  }
  // Both come from leaving the scope, one for each stack frame.
  EXPECT_EQ(framesDeleted, 2);

  // Deleting a frame whose window still exists destroys the window and the menu, once.
  MainFrame* frame = new MainFrame;
  ASSERT_TRUE(frame->Create(NULL, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), NULL, "MainMenu"));
  HWND hWnd = frame->m_hWnd;
  HMENU bar = ::GetMenu(hWnd);
  // The window and menu handles were copied first because the object is gone after this. The count
  // goes from 2 to 3, not 4: destroying the window from within the destructor does not delete the
  // frame a second time.
  delete frame;
  EXPECT_EQ(framesDeleted, 3);
  EXPECT_FALSE(::IsWindow(hWnd));
  EXPECT_FALSE(::IsMenu(bar));
}

TEST_F(AfxFrameTest, MdiChildrenLiveInTheClientAndTakeCommandsFirst) {
  Workspace* frame = new Workspace;
  ASSERT_TRUE(frame->Create(NULL, "Tolvex", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 360), NULL,
                            "MainMenu"));
  ASSERT_NE(frame->m_hWndMDIClient, 0);
  EXPECT_EQ(::GetParent(frame->m_hWndMDIClient), frame->m_hWnd);

  // Declared outside the children so that entries written by their destructors can still be read.
  // The frame is destroyed before the logs go out of scope.
  std::vector<std::string> logA, logB;
  AgentChild* a = new AgentChild(&logA);
  AgentChild* b = new AgentChild(&logB);
  ASSERT_TRUE(a->Create(NULL, "Agent A", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame));
  ASSERT_TRUE(b->Create(NULL, "Agent B", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 110), frame));
  EXPECT_EQ(::GetParent(a->m_hWnd), frame->m_hWndMDIClient);
  EXPECT_EQ(logA.front(), "create") << "the child's map sees its creation";
  EXPECT_EQ(a->GetMDIFrame(), frame);

  // The window menu is the pop-up left of Help: it lists the children.
  HMENU windowMenu = ::GetSubMenu(::GetMenu(frame->m_hWnd), 1);
  EXPECT_EQ(::GetMenuItemCount(windowMenu), 4);  // Tile, a separator, the two children

  // Preset to TRUE so that the FALSE seen below must have been written by the call.
  BOOL bMaximized = TRUE;
  // The child created last is the active one.
  EXPECT_EQ(frame->MDIGetActive(&bMaximized), b);
  EXPECT_FALSE(bMaximized);
  EXPECT_EQ(logB.back(), "activate");

  // Commands: the active child's map first, then the frame's, then DefFrameProc (window menu ids).
  ::SendMessage(frame->m_hWnd, WM_COMMAND, IDM_CHILD_ONLY, 0);
  // Workspace has no entry for this id, so only the active child's map can have taken it.
  EXPECT_EQ(logB.back(), "child command");
  ::SendMessage(frame->m_hWnd, WM_COMMAND, IDM_TILE, 0);
  // AgentChild has no entry for IDM_TILE, so the command falls through to the frame's map.
  EXPECT_EQ(frame->commands, std::vector<UINT>{IDM_TILE});
  ::SendMessage(frame->m_hWnd, WM_COMMAND, 0xFF00, 0);  // the first child in the window menu
  // Agent A was created first and so holds the first window menu id. Activating it deactivates B,
  // which B's log shows.
  EXPECT_EQ(frame->MDIGetActive(), a);
  EXPECT_EQ(logB.back(), "deactivate");

  a->MDIMaximize();
  frame->MDIGetActive(&bMaximized);
  EXPECT_TRUE(bMaximized);
  EXPECT_TRUE(a->IsZoomed());
  a->MDIRestore();
  EXPECT_FALSE(a->IsZoomed());
  b->MDIActivate();
  EXPECT_EQ(frame->MDIGetActive(), b);

  // Another menu bar for a while, then the frame's own again.
  HMENU ownBar = ::GetMenu(frame->m_hWnd);
  CMenu otherBar;
  ASSERT_TRUE(otherBar.CreateMenu());
  ASSERT_TRUE(otherBar.AppendMenu(MF_STRING, IDM_ABOUT, "&About"));
  // The old bar comes back as an object and is kept so that it can be put back. It must be on the
  // frame again before the frame is destroyed, because a window takes its current menu with it and
  // otherBar owns its own.
  CMenu* pPrevious = frame->MDISetMenu(&otherBar, NULL);
  ASSERT_NE(pPrevious, nullptr);
  EXPECT_EQ(pPrevious->m_hMenu, ownBar);
  EXPECT_EQ(::GetMenu(frame->m_hWnd), otherBar.m_hMenu);
  EXPECT_EQ(frame->MDISetMenu(pPrevious, NULL), &otherBar);
  EXPECT_EQ(::GetMenu(frame->m_hWnd), ownBar);

  // This deletes b, so only its log may be used afterwards. Activation passes to the remaining
  // child.
  b->MDIDestroy();
  EXPECT_EQ(logB.back(), "deleted");
  EXPECT_EQ(frame->MDIGetActive(), a);

  // No frame to put it in.
  AgentChild orphan(&logB);
  EXPECT_FALSE(orphan.Create(NULL, "Orphan"));
  EXPECT_EQ(orphan.m_hWnd, 0);

  EXPECT_TRUE(frame->DestroyWindow());
  EXPECT_EQ(logA.back(), "deleted") << "the children went with the frame";
  // Only the Workspace counts here, as AgentChild reports to its log instead.
  EXPECT_EQ(framesDeleted, 1);
}

}  // namespace
