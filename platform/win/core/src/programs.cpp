// Programs: a module with a WinMain runs as a task of the session; any other command is started as a
// Linux process directly (posix_spawnp: no shell, words already split, descriptors not inherited).
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>

#include "module_table.h"
#include "spawn.h"
#include "win_paths.h"

namespace win {

namespace {

constexpr UINT kOutOfMemory = 8;
constexpr UINT kFileNotFound = 2;
constexpr UINT kAccessDenied = 5;
constexpr UINT kInvalidFormat = 11;

bool IsProgramFile(const std::string& path) {
  return path.size() > 3 && path.compare(path.size() - 3, 3, ".so") == 0;
}

HINSTANCE StartProgram(HMODULE program, std::string args, UINT show) {
  auto* s = TheSession();
  Module* m = s->modules.Get(program);
  auto winMain = reinterpret_cast<WINMAINPROC>(OwnSymbol(m, "WinMain"));
  if (!winMain) {
    ReleaseModule(program);
    return static_cast<HINSTANCE>(kInvalidFormat);
  }
  // The running instance started last is the previous instance.
  HINSTANCE prev = 0;
  uint64_t latest = 0;
  s->modules.ForEach([&](uint16_t h, Module& i) {
    if (i.kind == ModuleKind::Instance && i.module == program && i.started >= latest) {
      prev = h;
      latest = i.started;
    }
  });
  auto inst = std::make_unique<Module>();
  inst->kind = ModuleKind::Instance;
  inst->module = program;
  inst->name = m->name;
  inst->started = ++s->programStarts;
  HINSTANCE h = s->modules.Add(std::move(inst));
  if (!h) {
    ReleaseModule(program);
    return static_cast<HINSTANCE>(kOutOfMemory);
  }
  HTASK task = s->owner->StartTask(m->name, [winMain, h, prev, args, show]() mutable {
    return winMain(h, prev, args.data(), static_cast<int>(show));
  });
  Task* t = s->taskTable.Get(task);
  t->module = program;
  t->onEnd = [h, program] {
    TheSession()->modules.Remove(h);
    ReleaseModule(program);
  };
  // As on Windows, the caller goes on once the program has yielded for the first time: a program
  // started before another has its window up when the other looks for it.
  Task* self = s->current;
  DirectedYield(task);
  s->WaitForFirstYield(self, task);
  return h;
}

UINT SpawnProcess(const std::vector<std::string>& words) {
  pid_t pid = 0;
  int err = SpawnDirect(words, false, &pid);
  switch (err) {
    case 0: break;
    case ENOENT: case ENOTDIR: return kFileNotFound;
    case EACCES: case EPERM: return kAccessDenied;
    case ENOMEM: case EAGAIN: return kOutOfMemory;
    default: return kInvalidFormat;
  }
  // The process holds a handle until it ends, so the answer is above 32 like an instance handle.
  auto* s = TheSession();
  auto proc = std::make_unique<Module>();
  proc->kind = ModuleKind::Process;
  proc->name = words[0];
  HINSTANCE h = s->modules.Add(std::move(proc));
  s->loop.WatchChild(pid, [h](int) {
    if (auto* now = TheSession()) now->modules.Remove(h);
  });
  return h ? h : 33;
}

// The program word and the rest of the line as the program's lpCmdLine.
std::string ArgumentsAfterProgram(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool quoted = false;
  for (; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    else if (!quoted && (line[i] == ' ' || line[i] == '\t')) break;
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return line.substr(i);
}

// A loaded program module for word; otherwise 0 with error kFileNotFound (no module of that name),
// kLibrary (a module without WinMain) or LoadLibrary's code.
constexpr UINT kLibrary = 0;
HMODULE ProgramModule(const std::string& word, UINT* error) {
  *error = kFileNotFound;
  std::string path = ResolveModuleFile(word);
  if (path.empty() || !IsProgramFile(path)) return 0;
  HINSTANCE h = LoadModuleFile(path);
  if (h <= 32) {
    *error = h;
    return 0;
  }
  Module* m = ModuleOf(h);
  if (!OwnSymbol(m, "WinMain")) {
    ReleaseModule(h);
    *error = kLibrary;
    return 0;
  }
  return FindModule(m->name);
}

}  // namespace

}  // namespace win

UINT WinExec(LPCSTR cmdLine, UINT cmdShow) {
  auto* s = win::TheSession();
  if (!s || !cmdLine) return win::kFileNotFound;
  std::vector<std::string> words = win::SplitCommandLine(cmdLine);
  if (words.empty()) return win::kFileNotFound;
  UINT error = 0;
  if (HMODULE program = win::ProgramModule(words[0], &error))
    return win::StartProgram(program, win::ArgumentsAfterProgram(cmdLine), cmdShow);
  if (error == win::kLibrary) return win::kInvalidFormat;
  if (error != win::kFileNotFound) return error;
  if (words[0].find('\\') != std::string::npos) words[0] = win::MapPath(words[0]);
  return win::SpawnProcess(words);
}

UINT win::ExecWords(std::vector<std::string> words) {
  if (!win::TheSession() || words.empty() || words[0].empty()) return win::kFileNotFound;
  if (words[0].find('\\') != std::string::npos) words[0] = win::MapPath(words[0]);
  if (words[0].empty()) return win::kFileNotFound;
  return win::SpawnProcess(words);
}

bool win::ProcessRunning(UINT handle) {
  auto* s = win::TheSession();
  if (!s || handle <= 32 || handle > 0xFFFF) return false;
  const win::Module* m = s->modules.Get(static_cast<HINSTANCE>(handle));
  return m && m->kind == win::ModuleKind::Process;
}

HINSTANCE LoadModule(LPCSTR moduleName, LPVOID parameterBlock) {
  auto* s = win::TheSession();
  if (!s || !moduleName) return static_cast<HINSTANCE>(win::kFileNotFound);
  std::string args;
  UINT show = SW_SHOWNORMAL;
  if (auto* p = static_cast<LOADPARMS*>(parameterBlock)) {
    if (p->lpszCmdLine) args.assign(p->lpszCmdLine + 1, static_cast<unsigned char>(p->lpszCmdLine[0]));
    if (p->lpShow && p->lpShow[0] >= 2) show = p->lpShow[1];
  }
  UINT error = 0;
  if (HMODULE program = win::ProgramModule(moduleName, &error)) return win::StartProgram(program, args, show);
  if (error != win::kFileNotFound && error != win::kLibrary) return static_cast<HINSTANCE>(error);
  return LoadLibrary(moduleName);
}
