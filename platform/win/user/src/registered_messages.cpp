// RegisterWindowMessage: one number per name for the life of the process (one process is one
// session), counting up from 0xC000; at most 0x4000 names.
#include <string>
#include <unordered_map>

#include "win_controls.h"
#include "win_strings.h"

UINT RegisterWindowMessage(LPCSTR name) {
  static std::unordered_map<std::string, UINT> numbers;
  if (!name || !*name) return 0;
  std::string key(name);
  AnsiUpper(key.data());
  auto it = numbers.find(key);
  if (it != numbers.end()) return it->second;
  if (numbers.size() >= 0x4000) return 0;
  const UINT number = 0xC000 + static_cast<UINT>(numbers.size());
  numbers.emplace(std::move(key), number);
  return number;
}
