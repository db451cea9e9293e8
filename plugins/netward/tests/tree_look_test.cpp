// A tree of several hundred lines, walked node by node from a snmpd of the test's own through the
// whole road, in a list manager box: the picture kept in docs/reference-look/netward_tree.png.
#include <gtest/gtest.h>

#include "agent_peer.h"
#include "bitmap_pair.h"
#include "gsend.h"
#include "hubx_host.h"
#include "netward_language.h"
#include "object_directory.h"
#include "om_messages.h"
#include "peers/peers.h"
#include "road_client.h"
#include "snmp_walks.h"
#include "timer_service.h"
#include "tree_fixture.h"
#include "win_controls.h"
#include "win_gdi_windows.h"

namespace {

// The engine's lines go into the tree list, as the agent view hands them over.
class TreeRoadClient : public RoadClient {
 public:
  using RoadClient::RoadClient;
  // To be set before a walk starts, as AddEntries() uses it without a check.
  TreeListModel* model = nullptr;
  void AddEntries(DWORD parentId, CObArray* entries) override {
    // The lines go in before the delivery is recorded: Ends() counts deliveries, so once
    // WaitForEnd() sees the count grow, the tree already holds the children.
    model->AddChildren(parentId, entries);
    deliveries.push_back({parentId, {}});
  }
};

TEST(TreeLook, ATreeWalkedFromSnmpd) {
  if (!peers::Installed("snmpd")) GTEST_SKIP() << "snmpd missing";
  AgentPeer agent("netward-look", {});
  ASSERT_TRUE(agent.Started());
  Road road("netward-look", DEFAULT_BOOK, {agent.Port(), 2, 2});
  ASSERT_EQ(road.Error(), "");
  // Both results live outside the lambda, because the model and the windows are gone when it
  // returns.
  int lines = 0;
  std::string error;
  ASSERT_TRUE(road.Do([&] {
    NetwardLanguage language;
    win::user::RegisterStandardClasses();
    DWORD timer = 0;
    WORD registered = 0;
    GetTimerQueObj(timer, registered);
    CObList images;
    LoadLineImages(images);
    {
      CWnd frame;
      frame.CreateEx(0, NULL, "agent", WS_POPUP | WS_VISIBLE, 0, 0, 420, 480, 0, 0);
      ViewStandIn view;
      view.CreateEx(0, NULL, "view", WS_CHILD | WS_VISIBLE, 0, 0, 420, 480, frame.m_hWnd, 0);
      CListManagerBox box(&images, view.m_hWnd, 1);
      box.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_EXTENDEDSEL | LBS_OWNERDRAWVARIABLE |
                     LBS_NOTIFY,
                 CRect(0, 0, 420, 480), &view, 600);
      BOOL ok = FALSE;
      TreeListModel model(view.m_hWnd, &box, kDefaultTreeCapacity, "internet", 0, 1, ok);
      TreeRoadClient client(road);
      client.model = &model;
      BOOL walkOk = FALSE;
      SnmpNodeWalk walk(walkOk, &client, client.Agent());
      client.Serve(&walk);
      auto expand = [&](const char* name) {
        for (int i = 0; i < model.Count(); ++i) {
          const TreeLine* line = model.Item(i).line;
          if (line->entry->text != name) continue;
          // Taken before Start(), so that an answer arriving early still counts as past it.
          const size_t before = client.Ends();
          walk.Start(line->entry->GetId(), line->entry->text);
          EXPECT_TRUE(client.WaitForEnd(before)) << name;
          // Leaves at the first match, without going on through a list that the walk has just
          // changed.
          return;
        }
        ADD_FAILURE() << name << " is not in the tree";
      };
      // Parents come before their children: a name can be found only after the walk of its parent
      // has put it in the tree.
      for (const char* name : {"internet", "mgmt", "mib-2", "system", "sysORTable", "sysOREntry", "interfaces",
                               "ifTable", "ifEntry", "at", "ip", "ipAddrTable", "ipAddrEntry", "ipRouteTable",
                               "ipRouteEntry", "ipNetToMediaTable", "ipNetToMediaEntry", "icmp", "tcp", "udp", "udpTable",
                               "udpEntry", "snmp", "ifMIB", "ifMIBObjects", "ifXTable", "ifXEntry", "private", "enterprises"})
        expand(name);
      lines = model.Count();
      // The interfaces' table in view, its second line the focus.
      for (int i = 0; i < box.GetCount(); ++i)
        if (box.LineOf(i)->entry->text == "ifEntry") {
          // Three lines stay visible above ifEntry, and the second line below it gets the
          // selection.
          box.SetTopIndex(i - 3);
          box.SelectLine(i + 2);
          box.SetFocus();
          break;
        }
      UpdateWindow(box.m_hWnd);
      // Handles waiting messages, such as those from the change of focus; the second update then
      // paints what they made invalid.
      Yield();
      UpdateWindow(box.m_hWnd);
      if (!win::gdi::WriteWindowPng(box.m_hWnd, PICTURE_DIR "/netward_tree.png", &error)) ADD_FAILURE() << error;
      for (const Posted& p : view.posted)
        if (p.message == AVM_ITEMS) delete reinterpret_cast<CDWordArray*>(p.lParam);
      // The walk is destroyed before the client, which must not keep a pointer to it.
      client.Serve(nullptr);
      box.ResetContent();
      view.DestroyWindow();
      frame.DestroyWindow();
    }
    // A window class can be unregistered only when no window of it is left, so the block with the
    // windows ends first.
    UnregisterClass("Afx:0:0:0:0", 0);
    DeleteLineImages(images);
    // Done inside the host task, with the remaining posts delivered before it returns.
    if (DWORD cls = FindClass("QV Timer Class")) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
    hubx::DispatchPosts();
  }));
  EXPECT_GT(lines, 300) << "several hundred lines";
  EXPECT_EQ(road.Close(), std::vector<std::string>{});
}

}  // namespace
