// KERNEL's tasks and programs: a program is a module with a WinMain, started as a task of the session.
#pragma once

#include <string>
#include <vector>

#include "wintypes.h"

// A program exports, with C linkage:
//   int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
typedef int (*WINMAINPROC)(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR cmdLine, int cmdShow);

// Win16 parameter block of LoadModule: cmdLine is a counted string (length byte, then the text), show
// points at two words {2, nCmdShow}.
typedef struct tagLOADPARMS {
  WORD segEnv;
  LPSTR lpszCmdLine;
  WORD* lpShow;
  WORD* lpReserved;
} LOADPARMS;

// A desktop-session program becomes a task; anything else is started as a Linux process (no shell,
// words split, descriptors not inherited). Above 32: the instance handle; 32 or below: Windows' error code.
UINT WinExec(LPCSTR cmdLine, UINT cmdShow);
namespace win {
// WinExec of a Linux program whose command is already split: each word reaches the program as one
// argument, whatever characters it holds (a first word naming a Windows path with "\\" is mapped).
// Answers as WinExec: above 32 a handle that lives until the process has ended and been reaped
// from the session's loop.
UINT ExecWords(std::vector<std::string> words);
// Marks, for its lifetime, a box the session itself shows in the current task (a setting it cannot
// use). WinExec returns when the program it started first yields; waits inside such a box are not that
// yield, so a program that tells one while it starts has its window up before its starter goes on.
class SessionNotice {
 public:
  SessionNotice();
  ~SessionNotice();
  SessionNotice(const SessionNotice&) = delete;
  SessionNotice& operator=(const SessionNotice&) = delete;
};
// Whether the process that ExecWords or WinExec answered with `handle` still runs (or waits to be reaped).
bool ProcessRunning(UINT handle);
}  // namespace win
HINSTANCE LoadModule(LPCSTR moduleName, LPVOID parameterBlock);

HTASK GetCurrentTask();
BOOL IsTask(HTASK task);
UINT GetNumTasks();
BOOL PostAppMessage(HTASK task, UINT msg, WPARAM wParam, LPARAM lParam);
void Yield();
BOOL DirectedYield(HTASK task);
DWORD GetTickCount();
DWORD GetCurrentTime();
