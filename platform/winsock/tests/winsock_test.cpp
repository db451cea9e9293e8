#include "winsock_ext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class Winsock : public ::testing::Test {
 protected:
  void SetUp() override {
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    maxDatagram = data.iMaxUdpDg;
  }
  void TearDown() override {
    WSACleanup();
    // The answered version is global and would carry over into the next test; 0 brings back 1.1.
    WinsockAnswerVersion(0);
  }

  // A socket bound to an ephemeral port of 127.0.0.1; answers the port in network order.
  SOCKET Bound(u_short* port) {
    SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    EXPECT_NE(s, INVALID_SOCKET);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    int len = sizeof a;
    EXPECT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&a), &len), 0);
    *port = a.sin_port;
    return s;
  }

  static sockaddr_in Loopback(u_short port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = port;
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    return a;
  }

  int maxDatagram = 0;
};

// The count stays balanced: the 2.0 request is counted and cleaned up, the 0.1 request is refused
// and needs no cleanup, and the last start-up has its own. The fixture's start-up remains for
// TearDown.
TEST_F(Winsock, StartupAnswersVersionOneOneAndTheLargestDatagram) {
  WSADATA data;
  EXPECT_EQ(WSAStartup(MAKEWORD(2, 0), &data), 0) << "a higher request is served with 1.1";
  EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
  EXPECT_EQ(data.iMaxUdpDg, 65507);
  WSACleanup();
  EXPECT_EQ(WSAStartup(MAKEWORD(0, 1), &data), WSAVERNOTSUPPORTED);
  WinsockAnswerVersion(MAKEWORD(2, 0));
  EXPECT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
  EXPECT_EQ(data.wVersion, MAKEWORD(2, 0));
  WSACleanup();
}

TEST_F(Winsock, CallsBeforeStartupFailWithNotInitialised) {
  // Takes the fixture's count from 1 to 0; the WSAStartup at the end restores it for TearDown.
  WSACleanup();
  EXPECT_EQ(socket(AF_INET, SOCK_DGRAM, 0), INVALID_SOCKET);
  EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
  WSADATA data;
  WSAStartup(MAKEWORD(1, 1), &data);
}

TEST_F(Winsock, DatagramsTravelWithTheirAddresses) {
  u_short pa, pb;
  SOCKET a = Bound(&pa), b = Bound(&pb);
  sockaddr_in to = Loopback(pb);
  const char first[] = "first";
  ASSERT_EQ(sendto(a, first, 5, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 5);
  ASSERT_EQ(sendto(a, "", 0, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  ASSERT_EQ(sendto(a, "third", 5, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 5);

  u_long waiting = 0;
  ASSERT_EQ(ioctlsocket(b, FIONREAD, &waiting), 0);
  // Ten bytes wait in three datagrams, but the answer is the size of the next one, "first".
  EXPECT_EQ(waiting, 5u);
  std::vector<std::string> got;
  char buf[64];
  for (;;) {
    sockaddr_in from{};
    int fromlen = sizeof from;
    in_addr local{};
    int n = recvfromto(b, buf, sizeof buf, reinterpret_cast<sockaddr*>(&from), &fromlen, &local);
    // Only SOCKET_ERROR ends the loop. Stopping at 0 would take the empty second datagram for the
    // end and miss "third".
    if (n == SOCKET_ERROR) {
      EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
      break;
    }
    got.emplace_back(buf, n);
    EXPECT_EQ(from.sin_port, pa);
    EXPECT_STREQ(inet_ntoa(local), "127.0.0.1");
  }
  // A zero-length datagram is a datagram like any other.
  EXPECT_EQ(got, (std::vector<std::string>{"first", "", "third"}));
  closesocket(a);
  closesocket(b);
}

// Five datagrams against four entries: the first call fills its array, the second takes the one
// left, the third finds nothing and fails.
TEST_F(Winsock, ManyDatagramsAreTakenInOneCallThatTakesFewerOnlyWhenTheSocketIsEmpty) {
  u_short pa, pb;
  SOCKET a = Bound(&pa), b = Bound(&pb);
  sockaddr_in to = Loopback(pb);
  for (const char* text : {"first", "", "much too long", "fourth", "fifth"})
    ASSERT_EQ(sendto(a, text, static_cast<int>(std::strlen(text)), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              static_cast<int>(std::strlen(text)));

  // Eight bytes hold all the texts but "much too long", which has 13 and so must come back with
  // length -1 without disturbing its neighbours.
  char bufs[4][8];
  ReceivedDatagram got[4];
  auto Prepare = [&] {
    // 99 is no length these datagrams can have, so an entry the call failed to fill would show.
    for (int i = 0; i < 4; ++i) got[i] = ReceivedDatagram{bufs[i], sizeof bufs[i], 99, {}, {}};
  };
  Prepare();
  ASSERT_EQ(recvmanyfromto(b, got, 4), 4);
  EXPECT_EQ(got[0].length, 5);
  EXPECT_EQ(std::string(got[0].buf, 5), "first");
  EXPECT_EQ(got[1].length, 0);   // a zero-length datagram is one like any other
  EXPECT_EQ(got[2].length, -1);  // longer than its buffer
  EXPECT_EQ(got[3].length, 6);
  EXPECT_EQ(std::string(got[3].buf, 6), "fourth");
  for (const ReceivedDatagram& d : got) {
    EXPECT_EQ(d.from.sin_port, pa);
    EXPECT_STREQ(inet_ntoa(d.from.sin_addr), "127.0.0.1");
    EXPECT_STREQ(inet_ntoa(d.to), "127.0.0.1");
  }
  Prepare();
  ASSERT_EQ(recvmanyfromto(b, got, 4), 1);  // the socket was found empty after one
  EXPECT_EQ(std::string(got[0].buf, 5), "fifth");
  Prepare();
  EXPECT_EQ(recvmanyfromto(b, got, 4), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  // The limit is 16. The count is checked before the socket is read, so the error is WSAEFAULT
  // although the socket is empty.
  EXPECT_EQ(recvmanyfromto(b, got, 17), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
  closesocket(a);
  closesocket(b);
}

// The limit comes from start-up: 65507 is 65535, the largest IPv4 packet, less 20 bytes of IP
// header and 8 of UDP header. The extra byte is refused by sendto itself, so only one datagram
// arrives.
TEST_F(Winsock, TheLargestDatagramGoesOutAndOneByteMoreIsRefused) {
  u_short pa, pb;
  SOCKET a = Bound(&pa), b = Bound(&pb);
  sockaddr_in to = Loopback(pb);
  std::vector<char> big(maxDatagram + 1, 'x');
  EXPECT_EQ(sendto(a, big.data(), maxDatagram, 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
            maxDatagram);
  EXPECT_EQ(sendto(a, big.data(), maxDatagram + 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
            SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);
  std::vector<char> in(maxDatagram);
  EXPECT_EQ(recvfrom(b, in.data(), maxDatagram, 0, nullptr, nullptr), maxDatagram);
  closesocket(a);
  closesocket(b);
}

TEST_F(Winsock, BindingAPortInUseFails) {
  u_short pa;
  SOCKET a = Bound(&pa);
  SOCKET b = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in same = Loopback(pa);
  EXPECT_EQ(bind(b, reinterpret_cast<sockaddr*>(&same), sizeof same), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEADDRINUSE);
  closesocket(a);
  closesocket(b);
  // The number is no longer in the table, so a second close fails instead of closing some other
  // descriptor.
  EXPECT_EQ(closesocket(b), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST_F(Winsock, AddressText) {
  struct Case {
    const char* text;
    u_long value;
  } cases[] = {
      {"127.0.0.1", htonl(0x7F000001)}, {"0.0.0.0", 0}, {"255.255.255.255", 0xFFFFFFFF},
      {"256.1.1.1", INADDR_NONE},       {"1.2.3", INADDR_NONE}, {"1.2.3.4x", INADDR_NONE},
      {"", INADDR_NONE},                {"1.2.3.4.5", INADDR_NONE}, {" 1.2.3.4", INADDR_NONE},
  };
  for (const auto& c : cases) EXPECT_EQ(inet_addr(c.text), c.value) << c.text;
  in_addr a{};
  a.s_addr = htonl(0x0A000102);
  EXPECT_STREQ(inet_ntoa(a), "10.0.1.2");
  // Holds on a little-endian host, where network order swaps the two bytes.
  EXPECT_EQ(htons(0x1234), 0x3412);
  EXPECT_EQ(ntohl(htonl(0x01020304)), 0x01020304u);
}

TEST_F(Winsock, HostNamesResolve) {
  char name[256];
  ASSERT_EQ(gethostname(name, sizeof name), 0);
  EXPECT_GT(std::strlen(name), 0u);
  // One byte has room for the terminator only, so a name that is not empty cannot fit.
  EXPECT_EQ(gethostname(name, 1), SOCKET_ERROR);
  hostent* h = gethostbyname("localhost");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->h_addrtype, AF_INET);
  EXPECT_EQ(h->h_length, 4);
  in_addr first;
  std::memcpy(&first, h->h_addr, 4);
  EXPECT_STREQ(inet_ntoa(first), "127.0.0.1");
  // The .invalid domain is reserved and never resolves, so the lookup fails on any network.
  EXPECT_EQ(gethostbyname("no-such-host.invalid"), nullptr);
  EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
  EXPECT_NE(PrimaryIPv4Address().s_addr, 0u);
}

}  // namespace
