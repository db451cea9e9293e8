// WSAAsyncSelect over the event host. As in Windows Sockets, one FD_READ is posted when data arrives,
// and the next one only after the socket has been read again: the watch is paused meanwhile, so a
// socket that nobody reads does not keep the loop busy.
#include "socket_table.h"
#include "winsock_events.h"

namespace winsock {
namespace {

EventHost* installed = nullptr;

// The host a test installed, else the desktop session when there is one.
EventHost* Host() { return installed ? installed : SessionHost(); }

void Readable(SOCKET s) {
  EventHost* host = Host();
  SocketEntry* e = Sockets().Get(s);
  if (!host || !e || e->readNotified || !(e->events & FD_READ)) return;
  // A full queue is tried again at the next turn of the loop.
  if (!host->Post(e->window, e->message, s, WSAMAKESELECTREPLY(FD_READ, 0))) return;
  e->readNotified = true;
  host->Pause(e->watch, true);
}

}  // namespace

void SetEventHost(EventHost* h) { installed = h; }

void ReenableRead(SocketEntry& e) {
  if (!e.readNotified) return;
  e.readNotified = false;
  if (EventHost* host = Host(); e.watch && host) host->Pause(e.watch, false);
}

void CancelAsyncSelect(SocketEntry& e) {
  if (EventHost* host = Host(); e.watch && host) host->Unwatch(e.watch);
  e.watch = 0;
  e.window = 0;
  e.message = 0;
  e.events = 0;
  e.readNotified = false;
}

}  // namespace winsock

using namespace winsock;

int WSAAsyncSelect(SOCKET s, HWND hWnd, UINT wMsg, long lEvent) {
  SocketEntry* e = FindSocket(s);
  if (!e) return SOCKET_ERROR;
  if (lEvent && !hWnd) {
    SetError(WSAEINVAL);
    return SOCKET_ERROR;
  }
  CancelAsyncSelect(*e);
  if (!lEvent) return 0;
  EventHost* host = Host();
  if (!host) {
    SetError(WSAENETDOWN);
    return SOCKET_ERROR;
  }
  e->window = hWnd;
  e->message = wMsg;
  e->events = lEvent;
  // A datagram socket signals only FD_READ; the other events are accepted and never come.
  if (lEvent & FD_READ) {
    e->watch = host->Watch(e->fd, [s] { Readable(s); });
    if (!e->watch) {
      CancelAsyncSelect(*e);
      SetError(WSAENOBUFS);
      return SOCKET_ERROR;
    }
  }
  return 0;
}
