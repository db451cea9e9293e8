// PORTKEP2 as a program of the desktop session, seen only through its window and SRVM_ messages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <memory>

#include "srvm.h"
#include "support/agent.h"
#include "support/client.h"
#include "support/peer.h"
#include "support/program_fixture.h"
#include "win_profile.h"
#include "windows.h"
#include "winsock_ext.h"

namespace {

using units::Bytes;

// Watches the program from outside, through its window, its messages and the session's lists. Only
// StartOnFreePorts fills transport; tests that call Start themselves ask TestClient::Transport()
// for the window.
class Program : public ProgramFixture {
 protected:
  void StartOnFreePorts(WORD remote = 161) {
    ASSERT_GT(Start(win::ClockMode::Driven, std::to_string(agent::FreePort()), std::to_string(remote)), 32u);
    transport = TestClient::Transport();
    ASSERT_NE(transport, 0);
  }
  int Windows() {
    int n = 0;
    // The lambda captures nothing, so that it converts to a plain callback; the counter travels
    // through the LPARAM. Returning TRUE keeps the enumeration going.
    EnumWindows([](HWND w, LPARAM count) {
      char name[32] = {};
      GetClassName(w, name, sizeof name);
      if (std::strcmp(name, "SnmpClass") == 0) ++*reinterpret_cast<int*>(count);
      return TRUE;
    }, reinterpret_cast<LPARAM>(&n));
    return n;
  }
  // Timers the transport program holds (they are listed by task).
  int ProgramTimers() {
    int n = 0;
    // The leak report covers more than this program, so an entry counts only if it starts as a
    // timer and names PORTKEP2.
    for (const std::string& entry : session->LeakReport())
      if (entry.rfind("timer ", 0) == 0 && entry.find("PORTKEP2") != std::string::npos) ++n;
    return n;
  }
  HWND transport = 0;
};

TEST_F(Program, RunsOnceAsAMinimisedWindow) {
  StartOnFreePorts();
  EXPECT_TRUE(IsIconic(transport));
  char title[32] = {};
  GetWindowText(transport, title, sizeof title);
  EXPECT_STREQ(title, "PORTKEP 2.0");
  EXPECT_EQ(SendMessage(transport, WM_QUERYOPEN, 0, 0), 0) << "it stays an icon";
  EXPECT_EQ(SendMessage(transport, SRVM_PING, 0, 0), 1);
  // The second start succeeds as far as WinExec can tell: WinMain runs and returns 0 because
  // hPrevInstance is set. The number of windows is therefore what shows that one instance remains.
  EXPECT_GT(WinExec(ModuleFile(), SW_SHOWMINIMIZED), 32u);
  session->RunUntilIdle();
  EXPECT_EQ(Windows(), 1) << "a second start exits at once";
}

TEST_F(Program, ClientsKeepItOpenAndTheEleventhIsRefused) {
  StartOnFreePorts();
  EXPECT_EQ(SendMessage(transport, SRVM_QUERY, 0, 0), 512);
  std::vector<std::unique_ptr<TestClient>> clients;
  for (int i = 0; i < 11; ++i) clients.push_back(std::make_unique<TestClient>());
  // Clients 0 to 9 take the ten slots, so index 10 is the eleventh and gets 0 below.
  for (int i = 0; i < 10; ++i) ASSERT_EQ(clients[i]->Register(), 1) << i;
  EXPECT_EQ(clients[0]->Register(), 1) << "registered already: no second slot";
  EXPECT_EQ(clients[10]->Register(), 0);
  EXPECT_EQ(SendMessage(transport, SRVM_QUERY, 0, 0), 512);
  // The first call frees the slot and the second finds nothing to free. Client 10 then takes that
  // slot, and the table is full again.
  EXPECT_EQ(clients[3]->Unregister(), 1);
  EXPECT_EQ(clients[3]->Unregister(), 0);
  EXPECT_EQ(clients[10]->Register(), 1);
  // A client that goes away without unregistering gives its slot back.
  clients[5].reset();
  // With client 10 in, the slot of the destroyed client 5 is the only one this can succeed with.
  EXPECT_EQ(clients[3]->Register(), 1);

  // Both ways of closing are tried, the message itself and the system menu's command.
  SendMessage(transport, WM_CLOSE, 0, 0);
  SendMessage(transport, WM_SYSCOMMAND, SC_CLOSE, 0);
  session->RunUntilIdle();
  ASSERT_TRUE(IsWindow(transport)) << "no close while clients are registered";
  EXPECT_EQ(SendMessage(transport, SRVM_QUERY, 0, 0), 512);
  // Taken while the window exists, because afterwards there is no window to look the task up by.
  HTASK program = GetWindowTask(transport);
  // Index 5 has been null since the reset above.
  for (auto& c : clients)
    if (c) c->Unregister();
  PostMessage(transport, WM_CLOSE, 0, 0);
  session->RunUntilIdle();
  EXPECT_FALSE(IsWindow(transport));
  EXPECT_FALSE(session->TaskAlive(program));
  // WinMain returns the wParam of the quit message, here 1, which differs from the 2 of the failed
  // start-ups tested below.
  EXPECT_EQ(session->TaskExitCode(program), 1);
}

TEST_F(Program, TheNullHandleKeepsItOpenUntilItIsUnregistered) {
  StartOnFreePorts();
  // Handle 0 is registered like a client's window and blocks closing in the same way.
  EXPECT_EQ(SendMessage(transport, SRVM_REGISTER_CLIENT, 0, 0), 1);
  SendMessage(transport, WM_CLOSE, 0, 0);
  // SendMessage returns only after the window has handled WM_CLOSE, so this check needs no run of
  // the session.
  EXPECT_TRUE(IsWindow(transport));
  EXPECT_EQ(SendMessage(transport, SRVM_UNREGISTER_CLIENT, 0, 0), 1);
  SendMessage(transport, WM_CLOSE, 0, 0);
  session->RunUntilIdle();
  EXPECT_FALSE(IsWindow(transport));
}

TEST_F(Program, AddressQueriesAnswerThePrimaryAddressNeverTheWildcard) {
  StartOnFreePorts();
  in_addr primary = PrimaryIPv4Address();
  Bytes expected(4);
  std::memcpy(expected.data(), &primary.s_addr, 4);
  for (UINT query : {SRVM_GET_LOCAL_ADDRESS, SRVM_GET_DEFAULT_ADDRESS}) {
    uint8_t* address = nullptr;
    // The program returns the address length, 4, and stores a pointer to the bytes through the
    // LPARAM.
    ASSERT_EQ(SendMessage(transport, query, 1, reinterpret_cast<LPARAM>(&address)), 4) << query;
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(Bytes(address, address + 4), expected);
    EXPECT_NE(Bytes(address, address + 4), (Bytes{0, 0, 0, 0}));
  }
  // Starts as a value other than null, so the last check proves that the program itself wrote the
  // null for a query with 2 instead of 1.
  uint8_t* address = reinterpret_cast<uint8_t*>(1);
  EXPECT_EQ(SendMessage(transport, SRVM_GET_LOCAL_ADDRESS, 2, reinterpret_cast<LPARAM>(&address)), 0);
  EXPECT_EQ(address, nullptr);
}

TEST_F(Program, AGivenBindAddressIsTheLocalAddress) {
  ASSERT_GT(Start(win::ClockMode::Driven, std::to_string(agent::FreePort()), "161", "BindAddress", "127.0.0.1"), 32u);
  uint8_t* address = nullptr;
  ASSERT_EQ(SendMessage(TestClient::Transport(), SRVM_GET_LOCAL_ADDRESS, 1, reinterpret_cast<LPARAM>(&address)), 4);
  // LocalAddress puts the primary address in place of the wildcard only, so a bound address comes
  // back as it was given.
  EXPECT_EQ(Bytes(address, address + 4), (Bytes{127, 0, 0, 1}));
}

// The box keeps its one text; the line on stderr says why: the port and who holds it, the address
// refused, the error.
TEST_F(Program, StartUpFailsWithTheTextWhenThePortCannotBeHad) {
  Peer holder;  // the port is in use on 127.0.0.1, as snmptrapd would hold it
  const std::string free = std::to_string(agent::FreePort());
  struct Case {
    std::string port, key, value, cause;
  } cases[] = {
      {std::to_string(holder.port), "", "",
       "PORTKEP2: TCP/IP stack cannot be initialized: cannot bind UDP port " + std::to_string(holder.port) +
           " on every local address: the port is in use (held by process " + std::to_string(getpid()) + " ("},
      {free, "BindAddress", "10.1.2",
       "PORTKEP2: TCP/IP stack cannot be initialized: TOLVEX20.INI [PORTKEP2] BindAddress=10.1.2 is not an IPv4 "
       "address"},
      {free, "BindAddress", "192.0.2.1",
       "PORTKEP2: TCP/IP stack cannot be initialized: cannot bind UDP port " + free +
           " on 192.0.2.1: the address is not one of this machine's"},
  };
  for (const Case& c : cases) {
    // Capturing begins before Start, because the cause is written while the program starts.
    testing::internal::CaptureStderr();
    Start(win::ClockMode::Driven, c.port, "161", c.key, c.value);
    EXPECT_EQ(TestClient::Transport(), 0);
    HWND box = FindWindow(nullptr, "PORTKEEP.EXE fatal error");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.cause), std::string::npos) << err;
    EXPECT_NE(err.find("tolvex: message box \"PORTKEEP.EXE fatal error\": TCP/IP stack cannot be initialized"),
              std::string::npos)
        << err;
    ASSERT_NE(box, 0) << c.port << " " << c.value;
    std::string texts;
    // The message is held by a child window of the box, not by its title, so the children's texts
    // are gathered, with a bar between them to keep them apart.
    EnumChildWindows(box, [](HWND child, LPARAM out) {
      char text[128] = {};
      GetWindowText(child, text, sizeof text);
      *reinterpret_cast<std::string*>(out) += std::string(text) + "|";
      return TRUE;
    }, reinterpret_cast<LPARAM>(&texts));
    EXPECT_NE(texts.find("TCP/IP stack cannot be initialized"), std::string::npos) << texts;
    // The box belongs to the program's task; it has to be asked now, as Enter closes it.
    HTASK program = GetWindowTask(box);
    // WinMain stays inside MessageBox until the key arrives and only then returns the start-up
    // code.
    session->KeyDown(VK_RETURN);
    session->KeyUp(VK_RETURN);
    session->RunUntilIdle();
    EXPECT_FALSE(session->TaskAlive(program));
    EXPECT_EQ(session->TaskExitCode(program), 2) << "a failed start ends with its start-up code";
    Stop();
  }
}

// A value that cannot be used is told, on stderr and, with a display, in a box; the program then starts
// with what it says is used instead.
TEST_F(Program, ASettingThatCannotBeUsedIsToldAndTheDefaultUsed) {
  std::vector<std::string> boxes;
  // Records the text and also opens a real box, which holds WinMain before StartUp until it is
  // answered.
  win::SetSettingProblemBox([&](const std::string& text) {
    boxes.push_back(text);
    MessageBox(0, text.c_str(), "Tolvex Settings", MB_OK | MB_ICONEXCLAMATION);
  });
  testing::internal::CaptureStderr();
  // Port takes 16 from "16x", finds the x left over and falls back to 161.
  Start(win::ClockMode::Driven, std::to_string(agent::FreePort()), "16x");
  HWND box = FindWindow(nullptr, "Tolvex Settings");
  ASSERT_NE(box, 0);
  const char* told = "TOLVEX20.INI [PORTKEP2] RemotePort=16x is not a port from 1 to 65535: 161 is used instead";
  // One box only: the free local port is valid and adds no problem.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], told);
  // Enter lets WinMain go on to StartUp, so the transport window is looked for only after the
  // session has run.
  session->KeyDown(VK_RETURN);
  session->KeyUp(VK_RETURN);
  session->RunUntilIdle();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(std::string("tolvex: setting: ") + told), std::string::npos) << err;
  EXPECT_NE(TestClient::Transport(), 0) << "it starts with the default";
  // Removed again, since the function refers to boxes, a local of this test.
  win::SetSettingProblemBox(nullptr);
}

TEST_F(Program, TheSystemMenuKeepsMoveAndCloseAndClosingFollowsTheClients) {
  StartOnFreePorts();
  HMENU menu = GetSystemMenu(transport, FALSE);
  ASSERT_NE(menu, 0);
  std::vector<std::string> items;
  // Items without text, such as separators, are kept, so that an index in items equals the menu
  // position.
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[64] = {};
    GetMenuString(menu, i, text, sizeof text, MF_BYPOSITION);
    items.push_back(text);
  }
  // Restore, Size, Minimize and Maximize are gone; Close is the item at position 2.
  ASSERT_GE(items.size(), 3u);
  // WinMain removes position 0 once and then position 1 three times. From Restore, Move, Size,
  // Minimize, Maximize, separator, Close this leaves Move, separator, Close.
  EXPECT_NE(items[0].find("Move"), std::string::npos);
  EXPECT_NE(items[2].find("Close"), std::string::npos);
  for (const std::string& item : items)
    for (const char* gone : {"Restore", "Size", "Minimize", "Maximize"})
      EXPECT_EQ(item.find(gone), std::string::npos) << item;
  TestClient client;
  ASSERT_EQ(client.Register(), 1);
  // Close is grayed while a client is registered and comes back when the last one leaves.
  EXPECT_TRUE(GetMenuState(menu, 2, MF_BYPOSITION) & MF_GRAYED);
  ASSERT_EQ(client.Unregister(), 1);
  EXPECT_FALSE(GetMenuState(menu, 2, MF_BYPOSITION) & MF_GRAYED);
}

// An idle program holds no timer, so nothing wakes the session; the 1 ms timer runs from the first
// request queued until the last one ends.
TEST_F(Program, TheTimerRunsOnlyWhileARequestWaits) {
  Peer sink;  // an agent that never answers
  StartOnFreePorts(sink.port);
  session->RunUntilIdle();
  EXPECT_EQ(ProgramTimers(), 0);
  TestClient a;
  ASSERT_EQ(a.Register(), 1);
  units::RequestSpec spec;
  spec.replyWindow = a.Window();
  // Two tries of 500 ms end after about 1000 ms: the look at 300 ms falls in the first try, and
  // the 3000 ms wait below leaves ample room.
  spec.tries = 2;
  spec.timeout = 500;
  spec.message = units::Request(ber::PduType::GetRequest, {1, 3, 6, 1, 2, 1, 1, 5, 0});
  a.Submit(spec);
  // A different cookie tells the second request from the first.
  spec.cookie++;
  a.Submit(spec);
  session->RunFor(300);
  EXPECT_EQ(ProgramTimers(), 1) << "one timer for both deadlines";
  session->RunUntil([&] { return a.received.size() == 2; }, 3000);
  ASSERT_EQ(a.received.size(), 2u);
  EXPECT_EQ(a.received[0].message, SRVM_FAILED);
  session->RunUntilIdle();
  EXPECT_EQ(ProgramTimers(), 0);
  a.Unregister();
}

TEST_F(Program, RequestsTimeOutAfterTheirTriesAndTrapsReachEveryClient) {
  Peer sink;  // an agent that never answers
  StartOnFreePorts(sink.port);
  TestClient a, b;
  ASSERT_EQ(a.Register(), 1);
  ASSERT_EQ(b.Register(), 1);
  // The agent stays silent, so the request fails after 3 tries of 1000 ms. The sink must then hold
  // 3 datagrams: the count includes the first sending and is not a number of repeats after it.
  auto failed = a.Ask(*session, units::Request(ber::PduType::GetRequest, {1, 3, 6, 1, 2, 1, 1, 5, 0}), 3, 1000);
  ASSERT_EQ(failed.message, SRVM_FAILED);
  ComUnit u;
  ASSERT_EQ(TakeApartComUnit(failed.unit, u), ComUnitStatus::Ok);
  EXPECT_EQ(u.status, 258);
  EXPECT_TRUE(u.message.empty());
  EXPECT_EQ(sink.Received(100).size(), 3u);

  WORD local = 0;
  {
    char value[16] = {};
    // StartOnFreePorts does not pass on the local port it chose, so it is read back from the
    // profile.
    GetPrivateProfileString("PORTKEP2", "LocalPort", "", value, sizeof value, "TOLVEX20.INI");
    local = static_cast<WORD>(std::stoi(value));
  }
  Bytes trap = units::Trap(4242);
  sink.Send(local, trap);
  session->RunUntil([&] { return b.received.size() == 1; }, 2000);
  for (TestClient* c : {&a, &b}) {
    // The latest message is checked, not a total, because a has already been through a failed
    // request and b has not.
    ASSERT_EQ(c->received.back().message, SRVM_TRAP);
    ASSERT_EQ(TakeApartComUnit(c->received.back().unit, u), ComUnitStatus::Ok);
    // The number given to units::Trap comes back as the user value, while the message bytes stay
    // as they were sent.
    EXPECT_EQ(u.userValue, 4242u);
    EXPECT_EQ(Bytes(u.message.begin(), u.message.end()), trap);
  }
  a.Unregister();
  b.Unregister();
}

}  // namespace
