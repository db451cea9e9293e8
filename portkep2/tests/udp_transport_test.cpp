/*
 * Exercises the UDP transport on real loopback sockets, with a poll host delivering its socket
 * notifications and Peer at the far end. Outgoing results are checked through completion statuses
 * and what the peer received, incoming ones through the packets the transport hands to its
 * callback. Tests send first and pump afterwards, so the number of notifications can be counted.
 */
#include "udp_transport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "poll_host.h"
#include "support/peer.h"
#include "srvm.h"
#include "winsock_ext.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr HWND kWindow = 0x77;

// Create appends every packet the transport delivers to received, and Pump counts notifications,
// so both belong to one test's transport at a time.
class Udp : public ::testing::Test {
 protected:
  // The answered version is global state; resetting it keeps a forced version from reaching the
  // next test.
  void TearDown() override { WinsockAnswerVersion(0); }

  std::unique_ptr<UdpTransport> Create(UdpTransport::Options o, WORD* status) {
    return UdpTransport::Create(o, [this](WORD id, Packet& p) { received.push_back(p); }, status);
  }
  static UdpTransport::Options Options(WORD port = 0) {
    UdpTransport::Options o;
    o.window = kWindow;
    o.message = SRVM_SOCKET_EVENT;
    o.localPort = port;
    return o;
  }
  // Delivers the socket notifications to the transport until nothing more arrives.
  void Pump(UdpTransport& t, int ms = 100) {
    // An ASSERT in this lambda leaves only the lambda, so the event is not passed on but pumping
    // continues.
    host.Pump([&](const PollHost::Posted& p) {
      ++notifications;
      ASSERT_EQ(p.message, SRVM_SOCKET_EVENT);
      ASSERT_EQ(p.wParam, t.Socket());
      t.SocketEvent(WSAGETSELECTERROR(p.lParam), WSAGETSELECTEVENT(p.lParam));
    }, ms);
  }
  // The completion writes through statuses, so the vector has to outlive the packet and its
  // copies. Tag 9 is checked there to show that the transport returns the tag it was given.
  Packet ToPeer(const Peer& peer, Bytes data, std::vector<WORD>* statuses) {
    Packet p;
    p.transportType = 1;
    p.tag = 9;
    p.port = peer.port;
    p.toAddress = {127, 0, 0, 1};
    p.data = std::move(data);
    p.completion = [statuses](WORD tag, WORD status) {
      EXPECT_EQ(tag, 9);
      statuses->push_back(status);
    };
    return p;
  }

  PollHost host;
  std::vector<Packet> received;
  int notifications = 0;
};

TEST_F(Udp, CreationFailuresReleaseWhatWasTaken) {
  Peer busy;  // holds a port on 127.0.0.1
  struct Case {
    const char* what;
    std::function<void(UdpTransport::Options&)> change;
    WORD status;
  } cases[] = {
      {"Windows Sockets 1.0", [](auto&) { WinsockAnswerVersion(MAKEWORD(1, 0)); }, UDP_NO_WINSOCK},
      {"Windows Sockets 2.0", [](auto&) { WinsockAnswerVersion(MAKEWORD(2, 0)); }, UDP_NO_WINSOCK},
      {"kind 2", [](auto& o) { o.kind = 2; }, UDP_WRONG_KIND},
      {"3-byte bind address", [](auto& o) { o.bindAddress = Bytes{127, 0, 0}; }, UDP_BAD_BIND_ADDRESS},
      {"unparsed bind address", [](auto& o) { o.bindAddress = Bytes{}; }, UDP_BAD_BIND_ADDRESS},
      {"port in use", [&](auto& o) { o.localPort = busy.port; }, UDP_BIND_FAILED},
      {"address not local", [](auto& o) { o.bindAddress = Bytes{192, 0, 2, 1}; }, UDP_BIND_FAILED},
      {"no window", [](auto& o) { o.window = 0; }, UDP_NO_NOTIFICATION},
  };
  for (const Case& c : cases) {
    UdpTransport::Options o = Options();
    c.change(o);
    WORD status = 0;
    EXPECT_EQ(Create(o, &status), nullptr) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
    // Back to the normal version before the next case, which would otherwise fail for the wrong
    // reason.
    WinsockAnswerVersion(0);
    EXPECT_EQ(host.watches(), 0) << c.what;
  }
  // Nothing was left behind: the busy port's owner is the only socket, and a transport can be had.
  WORD status = 1;
  // With the same options unchanged, creation has to succeed, which shows that the failures above
  // came from the changes and left nothing in the way.
  auto t = Create(Options(), &status);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(status, UDP_OK);
}

// No Peer is used here: it calls WSAStartup itself and would keep Windows Sockets started after
// both transports are gone.
TEST_F(Udp, WindowsSocketsStopsWithTheLastTransport) {
  WORD status;
  {
    auto a = Create(Options(), &status);
    auto b = Create(Options(), &status);
    ASSERT_NE(b, nullptr);
    a.reset();
    EXPECT_NE(socket(AF_INET, SOCK_DGRAM, 0), INVALID_SOCKET) << "still started for the second";
  }
  // Both transports have ended with the block, so the last WSACleanup has run and a new socket is
  // refused.
  EXPECT_EQ(socket(AF_INET, SOCK_DGRAM, 0), INVALID_SOCKET);
  EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
}

TEST_F(Udp, TheLargestDatagramGoesOutAndOneByteMoreDoesNot) {
  Peer peer;
  WORD status;
  auto t = Create(Options(), &status);
  ASSERT_NE(t, nullptr);
  // An IPv4 packet holds at most 65535 bytes; less 20 for the IP header and 8 for the UDP header,
  // 65507 remain.
  ASSERT_EQ(t->MaxDatagram(), 65507u);
  std::vector<WORD> statuses;
  Packet exact = ToPeer(peer, Bytes(65507, 0xAB), &statuses);
  t->Send(exact);
  Packet over = ToPeer(peer, Bytes(65508, 0xCD), &statuses);
  t->Send(over);
  EXPECT_EQ(statuses, (std::vector<WORD>{PACKET_SENT, PACKET_NOT_SENT}));
  auto got = peer.Received();
  // One datagram shows that the longer packet was refused whole and not sent cut short. The
  // different fill bytes tell which one arrived.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], Bytes(65507, 0xAB));
}

// Two packets cannot be sent and must still complete, each with its own status; the third goes out
// without a completion to call.
TEST_F(Udp, SendsThatCannotGoEndWithTheirStatus) {
  Peer peer;
  WORD status;
  TransportList list;
  list.Add(Create(Options(), &status));
  std::vector<WORD> statuses;
  Packet shortAddress = ToPeer(peer, {1}, &statuses);
  // Three bytes are no IPv4 address, and the packet has to end with a status of its own before
  // anything reaches the socket.
  shortAddress.toAddress = {127, 0, 0};
  list.Send(shortAddress);
  Packet noSuchTransport = ToPeer(peer, {1}, &statuses);
  noSuchTransport.transportType = 2;
  list.Send(noSuchTransport);
  Packet noCompletion = ToPeer(peer, {7}, &statuses);
  noCompletion.completion = nullptr;
  list.Send(noCompletion);
  // Only the two failures appear, as the packet that was sent had no completion. The peer gets
  // just that packet's byte 7.
  EXPECT_EQ(statuses, (std::vector<WORD>{PACKET_BAD_ADDRESS, PACKET_NO_TRANSPORT}));
  EXPECT_EQ(peer.Received(), (std::vector<Bytes>{{7}}));
}

TEST_F(Udp, EveryWaitingDatagramComesInOneNotificationWithItsAddresses) {
  Peer peer;
  WORD status;
  auto t = Create(Options(), &status);
  ASSERT_NE(t, nullptr);
  peer.Send(t->LocalPort(), "one");
  peer.Send(t->LocalPort(), "");  // zero length: skipped, not the end
  peer.Send(t->LocalPort(), "two", "127.0.0.2");
  peer.Send(t->LocalPort(), std::string(65507, 'z'));
  peer.Send(t->LocalPort(), "three");
  Pump(*t);
  // All five datagrams were queued before the pump, so a single notification has to drain them.
  // Four packets come out because the empty one is dropped without ending the read.
  EXPECT_EQ(notifications, 1);
  ASSERT_EQ(received.size(), 4u);
  // The null entry marks the 65507-byte datagram, which is checked by its size alone.
  const char* texts[] = {"one", "two", nullptr, "three"};
  for (size_t i = 0; i < 4; ++i) {
    const Packet& p = received[i];
    if (texts[i]) {
      EXPECT_EQ(std::string(p.data.begin(), p.data.end()), texts[i]);
    } else {
      EXPECT_EQ(p.data.size(), 65507u);
    }
    EXPECT_EQ(p.transportType, 1);
    EXPECT_EQ(p.tag, 0);
    // A received packet carries the local port it arrived at, not the port of its sender.
    EXPECT_EQ(p.port, t->LocalPort());
    EXPECT_EQ(p.fromAddress, (Bytes{127, 0, 0, 1}));
    EXPECT_EQ(p.toAddress, (Bytes{127, 0, 0, static_cast<uint8_t>(i == 1 ? 2 : 1)}))
        << "the address each datagram arrived at";
    EXPECT_FALSE(p.completion);
  }
}

TEST_F(Udp, AFloodIsReadOverSeveralNotifications) {
  Peer peer;
  WORD status;
  auto t = Create(Options(), &status);
  // Two full batches and a remainder: the first two notifications read kReadsPerEvent datagrams
  // each and the third reads the last 100. The limit lets other messages be handled in between.
  const int n = UdpTransport::kReadsPerEvent * 2 + 100;
  for (int i = 0; i < n; ++i) peer.Send(t->LocalPort(), std::to_string(i));
  Pump(*t);
  EXPECT_EQ(notifications, 3);
  ASSERT_EQ(received.size(), static_cast<size_t>(n));
  // Every number must appear in sending order, so a batch boundary neither loses nor repeats a
  // datagram.
  for (int i = 0; i < n; ++i)
    ASSERT_EQ(std::string(received[i].data.begin(), received[i].data.end()), std::to_string(i));
}

TEST_F(Udp, TheLocalAddressIsNeverTheWildcard) {
  WORD status;
  auto any = Create(Options(), &status);
  in_addr primary = PrimaryIPv4Address();
  Bytes expected(4);
  // s_addr is in network byte order, so copying its four bytes gives them in dotted order on any
  // host.
  std::memcpy(expected.data(), &primary.s_addr, 4);
  EXPECT_EQ(any->LocalAddress(), expected);
  EXPECT_NE(any->LocalAddress(), (Bytes{0, 0, 0, 0}));
  auto options = Options();
  options.bindAddress = Bytes{127, 0, 0, 1};
  auto one = Create(options, &status);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->LocalAddress(), (Bytes{127, 0, 0, 1}));
  TransportList list;
  list.Add(std::move(one));
  // The transport has moved into the list, so it is now asked through its number 1. Number 2 has
  // no transport and yields an empty address.
  EXPECT_EQ(list.LocalAddress(1), (Bytes{127, 0, 0, 1}));
  EXPECT_TRUE(list.LocalAddress(2).empty());
}

}  // namespace
