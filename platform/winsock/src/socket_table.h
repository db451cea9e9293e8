// The sockets of the session: 16-bit numbers over POSIX descriptors.
#pragma once

#include "handle_table.h"
#include "winsock.h"
#include "winsock_events.h"

namespace winsock {

struct SocketEntry {
  int fd = -1;
  // WSAAsyncSelect state: the window, message and events asked for, and whether a read
  // notification is outstanding (re-enabled by the next receive, as in Windows Sockets).
  HWND window = 0;
  UINT message = 0;
  long events = 0;
  bool readNotified = false;
  int watch = 0;  // the event host's watch of fd, 0 for none
};

win::HandleTable<SocketEntry>& Sockets();
SocketEntry* FindSocket(SOCKET s);  // sets WSAENOTSOCK and answers null for an unknown number
bool Started();                     // sets WSANOTINITIALISED and answers false before WSAStartup
void SetError(int wsaError);

// Called by the receive calls: a further FD_READ may be posted.
void ReenableRead(SocketEntry& e);
// The desktop session as event host, or null outside a session.
EventHost* SessionHost();

// Called by closesocket: no notification outlives the socket.
void CancelAsyncSelect(SocketEntry& e);

}  // namespace winsock
