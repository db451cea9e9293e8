// LoadLibrary and its family over dlopen. Each shared object is opened RTLD_LOCAL, so every module keeps
// its own statics; GetProcAddress finds only a module's own exports, never those of its dependencies.
#include <dlfcn.h>
#include <link.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "copy_text.h"
#include "module_table.h"
#include "win_module_exports.h"
#include "win_resources.h"

namespace win {

namespace {

constexpr HINSTANCE kFileNotFound = 2;
// Also covers resources that fail to attach, not just a file dlopen refuses.
constexpr HINSTANCE kInvalidFormat = 11;
constexpr HINSTANCE kEntryRefused = 20;

// The length test comes first so that the pointer four characters before the end stays inside the
// string. The compare ignores case.
bool EndsWithQvl(const std::string& path) {
  return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".qvl") == 0;
}

// With no slash in path, find_last_of answers npos, npos + 1 wraps to 0 and dir is empty. Example:
// "/opt/app/libdemo.so" with name "DEMO" and ext ".DLL" gives "\opt\app\DEMO.DLL".
std::string WindowsFileName(const std::string& path, const std::string& name, const char* ext) {
  std::string dir = path.substr(0, path.find_last_of('/') + 1);
  std::replace(dir.begin(), dir.end(), '/', '\\');
  return dir + name + ext;
}

void ForgetClasses(HMODULE h) {
  auto* s = TheSession();
  std::vector<ATOM> gone;
  s->classes.ForEach([&](uint16_t atom, WindowClass& c) {
    Module* m = ModuleOf(c.hInstance);
    if (c.hInstance == h || (m && m == s->modules.Get(h))) gone.push_back(atom);
  });
  for (ATOM a : gone) s->classes.Remove(a);
}

void Unload(HMODULE h) {
  auto* s = TheSession();
  Module* m = s->modules.Get(h);
  if (m->dl && m->entered) {
    if (auto wep = reinterpret_cast<WEPPROC>(OwnSymbol(m, "WEP"))) wep(WEP_FREE_DLL);
  }
  ForgetClasses(h);
  DetachModuleResources(h);
  if (m->dl) dlclose(m->dl);
  s->modules.Remove(h);
}

}  // namespace

Module* ModuleOf(HINSTANCE h) {
  auto* s = TheSession();
  if (!s || h <= 32) return nullptr;
  Module* m = s->modules.Get(h);
  if (m && m->kind == ModuleKind::Instance) m = s->modules.Get(m->module);
  return m && (m->kind == ModuleKind::Library || m->kind == ModuleKind::Resources) ? m : nullptr;
}

namespace {
HINSTANCE ModuleOfInstance(HINSTANCE h) {
  auto* s = TheSession();
  Module* m = s && h > 32 ? s->modules.Get(h) : nullptr;
  return m && m->kind == ModuleKind::Instance ? m->module : h;
}
const bool instanceMapperInstalled = (SetInstanceModuleMapper(&ModuleOfInstance), true);
}  // namespace

HMODULE FindModule(const std::string& name) {
  auto* s = TheSession();
  std::string want = ModuleNameOf(name);
  HMODULE found = 0;
  s->modules.ForEach([&](uint16_t h, Module& m) {
    if (!found && (m.kind == ModuleKind::Library || m.kind == ModuleKind::Resources) && m.name == want) found = h;
  });
  return found;
}

// dlsym on a handle also searches the object's dependencies. dladdr1 tells which object really
// holds the symbol, and a link map other than the module's own is rejected. linkMap must therefore
// be set before the first call.
void* OwnSymbol(const Module* m, const char* name) {
  if (!m || !m->dl || !name) return nullptr;
  void* sym = dlsym(m->dl, name);
  if (!sym) return nullptr;
  Dl_info info;
  void* map = nullptr;
  if (!dladdr1(sym, &info, &map, RTLD_DL_LINKMAP) || map != m->linkMap) return nullptr;
  return sym;
}

HINSTANCE LoadModuleFile(const std::string& request) {
  auto* s = TheSession();
  if (!s || request.empty()) return kFileNotFound;
  if (HMODULE h = FindModule(request)) {
    s->modules.Get(h)->usage++;
    return h;
  }
  std::string path = ResolveModuleFile(request);
  if (path.empty()) return kFileNotFound;
  auto m = std::make_unique<Module>();
  m->name = ModuleNameOf(request);
  m->path = path;
  m->usage = 1;
  Module* raw = m.get();
  std::string error;
  if (EndsWithQvl(path)) {
    raw->kind = ModuleKind::Resources;
    raw->fileName = WindowsFileName(path, raw->name, ".QVL");
    HMODULE h = s->modules.Add(std::move(m));
    if (!AttachModuleResourceFile(h, path, &error)) {
      std::fprintf(stderr, "LoadLibrary: %s: %s\n", path.c_str(), error.c_str());
      s->modules.Remove(h);
      return kInvalidFormat;
    }
    return h;
  }
  raw->kind = ModuleKind::Library;
  raw->dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!raw->dl) {
    std::fprintf(stderr, "LoadLibrary: %s\n", dlerror());
    return kInvalidFormat;
  }
  dlinfo(raw->dl, RTLD_DI_LINKMAP, &raw->linkMap);
  bool program = OwnSymbol(raw, "WinMain") != nullptr;
  raw->fileName = WindowsFileName(path, raw->name, program ? ".EXE" : ".DLL");
  HMODULE h = s->modules.Add(std::move(m));
  auto* image = static_cast<const unsigned char*>(OwnSymbol(raw, "tolvex_module_resources"));
  auto* size = static_cast<const size_t*>(OwnSymbol(raw, "tolvex_module_resources_size"));
  if (image && size && !AttachModuleResources(h, image, *size, &error)) {
    std::fprintf(stderr, "LoadLibrary: %s: resources: %s\n", path.c_str(), error.c_str());
    dlclose(raw->dl);
    s->modules.Remove(h);
    return kInvalidFormat;
  }
  if (auto entry = reinterpret_cast<LIBMAINPROC>(OwnSymbol(raw, "LibMain"))) {
    char noArgs[1] = "";
    if (!entry(h, h, 0, noArgs)) {
      raw = s->modules.Get(h);
      DetachModuleResources(h);
      dlclose(raw->dl);
      s->modules.Remove(h);
      return kEntryRefused;
    }
  }
  s->modules.Get(h)->entered = true;
  return h;
}

// h may be an instance handle, but Unload needs the module's own table key, so that is found again
// by name. The module goes when its last use does.
void ReleaseModule(HMODULE h) {
  Module* m = ModuleOf(h);
  if (!m) return;
  h = FindModule(m->name);
  if (--m->usage <= 0) Unload(h);
}

// Use counts are ignored here. Handles are gathered before any removal, and the session must still
// be current, because WEP may call back into it.
void SessionImpl::UnloadAllModules() {
  std::vector<HMODULE> loaded;
  modules.ForEach([&](uint16_t h, Module& m) {
    if (m.kind == ModuleKind::Library || m.kind == ModuleKind::Resources) loaded.push_back(h);
  });
  // Last loaded first, each told that the session ends.
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    Module* m = modules.Get(*it);
    if (m->dl && m->entered)
      if (auto wep = reinterpret_cast<WEPPROC>(OwnSymbol(m, "WEP"))) wep(WEP_SYSTEM_EXIT);
    DetachModuleResources(*it);
    if (m->dl) dlclose(m->dl);
    modules.Remove(*it);
  }
}

}  // namespace win

HINSTANCE LoadLibrary(LPCSTR fileName) { return win::LoadModuleFile(fileName ? fileName : ""); }

void FreeLibrary(HINSTANCE module) { win::ReleaseModule(module); }

FARPROC GetProcAddress(HINSTANCE module, LPCSTR name) {
  win::Module* m = win::ModuleOf(module);
  if (!m || !m->dl || !name) return nullptr;
  auto ordinal = reinterpret_cast<uintptr_t>(name);
  // A pointer value that fits in 16 bits is an ordinal, not text, and must not be read as a
  // string. The table ends at ordinal 0 and maps each number to a name, which is then looked up as
  // usual.
  if (ordinal <= 0xFFFF) {
    auto* table = static_cast<const TolvexOrdinal*>(win::OwnSymbol(m, "tolvex_module_ordinals"));
    for (size_t i = 0; table && table[i].ordinal != 0; ++i)
      if (table[i].ordinal == ordinal) return reinterpret_cast<FARPROC>(win::OwnSymbol(m, table[i].name));
    return nullptr;
  }
  if (void* sym = win::OwnSymbol(m, name)) return reinterpret_cast<FARPROC>(sym);
  // Windows' export names are upper case; callers often spell them otherwise.
  std::string upper = name;
  // The exact spelling was tried first, so a mixed-case export still wins. The unsigned char
  // parameter keeps negative chars out of toupper, where they are undefined.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return reinterpret_cast<FARPROC>(win::OwnSymbol(m, upper.c_str()));
}

HMODULE GetModuleHandle(LPCSTR moduleName) {
  if (!moduleName) {
    auto* s = win::TheSession();
    return s && s->current ? s->current->module : 0;
  }
  auto* s = win::TheSession();
  if (!s) return 0;
  if (HMODULE h = win::FindModule(moduleName)) return h;
  // A language library is the module's name padded with "_" to 8 characters, its 8th tried as "_"
  // and then as "$": whichever of the two files was found, both names find it.
  std::string name = win::ModuleNameOf(moduleName);
  if (name.size() != 8 || (name[7] != '_' && name[7] != '$')) return 0;
  name[7] = name[7] == '_' ? '$' : '_';
  HMODULE other = win::FindModule(name);
  return other && s->modules.Get(other)->kind == win::ModuleKind::Resources ? other : 0;
}

int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size) {
  win::Module* m = win::ModuleOf(module);
  return m ? win::CopyText(m->fileName, buffer, size) : 0;
}

int GetModuleUsage(HINSTANCE module) {
  win::Module* m = win::ModuleOf(module);
  return m ? m->usage : 0;
}

// The function's address is enough, since each module keeps its own statics; so there is nothing
// for FreeProcInstance to release.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }
void FreeProcInstance(FARPROC) {}
