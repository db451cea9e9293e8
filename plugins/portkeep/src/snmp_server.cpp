#include "snmp_server.h"

#include <algorithm>

#include "comunit.h"
#include "far_block.h"
#include "farpool.h"
#include "module_state.h"
#include "om_messages.h"
#include "snmp_server_messages.h"
#include "srvm.h"

namespace {

using namespace om::snmp_server;
namespace client = om::snmp_client;

constexpr char kTransportClass[] = "SnmpClass";
constexpr char kTransportTitle[] = "PORTKEP 2.0";
constexpr char kWindowClass[] = "SNMP Server";
constexpr WORD kNoMemory = 257;
// A post into the broker's full queue is retried through the broker's yield, which delivers what is
// queued; this many yields without room means nobody takes the posts any more.
constexpr int kPostTries = 1000;

bool Remove(std::vector<DWORD>& ids, DWORD id) {
  const auto it = std::find(ids.begin(), ids.end(), id);
  if (it == ids.end()) return false;
  ids.erase(it);
  return true;
}

// The header fields of a unit handle; false when the handle holds no whole header.
bool ReadHeader(HGLOBAL unit, DWORD* requester, WORD* status) {
  if (GlobalSize(unit) < kComUnitHeaderSize) return false;
  const void* p = GlobalLock(unit);
  if (!p) return false;
  GetUnitRequesterId(p, requester);
  if (status) GetUnitStatus(p, status);
  GlobalUnlock(unit);
  return true;
}

}  // namespace

SnmpServer::SnmpServer(DWORD classId, HINSTANCE instance) : QVLeaf(classId, 0), instance_(instance) {
  transportWindow_ = FindWindow(kTransportClass, kTransportTitle);
  if (!transportWindow_) {
    status_ = ServerStatus::NoTransport;
    return;
  }
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = PortkeepWindowProc;
  wc.hInstance = instance_;
  wc.hbrBackground = 6;  // a system colour index + 1, as class backgrounds take them
  wc.lpszClassName = kWindowClass;
  classRegistered_ = RegisterClass(&wc) != 0;
  hiddenWindow_ = CreateWindow(kWindowClass, "", WS_OVERLAPPED, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, 0, 0, instance_, nullptr);
  if (!hiddenWindow_) {
    status_ = ServerStatus::NoWindow;
    return;
  }
  if (SendToTransport(SRVM_REGISTER_CLIENT, hiddenWindow_, 0) == 0) {
    status_ = transportWindow_ ? ServerStatus::Refused : ServerStatus::NoTransport;
    return;
  }
  closing_ = 0;
}

SnmpServer::~SnmpServer() {
  if (portkeep::Module().server == this) portkeep::Module().server = nullptr;
  if (hiddenWindow_) DestroyWindow(hiddenWindow_);
  if (classRegistered_) UnregisterClass(kWindowClass, instance_);
}

LRESULT SnmpServer::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_SNMP_SUBMIT:
      return Submit(senderId, LOWORD(p1), reinterpret_cast<void*>(p2));
    case OM_SNMP_CONNECT:
      // A client that connects after the closing notice would never hear it.
      if (!IsValidObjectId(senderId) || closing_) return 0;
      clients_.push_back(senderId);
      return 1;
    case OM_SNMP_DISCONNECT:
      return IsValidObjectId(senderId) && Remove(clients_, senderId);
    case OM_SNMP_PING:
      return SendToTransport(SRVM_PING, 0, 0);
    case OM_SNMP_GET_LOCAL_ADDRESS:
      return AddressQuery(SRVM_GET_LOCAL_ADDRESS, LOWORD(p1));
    case OM_SNMP_GET_DEFAULT_ADDRESS:
      return AddressQuery(SRVM_GET_DEFAULT_ADDRESS, 0);
    case OM_TRAP_SUBSCRIBE:
      if (!IsValidObjectId(senderId)) return 0;
      subscribers_.push_back(senderId);
      return 1;
    case OM_TRAP_UNSUBSCRIBE:
      return IsValidObjectId(senderId) && Remove(subscribers_, senderId);
    case OM_DESTROY:
      Destroying();
      return QVLeaf::OnMessage(senderId, message, p1, p2);
    case om::classobj::OM_CLASS_36:
      return 0;
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

// The submit block is posted to the server, which makes it the server's: it is freed here once
// copied, whatever the answer.
LRESULT SnmpServer::Submit(DWORD senderId, WORD cookie, void* block) {
  const HGLOBAL unit = closing_ || !IsValidObjectId(senderId) ? 0 : FarBlockToGlobal(block);
  if (block) GLOBALFREEPOINTER(block);
  if (!unit) return -1;
  void* p = GlobalSize(unit) >= kComUnitHeaderSize ? GlobalLock(unit) : nullptr;
  if (!p) {
    GlobalFree(unit);
    return -1;
  }
  SetUnitReplyWindow(p, hiddenWindow_);
  GlobalUnlock(unit);
  if (!PostToTransport(SRVM_SUBMIT, cookie, unit)) {
    GlobalFree(unit);
    return -1;
  }
  return 0;
}

LRESULT SnmpServer::AddressQuery(UINT query, WPARAM transportId) {
  const BYTE* bytes = nullptr;
  const LRESULT length = SendToTransport(query, transportId, reinterpret_cast<LPARAM>(&bytes));
  if (length <= 0 || !bytes) return 0;
  return reinterpret_cast<LRESULT>(CopyToFarBlock(bytes, static_cast<DWORD>(length)));
}

void SnmpServer::Destroying() {
  closing_ = 1;
  TellClientsClosing();
  if (transportWindow_) PostToTransport(SRVM_UNREGISTER_CLIENT, hiddenWindow_, 0);
}

LRESULT SnmpServer::SendToTransport(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!transportWindow_ || !IsWindow(transportWindow_)) {
    TransportGone();
    return 0;
  }
  BeginBusy();
  const LRESULT answer = SendMessage(transportWindow_, message, wParam, lParam);
  // The send returns early when the transport's task ends or its window is destroyed.
  const bool gone = !IsWindow(transportWindow_);
  if (gone) TransportGone();
  EndBusy();
  return gone ? 0 : answer;
}

// Repeated while the transport's window exists: the transport drains its queue while this yields,
// and a transport that ends is noticed by its window going.
bool SnmpServer::PostToTransport(UINT message, WPARAM wParam, LPARAM lParam) {
  for (;;) {
    if (!transportWindow_ || !IsWindow(transportWindow_)) {
      TransportGone();
      return false;
    }
    if (PostMessage(transportWindow_, message, wParam, lParam)) return true;
    QVYIELD();
  }
}

// A notice carries no block, so nothing is lost by waiting: while the broker's queue is full the
// post is repeated through its yield, which delivers what is queued. A reply that did not fit the
// queue becomes OM_SNMP_FAILED, which would not fit either without this.
void SnmpServer::PostToClient(DWORD client, WORD message, LPARAM p1, LPARAM p2) {
  for (int tries = 0; tries < kPostTries; ++tries) {
    if (Post(client, message, p1, p2) != -1 || ERROR_CODE() != HUBX_ERR_QUEUE_FULL) return;
    QVYIELD();
  }
}

void SnmpServer::TransportGone() {
  transportWindow_ = 0;
  closing_ = 1;
  TellClientsClosing();
}

void SnmpServer::TellClientsClosing() {
  if (clientsTold_) return;
  clientsTold_ = true;
  const std::vector<DWORD> clients = clients_;
  for (DWORD id : clients) PostToClient(id, client::OM_SNMP_SERVER_CLOSING, 0, 0);
}

LRESULT SnmpServer::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case SRVM_REPLY:
      OnReply(static_cast<WORD>(wParam), static_cast<HGLOBAL>(lParam));
      return 0;
    case SRVM_FAILED:
      OnFailed(static_cast<WORD>(wParam), static_cast<HGLOBAL>(lParam));
      return 0;
    case SRVM_REPLY_LOST:
      PostToClient(static_cast<DWORD>(lParam), client::OM_SNMP_REPLY_LOST, static_cast<WORD>(wParam), lParam);
      return 0;
    case SRVM_TRAP:
      OnTrap(static_cast<HGLOBAL>(wParam));
      return 0;
    default:
      return DefWindowProc(hiddenWindow_, message, wParam, lParam);
  }
}

void SnmpServer::OnReply(WORD cookie, HGLOBAL unit) {
  DWORD requester = 0;
  if (GlobalSize(unit) == 0 || !ReadHeader(unit, &requester, nullptr)) {
    GlobalFree(unit);
    return;
  }
  void* block = GlobalToFarBlock(unit);
  GlobalFree(unit);
  if (block) {
    if (Post(requester, client::OM_SNMP_REPLY, cookie, reinterpret_cast<LPARAM>(block)) != -1) return;
    GLOBALFREEPOINTER(block);  // not delivered: still the sender's
    if (ERROR_CODE() != HUBX_ERR_QUEUE_FULL) return;
  }
  PostToClient(requester, client::OM_SNMP_FAILED, cookie, kNoMemory);
}

void SnmpServer::OnFailed(WORD cookie, HGLOBAL unit) {
  DWORD requester = 0;
  WORD status = 0;
  const bool read = ReadHeader(unit, &requester, &status);
  GlobalFree(unit);
  if (read) PostToClient(requester, client::OM_SNMP_FAILED, cookie, status);
}

void SnmpServer::OnTrap(HGLOBAL unit) {
  void* block = GlobalToFarBlock(unit);
  GlobalFree(unit);
  if (!block) return;
  // A subscriber may unsubscribe, or destroy this object, while it handles the trap: the loop
  // runs over a copy of the list, and the object stays allocated until the loop is done.
  const std::vector<DWORD> subscribers = subscribers_;
  BeginBusy();
  for (DWORD id : subscribers) Send(id, client::OM_TRAP, reinterpret_cast<LPARAM>(block), 0);
  GLOBALFREEPOINTER(block);
  EndBusy();
}
