/*
 * Finds a transport by id or by socket with a linear walk and hands it the packet or the
 * notification.
 */
#include "transport.h"

void TransportList::Add(std::unique_ptr<Transport> transport) {
  // Newest first, so of two transports with one id ById finds the later one.
  transports_.insert(transports_.begin(), std::move(transport));
}

void TransportList::DeleteAll() { transports_.clear(); }

Transport* TransportList::ById(WORD id) const {
  for (const auto& t : transports_)
    if (t->Id() == id) return t.get();
  return nullptr;
}

void TransportList::Send(Packet& packet) const {
  if (Transport* t = ById(packet.transportType)) return t->Send(packet);
  // The packet's completion still hears of the failure.
  if (packet.completion) packet.completion(packet.tag, PACKET_NO_TRANSPORT);
}

void TransportList::SocketEvent(SOCKET socket, WORD error, WORD event) const {
  for (const auto& t : transports_)
    if (t->Socket() == socket) return t->SocketEvent(error, event);
}

std::vector<uint8_t> TransportList::LocalAddress(WORD id) const {
  Transport* t = ById(id);
  return t ? t->LocalAddress() : std::vector<uint8_t>{};
}
