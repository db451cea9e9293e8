#include "action_execute.h"

#include <algorithm>
#include <new>
#include <vector>

#include "address_name.h"
#include "alertvoy_messages.h"
#include "archive_io.h"
#include "bounded_text.h"
#include "expand_arguments.h"
#include "farpool.h"
#include "message_boxes.h"
#include "module_state.h"
#include "object_directory.h"
#include "om_messages.h"
#include "texts.h"
#include "trap_event.h"
#include "valfmt_dates.h"
#include "warnings.h"
#include "windows.h"

namespace alertvoy {

using namespace om::action;

namespace {

constexpr size_t kArchiveString = 128;  // at most 127 characters come back from an archive

std::vector<UINT>& Started() {
  static std::vector<UINT> started;
  return started;
}

// A FARPOOL string reply as text (freed), nothing for no reply.
std::optional<std::string> TakeFarText(LRESULT reply) {
  auto* text = reinterpret_cast<char*>(reply);
  if (IsNullObjectId(text)) return std::nullopt;
  const DWORD size = FarBlockSize(text);
  std::string s = size == 0xFFFFFFFFu ? std::string(text) : std::string(text, strnlen(text, size));
  GLOBALFREEPOINTER(text);
  return s;
}

}  // namespace

size_t RunningPrograms() {
  std::erase_if(Started(), [](UINT h) { return !win::ProcessRunning(h); });
  return Started().size();
}

ActionExecute::ActionExecute(DWORD classId) : Action(classId) {}

LRESULT ActionExecute::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_IS_PERSISTENT:
      return 1;
    case OM_ACTION_EXECUTE: {
      const auto* event = reinterpret_cast<const TrapEvent*>(p1);
      return IsNullObjectId(event) ? 0 : Run(*event);
    }
    case OM_ACTION_CONFIGURE:
      return Configure(static_cast<HWND>(LOWORD(p1)));
    default:
      return Action::OnMessage(senderId, message, p1, p2);
  }
}

std::optional<std::string> ActionExecute::Field(char letter, const TrapEvent& event) {
  using namespace om::trap_agent;
  char buffer[64] = "";
  switch (letter) {
    case 'A':
      return AddressName(event.address);
    case 'D':
      QV_GETDATES(buffer, 1);
      return std::string(buffer);
    case 'F':
      return TakeFarText(Send(event.agentId, OM_GET_NAME)).value_or("");
    case 'L': {
      WORD severity = LOWORD(Send(event.agentId, OM_AGENT_GET_SEVERITY, event.trapId));
      return std::to_string(severity == 0xFFFF ? 0 : severity);
    }
    case 'N':
      return TakeFarText(Send(event.agentId, OM_AGENT_GET_TRAP, event.trapId)).value_or("");
    case 'O':
      return FieldText(event.timeText);
    case 'S':
      return FieldText(event.eventText);
    case 'T':
      QV_GETTIMES(buffer, 1);
      return std::string(buffer);
    default:
      return std::nullopt;
  }
}

LRESULT ActionExecute::Run(const TrapEvent& event) {
  const Expansion expansion = ExpandArguments(arguments_, [&](char letter) { return Field(letter, event); });
  for (size_t i = 0; i < expansion.tooLong.size(); ++i) Warn(help::kExpansion, Text(text::kExpansionTooLong), 0);
  if (RunningPrograms() >= kMaxRunningPrograms) {
    Warn(help::kProgram, qv::FormatBoxText(Text(text::kTooManyPrograms).c_str(), static_cast<UINT>(kMaxRunningPrograms)),
         1);
    return 0;
  }
  std::vector<std::string> words{program_};
  words.insert(words.end(), expansion.words.begin(), expansion.words.end());
  const UINT result = win::ExecWords(std::move(words));
  if (result <= 32) {
    Warn(help::kProgram, qv::FormatBoxText(Text(text::kProgramNotStarted).c_str(), result), 1);
    return 0;
  }
  Started().push_back(result);
  return 1;
}

SHORT ActionExecute::Store(DWORD archiveId) {
  ArchiveIo out(*this, archiveId);
  return Action::Store(archiveId) && out.String(program_) && out.String(arguments_);
}

SHORT ActionExecute::Load(DWORD archiveId) {
  ArchiveIo in(*this, archiveId);
  return Action::Load(archiveId) && in.ReadString(program_, kArchiveString) && in.ReadString(arguments_, kArchiveString);
}

ActionExecuteClass::ActionExecuteClass() : ActionKindClass("Run External Program", text::kExecuteClass) {}

QVLeaf* ActionExecuteClass::MakeInstance() { return new (std::nothrow) ActionExecute(objectId_); }

LRESULT ActionExecuteClass::Create(LPARAM parent) {
  auto* action = new (std::nothrow) ActionExecute(objectId_);
  if (!action) return 0;
  action->SetName(Text(text::kExecuteName));
  const DWORD id = CreateInstance(action);
  if (!id) return 0;
  if (!action->Configure(static_cast<HWND>(LOWORD(parent)))) {
    ShutDownObject(id);
    return 0;
  }
  return id;
}

}  // namespace alertvoy
