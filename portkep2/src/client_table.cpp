/*
 * Tracks client windows in a fixed array where 0 marks a free slot, with registrations of handle 0
 * counted apart. Liveness is asked of the supplied window check, and dead slots are emptied
 * lazily.
 */
#include "client_table.h"

#include <algorithm>

ClientTable::ClientTable(WindowCheck isWindow) : isWindow_(std::move(isWindow)) {}

void ClientTable::DropGone() {
  for (HWND& slot : slots_)
    if (slot && !isWindow_(slot)) slot = 0;
}

bool ClientTable::Register(HWND window) {
  if (!window) {
    // Refused at the top of the 16-bit range, where another increment would wrap to 0.
    if (nullRegistrations_ == 0xFFFF) return false;
    ++nullRegistrations_;
    return true;
  }
  if (!isWindow_(window)) return false;
  // Dropping comes before the search, so slots of destroyed windows are free again for this one.
  DropGone();
  if (std::find(slots_.begin(), slots_.end(), window) != slots_.end()) return true;
  auto free = std::find(slots_.begin(), slots_.end(), HWND{0});
  if (free == slots_.end()) return false;
  *free = window;
  return true;
}

bool ClientTable::Unregister(HWND window) {
  if (!window) {
    if (nullRegistrations_ == 0) return false;
    --nullRegistrations_;
    return true;
  }
  auto slot = std::find(slots_.begin(), slots_.end(), window);
  if (slot == slots_.end()) return false;
  *slot = 0;
  return true;
}

std::vector<HWND> ClientTable::Clients() {
  DropGone();
  std::vector<HWND> out;
  for (HWND slot : slots_)
    if (slot) out.push_back(slot);
  return out;
}

// Being const, it skips dead windows without emptying their slots.
WORD ClientTable::Count() const {
  WORD n = nullRegistrations_;
  for (HWND slot : slots_)
    if (slot && isWindow_(slot)) ++n;
  return n;
}

void ClientTable::Clear() {
  slots_.fill(0);
  nullRegistrations_ = 0;
}
