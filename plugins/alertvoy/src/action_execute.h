// "Run External Program": starts a program for every trap, with arguments built from the operator's
// template (expand_arguments.h). The program is started directly, never through a shell, with its
// descriptors above 2 closed; at most kMaxRunningPrograms started by this module run at once.
#pragma once

#include <optional>
#include <string>

#include "action.h"

struct TrapEvent;

namespace alertvoy {

inline constexpr size_t kMaxRunningPrograms = 16;

class ActionExecute : public Action {
 public:
  explicit ActionExecute(DWORD classId);
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

  // The operator's dialog (template 113): TRUE when confirmed and the values were taken over.
  BOOL Configure(HWND parent);

 private:
  LRESULT Run(const TrapEvent& event);
  std::optional<std::string> Field(char letter, const TrapEvent& event);

  std::string program_;
  std::string arguments_;
};

class ActionExecuteClass : public ActionKindClass {
 public:
  ActionExecuteClass();

 protected:
  QVLeaf* MakeInstance() override;
  LRESULT Create(LPARAM parent) override;
  bool UserMade() const override { return true; }
};

// Programs this module started that still run (finished ones are forgotten first).
size_t RunningPrograms();

}  // namespace alertvoy
