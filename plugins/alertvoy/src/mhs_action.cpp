#include "mhs_action.h"

#include <ctime>
#include <new>

#include "address_name.h"
#include "alertvoy_messages.h"
#include "archive_io.h"
#include "bounded_text.h"
#include "ini_access.h"
#include "message_boxes.h"
#include "mhs_file.h"
#include "module_state.h"
#include "object_directory.h"
#include "om_messages.h"
#include "texts.h"
#include "trap_event.h"
#include "valfmt_dates.h"
#include "warnings.h"
#include "win_paths.h"

namespace alertvoy {

using namespace om::action;

namespace {

constexpr char kSection[] = "MHS";
constexpr size_t kArchiveString = 128;
constexpr int kIniString = 129;  // at most 128 characters from the INI file

std::string IniValue(const char* key, const std::string& fallback) {
  char value[kIniString] = "";
  ReadIniString(kSection, key, fallback.c_str(), value, sizeof value);
  return value;
}

}  // namespace

std::string NormaliseMhsAddress(std::string address) {
  const size_t at = address.find('@');
  if (at != std::string::npos && (at + 1 == address.size() || address[at + 1] != ' ')) address.insert(at + 1, " ");
  return address;
}

void MhsAction::Take(MhsSettings settings) {
  settings.to = NormaliseMhsAddress(std::move(settings.to));
  settings.from = NormaliseMhsAddress(std::move(settings.from));
  settings_ = std::move(settings);
  SetName(settings_.actionName);
}

void MhsAction::ReadSettings() {
  Take({IniValue("Dir", ""), IniValue("Subject", Text(text::kMhsSubject)), IniValue("To", ""), IniValue("From", ""),
        IniValue("ActionName", Text(text::kMhsActionName))});
}

LRESULT MhsAction::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_IS_PERSISTENT:
      return 1;
    case OM_ACTION_EXECUTE: {
      const auto* event = reinterpret_cast<const TrapEvent*>(p1);
      return IsNullObjectId(event) ? 0 : Send(*event);
    }
    case OM_ACTION_CONFIGURE:
      return Configure(static_cast<HWND>(LOWORD(p1)));
    default:
      return Action::OnMessage(senderId, message, p1, p2);
  }
}

LRESULT MhsAction::Send(const TrapEvent& event) {
  // No folder is no folder: the message must not land in the root of the drive.
  if (settings_.dir.empty()) {
    Warn(help::kMhsCreate, Text(text::kMhsNoFolder), 1);
    return 0;
  }
  _mkdir(settings_.dir.c_str());  // most often there already
  const bool slash = settings_.dir.back() == '\\' || settings_.dir.back() == '/';
  const std::string folder = win::MapPath(settings_.dir);

  const auto name = AddressName(event.address);
  char now[64] = "";
  QV_GETDATETIMES(now, 1);
  MhsMessage message{settings_.to, settings_.from, settings_.subject, {}};
  message.body = Text(text::kMhsBody1) + Text(text::kMhsBody2) + (name ? *name : Text(text::kNoAddressName)) +
                 Text(text::kMhsBody3) + now + Text(text::kMhsBody4) + FieldText(event.eventText) +
                 Text(text::kMhsBody5) + FieldText(event.timeText) + "\n";
  const MhsWrite written = folder.empty() ? MhsWrite{MhsResult::CannotCreate, ""}
                                          : WriteMhsMessage(folder, std::time(nullptr), message);
  const std::string path = settings_.dir + (slash ? "" : "\\") + written.name;
  switch (written.result) {
    case MhsResult::Written:
      return 1;
    case MhsResult::CannotCreate:
      Warn(help::kMhsCreate, qv::FormatBoxText(Text(text::kMhsCannotCreate).c_str(), path.c_str()), 1);
      return 0;
    default:
      Warn(help::kMhsWrite, qv::FormatBoxText(Text(text::kMhsCannotWrite).c_str(), path.c_str()), 1);
      return 0;
  }
}

SHORT MhsAction::Store(DWORD archiveId) {
  ArchiveIo out(*this, archiveId);
  return Action::Store(archiveId) && out.String(settings_.dir) && out.String(settings_.subject) &&
         out.String(settings_.to) && out.String(settings_.from) && out.String(settings_.actionName);
}

SHORT MhsAction::Load(DWORD archiveId) {
  ArchiveIo in(*this, archiveId);
  MhsSettings s;
  if (!Action::Load(archiveId) || !in.ReadString(s.dir, kArchiveString) || !in.ReadString(s.subject, kArchiveString) ||
      !in.ReadString(s.to, kArchiveString) || !in.ReadString(s.from, kArchiveString) ||
      !in.ReadString(s.actionName, kArchiveString))
    return 0;
  Take(std::move(s));
  return 1;
}

MhsActionClass::MhsActionClass() : ActionKindClass("Send an MHS message", text::kMhsClass) {}

QVLeaf* MhsActionClass::MakeInstance() { return new (std::nothrow) MhsAction(objectId_); }

LRESULT MhsActionClass::Create(LPARAM parent) {
  auto* action = new (std::nothrow) MhsAction(objectId_);
  if (!action) return 0;
  action->ReadSettings();
  const DWORD id = CreateInstance(action);
  if (!id) return 0;
  if (!action->Configure(static_cast<HWND>(LOWORD(parent)))) {
    ShutDownObject(id);
    return 0;
  }
  return id;
}

}  // namespace alertvoy
