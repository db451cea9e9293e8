// The transport program's client windows: ten slots and a count that keeps the program open.
//
// A window that is destroyed without unregistering loses its slot the next time the table looks for
// a free one or delivers to its clients, and a window registered twice keeps its one slot. Registering
// the 0 handle raises the count without a slot, so the program stays open until a 0 is unregistered.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "wintypes.h"

class ClientTable {
 public:
  static constexpr size_t kSlots = 10;
  using WindowCheck = std::function<bool(HWND)>;

  explicit ClientTable(WindowCheck isWindow);

  // 1 registered (or already registered), 0 table full or no such window.
  bool Register(HWND window);
  // 1 found and removed, 0 not registered.
  bool Unregister(HWND window);
  // The windows of the slots, in slot order, after dropping those that no longer exist.
  std::vector<HWND> Clients();
  // Registrations that keep the program from closing.
  WORD Count() const;
  void Clear();

 private:
  void DropGone();

  WindowCheck isWindow_;
  std::array<HWND, kSlots> slots_{};
  WORD nullRegistrations_ = 0;
};
