/*
 * Loads accelerator resources into a process-wide handle table and matches keys against them.
 * LoadAccelerators decodes a resource and stores the result; AcceleratorTable turns the handle
 * back into the table, which MatchAccelerator then scans in order.
 */
#include <memory>
#include <string>

#include "accelerator_table.h"
#include "handle_table.h"
#include "win_controls.h"
#include "win_kernel.h"

namespace win::user {
namespace {
using Table = std::vector<res::Accelerator>;

HandleTable<Table>& Tables() {
  static HandleTable<Table> tables("accelerator table");
  return tables;
}
}  // namespace

int MatchAccelerator(const Table& table, const AccelKey& in) {
  for (const res::Accelerator& a : table) {
    if (a.key != in.key) continue;
    const bool wantAlt = a.flags & res::kFAlt;
    // Alt has to agree in both directions and for both kinds of entry: an entry without the Alt
    // flag does not match a WM_SYS... message.
    if (wantAlt != in.sys) continue;
    if (a.flags & res::kFVirtKey) {
      if (!in.virtualKey) continue;
      // A Ctrl+S entry is passed over when Ctrl+Shift+S arrives, because the shift states must be
      // equal, not merely included.
      if (bool(a.flags & res::kFShift) != in.shift || bool(a.flags & res::kFControl) != in.ctrl) continue;
    } else if (in.virtualKey) {
      continue;
    }
    return a.cmd;
  }
  return -1;
}

const Table* AcceleratorTable(HACCEL accel) { return Tables().Get(accel); }

}  // namespace win::user

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) {
  HRSRC res = FindResource(instance, name, RT_ACCELERATOR);
  if (!res) return 0;
  HGLOBAL block = LoadResource(instance, res);
  const auto* bytes = static_cast<const uint8_t*>(LockResource(block));
  auto table = std::make_unique<win::user::Table>();
  std::string error;
  // A null lock result skips the decoding but still reaches the release calls below.
  const bool ok = bytes && win::res::DecodeAccelerators(bytes, SizeofResource(instance, res), table.get(), &error);
  UnlockResource(block);
  FreeResource(block);
  // On failure the unique_ptr frees the partly filled table and the caller gets 0.
  return ok ? win::user::Tables().Add(std::move(table)) : 0;
}
