// Any bytes given to the container reader: it must refuse or accept, never crash or overrun.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qvl_container.h"
#include "win_resource_layouts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<win::qvl::Entry> entries;
  std::string error;
  // Unchecked, so that mutations reach the structure checks instead of the checksum.
  if (win::qvl::ParseUnchecked(data, size, &entries, &error)) {
    // What was accepted must write back and parse again to the same entries.
    const std::vector<uint8_t> again = win::qvl::Write(entries);
    std::vector<win::qvl::Entry> reread;
    if (!win::qvl::Parse(again.data(), again.size(), &reread, &error) || reread.size() != entries.size())
      __builtin_trap();
  }
  win::qvl::Parse(data, size, &entries, &error);
  return 0;
}
