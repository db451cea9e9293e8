// Fuzzes LOADMIB with mutated books; whatever it accepts, every lookup over it must stay in
// bounds and end.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "book.h"
#include "oidbook.h"
#include "oidbook_format.h"

namespace {

constexpr std::uint16_t kMaxNodesVisited = 512;
constexpr int kMaxEnumSteps = 4096;

void ExerciseNode(const oidbook::Book& book, std::uint16_t k) {
  if (!book.Depth(k)) return;  // not in the tree: no lookup reaches it, its parents mean nothing
  std::vector<DWORD> arcs;
  for (std::uint16_t p = k; p; p = book.NodeAt(p).parent) arcs.insert(arcs.begin(), book.NodeAt(p).arc);
  arcs.push_back(0);  // an instance arc
  WORD count = static_cast<WORD>(arcs.size());
  char text[128];
  OID2STRING(arcs.data(), count, text, sizeof text);
  OID2STRING(arcs.data(), count, text, 3);
  INT2STRING(arcs.data(), count, static_cast<LONG>(book.NodeAt(k).arc), text, sizeof text);
  UNS2STRING(arcs.data(), count, 7, text, 5);
  DWORD v = 0;
  for (int i = 0; i < kMaxEnumSteps; ++i)
    if ((v = OID_GETENUMVAL(arcs.data(), count, v)) == 0) break;
  OID_GETSYNTAX(arcs.data(), count);
  OID_GETCHILD(arcs.data(), count);
  OID_GETSIBLING(arcs.data(), count);
  OID_GETNEXTINDEX(arcs.data(), count);
  OID_GETOIDSIZE(arcs.data(), count);
  char descr[65];
  OID_GETDESCR(arcs.data(), count, descr, 64);
  OID_GETREFER(arcs.data(), count, descr, 64);

  std::string name = book.NameOf(k);
  std::string dotted = name + ".1." + name;
  DWORD out[300];
  WORD n = STRING2OID(name.data(), out, 300);
  if (n > 300) __builtin_trap();
  STRING2OID(dotted.data(), out, 4);
}

// The loader never reads byte 0: when its low bit is set the block checksums are made to agree,
// so that mutations reach the structural checks instead of stopping at a checksum.
void FixChecksums(std::vector<std::uint8_t>& file) {
  namespace fmt = oidbook::format;
  if (file.size() < fmt::kHeaderSize || !(file[0] & 1)) return;
  for (const fmt::BlockFields* f : {&fmt::kNodeBlock, &fmt::kNameBlock, &fmt::kTrapBlock, &fmt::kTrapStringBlock}) {
    std::size_t offset = fmt::Get32(&file[f->offset]), size = fmt::Get16(&file[f->size]);
    if (offset <= file.size() && size <= file.size() - offset)
      fmt::Put16(&file[f->checksum], fmt::Checksum(&file[offset], size));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int fd = memfd_create("oidbook-fuzz", MFD_CLOEXEC);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  std::vector<std::uint8_t> file(data, data + size);
  FixChecksums(file);
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, file.data(), size, 0) != static_cast<ssize_t>(size)) return 0;
  if (LOADMIB(path.c_str()) != LOADMIB_OK) return 0;
  const oidbook::Book& book = oidbook::TheBook();
  for (std::uint16_t k = 1; k < book.NodeLimit() && k <= kMaxNodesVisited; ++k) ExerciseNode(book, k);
  char name[64];
  for (WORD i = 0; TRAP_GETNAME(i, name, sizeof name); ++i) {
    LPCSTR descr = nullptr;
    TRAP_GETDESCR(i, &descr);
  }
  const DWORD enterprise[] = {1, 3, 6, 1, 4, 1, 8072, 4};
  TRAP_GETNUMBER(0, 0, nullptr, 0);
  TRAP_GETNUMBER(6, 1, enterprise, 8);
  UNLOADMIB();
  return 0;
}
