/*
 * Drives WSAAsyncSelect over real loopback sockets, with a PollHost in place of the desktop
 * session. A test asks for FD_READ, sends datagrams from a second socket, then calls Poll, which
 * runs the callbacks of readable descriptors; what they post lands in host.posted for inspection.
 * Nothing is delivered between Poll calls, so each step can be checked by itself.
 */
#include <gtest/gtest.h>

#include "poll_host.h"
#include "winsock_ext.h"

namespace {

constexpr HWND kWindow = 0x42;
constexpr UINT kMessage = 0x400 + 106;

class AsyncSelect : public ::testing::Test {
 protected:
  void SetUp() override {
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    receiver = Bound(&port);
    sender = Bound(nullptr);
  }
  void TearDown() override { WSACleanup(); }

  // Binds with port 0, so the system picks a free port, and getsockname tells which one. The port
  // stays in network order and can go straight into sin_port.
  static SOCKET Bound(u_short* port) {
    SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    int len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    if (port) *port = a.sin_port;
    return s;
  }
  void SendOne() {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = port;
    to.sin_addr.s_addr = inet_addr("127.0.0.1");
    ASSERT_EQ(sendto(sender, "x", 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 1);
  }
  bool ReadOne() {
    char buf[8];
    return recvfrom(receiver, buf, sizeof buf, 0, nullptr, nullptr) == 1;
  }

  // Registers itself as the event host when constructed. As a fixture member it outlives TearDown,
  // so WSACleanup still runs with a host in place.
  PollHost host;
  SOCKET receiver = 0, sender = 0;
  u_short port = 0;
};

TEST_F(AsyncSelect, OneReadNotificationUntilTheSocketIsReadAgain) {
  ASSERT_EQ(WSAAsyncSelect(receiver, kWindow, kMessage, FD_READ), 0);
  SendOne();
  SendOne();
  EXPECT_TRUE(host.Poll(1000));
  ASSERT_EQ(host.posted.size(), 1u);
  EXPECT_EQ(host.posted[0].window, kWindow);
  EXPECT_EQ(host.posted[0].message, kMessage);
  EXPECT_EQ(host.posted[0].wParam, receiver);
  EXPECT_EQ(WSAGETSELECTEVENT(host.posted[0].lParam), FD_READ);
  EXPECT_EQ(WSAGETSELECTERROR(host.posted[0].lParam), 0);
  // The second datagram is still unread, so the descriptor is readable; Poll can answer false only
  // because the watch is not being polled.
  EXPECT_FALSE(host.Poll(50)) << "no second notification before a read";
  EXPECT_TRUE(ReadOne());
  EXPECT_TRUE(host.Poll(1000)) << "the second datagram is still waiting";
  EXPECT_EQ(host.posted.size(), 2u);
  EXPECT_TRUE(ReadOne());
  EXPECT_FALSE(host.Poll(50)) << "nothing waits any more";
}

// With a limit of 0 the first post is refused. The datagram was not read, so once there is room
// the next Poll must find the descriptor readable and post exactly one message.
TEST_F(AsyncSelect, AFullQueueIsTriedAgain) {
  host.queueLimit = 0;
  ASSERT_EQ(WSAAsyncSelect(receiver, kWindow, kMessage, FD_READ), 0);
  SendOne();
  host.Poll(1000);
  EXPECT_TRUE(host.posted.empty());
  host.queueLimit = 10;
  host.Poll(1000);
  EXPECT_EQ(host.posted.size(), 1u);
}

TEST_F(AsyncSelect, CancelledByNoEventsAndByClosing) {
  ASSERT_EQ(WSAAsyncSelect(receiver, kWindow, kMessage, FD_READ), 0);
  ASSERT_EQ(WSAAsyncSelect(receiver, kWindow, kMessage, 0), 0);
  EXPECT_EQ(host.watches(), 0);
  ASSERT_EQ(WSAAsyncSelect(receiver, kWindow, kMessage, FD_READ), 0);
  ASSERT_EQ(WSAAsyncSelect(receiver, kWindow, kMessage, FD_READ), 0);
  EXPECT_EQ(host.watches(), 1) << "a new request replaces the old one";
  SendOne();
  EXPECT_EQ(closesocket(receiver), 0);
  EXPECT_EQ(host.watches(), 0);
  // A datagram was sent before the close, yet with no watch left Poll answers false at once and
  // nothing is posted.
  EXPECT_FALSE(host.Poll(50));
  EXPECT_TRUE(host.posted.empty());
}

TEST_F(AsyncSelect, RefusedWithoutWindowSocketOrEventLoop) {
  EXPECT_EQ(WSAAsyncSelect(receiver, 0, kMessage, FD_READ), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
  EXPECT_EQ(WSAAsyncSelect(0x7777, kWindow, kMessage, FD_READ), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  // Without a host there is nothing to watch the descriptor. The host is put back below so that
  // teardown runs as in the other tests.
  winsock::SetEventHost(nullptr);
  EXPECT_EQ(WSAAsyncSelect(receiver, kWindow, kMessage, FD_READ), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENETDOWN);
  winsock::SetEventHost(&host);
}

}  // namespace
