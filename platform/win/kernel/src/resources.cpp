
/*
 * Keeps each module's parsed resources and serves the Windows calls that find, load, lock and free
 * them. Attaching parses a container into entries; FindResource gives an entry a handle, and
 * LoadResource copies its data into a global block that is shared and counted until FreeResource
 * drops the last load. The registry behind R() links modules, handles and blocks, and those links
 * must change together. LoadString reads the entry directly and needs no block.
 */
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "codepages.h"
#include "file_io.h"
#include "handle_table.h"
#include "qvl_container.h"
#include "resources.h"
#include "win_memory.h"
#include "win_paths.h"
#include "win_resource_api.h"
#include "win_resource_layouts.h"
#include "win_resources.h"

namespace win {

namespace {

// One found resource. The index refers to its module's entries, so a reference must not outlive
// them; DetachModuleResources removes both.
struct ResourceRef {
  HINSTANCE module = 0;
  size_t index = 0;
  HGLOBAL loaded = 0;  // the block of LoadResource, 0 until loaded
  int loads = 0;
};

struct ModuleResources {
  std::vector<qvl::Entry> entries;
  std::map<size_t, HRSRC> found;  // entry index -> its HRSRC
};

// A block is listed in blocks exactly while some reference has it in loaded; code that changes one
// must change the other.
struct Registry {
  std::map<HINSTANCE, ModuleResources> modules;
  HandleTable<ResourceRef> refs{"resource"};
  std::map<HGLOBAL, HRSRC> blocks;  // loaded block -> its resource
};

Registry& R() {
  static Registry r;
  return r;
}

// A type or name argument as the container keys it: a number, "#123", or an upper-case name.
bool KeyOf(LPCSTR p, qvl::Key* k) {
  *k = {};
  // Must come first: a numeric argument is a small number in pointer form, and reading it as text
  // would crash.
  if (IS_INTRESOURCE(p)) {
    k->id = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p));
    return k->id != 0;
  }
  std::string s = p;
  if (s.size() > 1 && s[0] == '#') {
    unsigned long n = 0;
    for (size_t i = 1; i < s.size(); ++i) {
      // The limit is tested at each digit, so n cannot overflow: "#65535" passes and "#65536"
      // fails. "#12a" is refused, not taken as a name.
      if (s[i] < '0' || s[i] > '9' || (n = n * 10 + static_cast<unsigned>(s[i] - '0')) > 0xFFFF)
        return false;
    }
    k->id = static_cast<uint16_t>(n);
    return n != 0;
  }
  // FindResource compares keys exactly, so ignoring case depends on this step.
  for (char& c : s) c = static_cast<char>(cp::UpperAnsi(static_cast<uint8_t>(c)));
  k->name = s;
  return !s.empty();
}

HINSTANCE (*instanceMapper)(HINSTANCE) = nullptr;

// A handle without resources of its own may be a task's instance of a module that has them.
HINSTANCE ResourceModule(HINSTANCE h) {
  // A handle with resources attached is used as it is; the mapper is asked only about the others.
  if (!instanceMapper || R().modules.count(h)) return h;
  return instanceMapper(h);
}

// Gives null when the handle was found in another module, even if the handle itself is still live.
const qvl::Entry* EntryOf(HINSTANCE module, HRSRC res) {
  module = ResourceModule(module);
  const ResourceRef* ref = R().refs.Get(res);
  if (!ref || ref->module != module) return nullptr;
  auto m = R().modules.find(module);
  return m == R().modules.end() ? nullptr : &m->second.entries[ref->index];
}

}  // namespace

bool AttachModuleResources(HINSTANCE h, const uint8_t* data, size_t size, std::string* error) {
  if (!h) {
    if (error) *error = "no module handle";
    return false;
  }
  std::vector<qvl::Entry> entries;
  std::string why;
  if (!data || !qvl::Parse(data, size, &entries, &why)) {
    if (error) *error = data ? why : "no resource data";
    return false;
  }
  // Follows the parse, so bad data leaves the earlier resources in place. The old handles must go,
  // because their indexes would point into the new entries.
  DetachModuleResources(h);
  R().modules[h].entries = std::move(entries);
  return true;
}

bool AttachModuleResourceFile(HINSTANCE h, const std::string& path, std::string* error) {
  // A Linux path, or a Windows one ("C:\...", "LANG\X.QVL") resolved through the drives.
  const bool windows = path.find('\\') != std::string::npos || (path.size() >= 2 && path[1] == ':');
  const std::string file = windows ? MapPath(path) : path;
  std::string bytes;
  switch (kernel::ReadWholeFile(file, qvl::kMaxFileSize, &bytes)) {
    case kernel::ReadResult::Ok: break;
    case kernel::ReadResult::Missing:
      if (error) *error = path + ": no such file";
      return false;
    default:
      if (error) *error = path + ": cannot be read, or is not a file of at most 64 MB";
      return false;
  }
  std::string why;
  if (!AttachModuleResources(h, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &why)) {
    if (error) *error = path + ": " + why;
    return false;
  }
  return true;
}

void SetInstanceModuleMapper(HINSTANCE (*mapper)(HINSTANCE)) { instanceMapper = mapper; }

// An unknown handle is ignored, which lets AttachModuleResources call this every time. The handle
// is taken literally, without the mapper.
void DetachModuleResources(HINSTANCE h) {
  auto m = R().modules.find(h);
  if (m == R().modules.end()) return;
  // Resources still loaded go with their module, as on Windows.
  for (const auto& [index, hrsrc] : m->second.found) {
    std::unique_ptr<ResourceRef> ref = R().refs.Remove(hrsrc);
    if (ref && ref->loaded) {
      R().blocks.erase(ref->loaded);
      GlobalFree(ref->loaded);
    }
  }
  // Last, because the loop above walks a map inside this entry.
  R().modules.erase(m);
}

namespace kernel {

// Loaded resources live in global blocks; when those are all freed at once, the resources
// must forget them too.
void ForgetLoadedResources() {
  // The handles from FindResource stay valid, and the next LoadResource makes a fresh copy.
  // ForEach passes a const reference, hence the second lookup to write. Nothing is freed here;
  // that belongs to whoever releases the blocks.
  R().refs.ForEach([](uint16_t h, const ResourceRef&) {
    ResourceRef* r = R().refs.Get(h);
    r->loaded = 0;
    r->loads = 0;
  });
  R().blocks.clear();
}

}  // namespace kernel

}  // namespace win

using win::R;

HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type) {
  win::qvl::Key n, t;
  if (!name || !type || !win::KeyOf(name, &n) || !win::KeyOf(type, &t)) return 0;
  module = win::ResourceModule(module);
  auto m = R().modules.find(module);
  if (m == R().modules.end()) return 0;
  auto& mod = m->second;
  for (size_t i = 0; i < mod.entries.size(); ++i) {
    if (!(mod.entries[i].type == t) || !(mod.entries[i].name == n)) continue;
    // Finding the same resource again returns the same handle, so repeated calls do not fill the
    // table. A failed Add is not remembered, and a later call tries again.
    if (auto f = mod.found.find(i); f != mod.found.end()) return f->second;
    auto ref = std::make_unique<win::ResourceRef>();
    ref->module = module;
    ref->index = i;
    const HRSRC h = R().refs.Add(std::move(ref));
    if (h) mod.found[i] = h;
    return h;
  }
  return 0;
}

HGLOBAL LoadResource(HINSTANCE module, HRSRC res) {
  const win::qvl::Entry* e = win::EntryOf(module, res);
  if (!e) return 0;
  win::ResourceRef* ref = R().refs.Get(res);
  // Only the first load copies. Later ones return the same block, including whatever callers have
  // written into it.
  if (!ref->loaded) {
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(e->data.size()));
    if (!h) return 0;
    if (!e->data.empty()) {
      std::memcpy(GlobalLock(h), e->data.data(), e->data.size());
      GlobalUnlock(h);
    }
    ref->loaded = h;
    R().blocks[h] = res;
  }
  // Reached only on success, so a failed load needs no FreeResource.
  ++ref->loads;
  return ref->loaded;
}

LPVOID LockResource(HGLOBAL h) { return GlobalLock(h); }
BOOL UnlockResource(HGLOBAL h) { return GlobalUnlock(h); }

// FALSE means the handle was known and TRUE that it was not. After two loads, the first call only
// lowers the count and the second frees the block, whatever its lock count.
BOOL FreeResource(HGLOBAL h) {
  auto b = R().blocks.find(h);
  if (b == R().blocks.end()) return TRUE;
  win::ResourceRef* ref = R().refs.Get(b->second);
  if (--ref->loads == 0) {
    GlobalFree(h);
    ref->loaded = 0;
    R().blocks.erase(b);
  }
  return FALSE;
}

// Taken from the entry, so it works before LoadResource.
DWORD SizeofResource(HINSTANCE module, HRSRC res) {
  const win::qvl::Entry* e = win::EntryOf(module, res);
  return e ? static_cast<DWORD>(e->data.size()) : 0;
}

int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Every failure below therefore leaves an empty string.
  buffer[0] = 0;
  if (id > 0xFFFF) return 0;
  // Strings are stored in blocks of 16, numbered from 1: id 100 is in block 100 / 16 + 1 = 7, at
  // position 100 % 16 = 4.
  const HRSRC res = FindResource(module, MAKEINTRESOURCE(id / 16 + 1), RT_STRING);
  const win::qvl::Entry* e = win::EntryOf(module, res);
  win::res::StringBlock block;
  if (!e || !win::res::DecodeStringBlock(e->data.data(), e->data.size(), &block, nullptr)) return 0;
  const std::string& s = block[id % 16];
  // Longer text is cut to leave room for the NUL, which the returned length does not count.
  const size_t n = std::min(s.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, s.data(), n);
  buffer[n] = 0;
  return static_cast<int>(n);
}
