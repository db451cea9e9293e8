// What the transport needs beyond Windows Sockets 1.1: the address a datagram arrived at, the machine's
// primary address, and a way for tests to have WSAStartup answer another version.
#pragma once

#include "winsock.h"

// recvfrom that also answers the local IPv4 address the datagram was sent to (0 when unknown).
int recvfromto(SOCKET s, char* buf, int len, struct sockaddr* from, int* fromlen, struct in_addr* to);

// One datagram of recvmanyfromto: its buffer, and what arrived there.
struct ReceivedDatagram {
  char* buf;
  int len;
  int length;               // bytes received; -1 when the datagram was longer than len (WSAEMSGSIZE)
  struct sockaddr_in from;
  struct in_addr to;        // the local address it was sent to, 0 when unknown
};

// recvfromto of as many datagrams as are waiting, up to count (at most 16), in one call: the number
// taken, fewer than count when the socket was found empty, so that a reader that drains the socket
// needs no further call to find it so; SOCKET_ERROR (WSAEWOULDBLOCK when empty) when none.
int recvmanyfromto(SOCKET s, struct ReceivedDatagram* datagrams, int count);

// The IPv4 address of the interface that carries the default route, else 127.0.0.1; never 0.0.0.0.
struct in_addr PrimaryIPv4Address();

// The POSIX descriptor behind a socket, or -1: for the session's poll loop.
int SocketDescriptor(SOCKET s);

// Makes WSAStartup answer this version (0 restores the real 1.1); for tests of version checks.
void WinsockAnswerVersion(WORD version);
