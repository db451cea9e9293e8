/*
 * Stands in for the program around the engine, keeping units, posts and packets in memory where a
 * test can inspect them. A unit lives in the handle table until FreeUnit or Take removes it, so
 * leaked handles show up in LiveHandles and unbalanced locks in locked.
 */
#include "unit_port.h"

#include "srvm.h"

std::span<uint8_t> UnitPort::LockUnit(WORD handle) {
  std::vector<uint8_t>* b = units_.Get(handle);
  if (!b) return {};
  ++locked;
  return *b;
}

void UnitPort::UnlockUnit(WORD handle) {
  // A handle that was freed while locked no longer counts down, so locked stays above zero and
  // reveals the wrong order.
  if (units_.Valid(handle)) --locked;
}

void UnitPort::FreeUnit(WORD handle) { units_.Remove(handle); }

WORD UnitPort::NewUnit(std::span<const uint8_t> bytes) {
  if (failAllocations) return 0;
  return units_.Add(std::make_unique<std::vector<uint8_t>>(bytes.begin(), bytes.end()));
}

bool UnitPort::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(window)) return false;
  posts_[window].push_back({message, wParam, lParam});
  return true;
}

void UnitPort::SendPacket(Packet& packet) {
  // With a transport list the packet is passed on and not recorded in sent; its completion is then
  // left to the list.
  if (transports_) return transports_->Send(packet);
  sent.push_back(packet);
  if (!holdCompletions && packet.completion) packet.completion(packet.tag, PACKET_SENT);
}

HWND UnitPort::OpenWindow() {
  // Numbers are not reused, so a closed window stays invalid for posts that come late.
  HWND w = nextWindow_++;
  windows_.insert(w);
  return w;
}

std::vector<uint8_t> UnitPort::Bytes(WORD handle) const {
  const std::vector<uint8_t>* b = units_.Get(handle);
  return b ? *b : std::vector<uint8_t>{};
}

std::vector<UnitPort::Received> UnitPort::Take(HWND window) {
  std::vector<Received> out;
  for (const PostedMessage& m : posts_[window]) {
    Received r{m.message, m.wParam, m.lParam, {}};
    if (m.message != SRVM_REPLY_LOST) {
      // A lost reply has no unit to free. A trap has its handle in wParam, the remaining messages
      // in lParam.
      WORD h = static_cast<WORD>(m.message == SRVM_TRAP ? m.wParam : m.lParam);
      r.unit = Bytes(h);
      FreeUnit(h);
    }
    out.push_back(std::move(r));
  }
  posts_[window].clear();
  return out;
}
