#include "trap_agent.h"

#include "alertvoy_messages.h"
#include "archive_io.h"
#include "far_copy.h"
#include "id_list.h"
#include "ini_access.h"
#include "module_state.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvmtools.h"
#include "texts.h"
#include "windows.h"

namespace alertvoy {

using namespace om::trap_agent;

namespace {

constexpr WORD kArchiveMarker = 0xFFFF;
constexpr size_t kArchiveNameBuffer = 32000;
constexpr size_t kArchiveTrapNameBuffer = 128;

const char* FarText(LPARAM p) {
  const auto* text = reinterpret_cast<const char*>(p);
  return IsNullObjectId(text) ? nullptr : text;
}

}  // namespace

TrapEntry* TrapAgent::Find(LPARAM trapId) {
  const auto id = static_cast<DWORD>(trapId);
  if (id == 0) return nullptr;
  auto it = table_.find(id);
  return it == table_.end() ? nullptr : it->second.get();
}

LRESULT TrapAgent::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_DESTROY:
      table_.clear();
      return Destroy();
    case OM_IS_PERSISTENT:
      return 1;
    case OM_AGENT_LIST_TRAPS: {
      IdArray ids;
      for (const auto& [id, entry] : table_) ids.push_back(id);
      return reinterpret_cast<LRESULT>(MakeIdList(ids));
    }
    case OM_AGENT_ADD_TRAP:
      return AddTrap(reinterpret_cast<const void*>(p1));
    case OM_AGENT_SET_NAME:
      if (!FarText(p1)) return 0;
      agentName_ = FarText(p1);
      return 1;
    case OM_AGENT_GET_NAME:
      return qv::FarCopy(agentName_);
    default:
      break;
  }
  TrapEntry* entry = nullptr;
  switch (message) {
    case OM_AGENT_GET_TRAP:
    case OM_AGENT_GET_SEVERITY:
    case OM_AGENT_SET_SEVERITY:
    case OM_AGENT_GET_ACTIONS:
    case OM_AGENT_SET_ACTIONS:
    case OM_AGENT_GET_DESCRIPTION:
    case OM_AGENT_DELETE_TRAP:
    case OM_AGENT_IS_ENABLED:
    case OM_AGENT_SET_ENABLED:
    case OM_AGENT_SET_TRAP_NAME:
      entry = Find(p1);
      if (!entry) return 0;
      break;
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
  switch (message) {
    case OM_AGENT_GET_TRAP:
      return qv::FarCopy(entry->name);
    case OM_AGENT_GET_SEVERITY:
      return entry->severity;
    case OM_AGENT_SET_SEVERITY:
      entry->severity = LOWORD(p2);
      return 1;
    case OM_AGENT_GET_ACTIONS:
      return reinterpret_cast<LRESULT>(MakeIdList(entry->actions));
    case OM_AGENT_SET_ACTIONS:
      return SetActions(*entry, reinterpret_cast<const void*>(p2));
    case OM_AGENT_GET_DESCRIPTION:
      return qv::FarCopy(entry->description);
    case OM_AGENT_DELETE_TRAP:
      table_.erase(static_cast<DWORD>(p1));
      return 1;
    case OM_AGENT_IS_ENABLED:
      return entry->enabled;
    case OM_AGENT_SET_ENABLED:
      entry->enabled = p2 != 0;
      return entry->enabled;
    default:  // OM_AGENT_SET_TRAP_NAME
      if (!FarText(p2)) return 0;
      entry->name = FarText(p2);
      return 1;
  }
}

LRESULT TrapAgent::AddTrap(const void* block) {
  auto fields = ReadTrapEntryBlock(block);
  // Trap id 0 could never be asked for again: every per-trap message refuses it.
  if (!fields || fields->trapId == 0 || table_.count(fields->trapId)) return 0;
  auto entry = std::make_unique<TrapEntry>();
  entry->name = std::move(fields->name);
  entry->description = std::move(fields->description);
  entry->enabled = fields->enabled != 0;
  table_[fields->trapId] = std::move(entry);
  return 1;
}

LRESULT TrapAgent::SetActions(TrapEntry& entry, const void* list) {
  entry.actions.clear();
  if (!list) return 1;
  if (!idlist::Valid(list)) return 0;
  entry.actions = idlist::Ids(list);
  return 1;
}

BOOL TrapAgent::TakeTable(TableStatus status, const TrapTable& table, DWORD versionCode, WORD versionText) {
  table_.clear();
  if (status == TableStatus::BadVersion)
    INTERNALERROR(Text(text::kModuleTag).c_str(), versionCode, Text(versionText).c_str());
  if (status != TableStatus::Ok) return FALSE;
  agentName_ = table.marked ? table.agentName : Text(text::kDefaultAgentName);
  for (const TrapEntryFields& f : table.entries) {
    auto entry = std::make_unique<TrapEntry>();
    entry->name = f.name;
    entry->enabled = f.enabled;
    entry->description = f.description;
    table_[f.trapId] = std::move(entry);
  }
  return TRUE;
}

BOOL TrapAgent::LoadFromResource(const char* module, const char* resource) {
  if (!module || !*module || !resource || !*resource) return FALSE;
  const HINSTANCE h = GetModuleHandle(module);
  const HRSRC found = h ? FindResource(h, resource, RT_RCDATA) : 0;
  const HGLOBAL loaded = found ? LoadResource(h, found) : 0;
  const auto* bytes = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
  if (!bytes) {
    if (loaded) FreeResource(loaded);
    return FALSE;
  }
  TrapTable table;
  const TableStatus status = ReadTrapTableResource(bytes, SizeofResource(h, found), table);
  const BOOL ok = TakeTable(status, table, 2, text::kBadResourceVersion);
  UnlockResource(loaded);
  FreeResource(loaded);
  return ok;
}

BOOL TrapAgent::LoadFromBlock(const BYTE* block) {
  TrapTable table;
  return TakeTable(ReadTrapTableBlock(block, table), table, 3, text::kBadBlockVersion);
}

SHORT TrapAgent::Store(DWORD archiveId) {
  if (!QVLeaf::Store(archiveId)) return 0;
  ArchiveIo out(*this, archiveId);
  if (!out.Word(kArchiveMarker) || !out.Word(0) || !out.String(agentName_) ||
      !out.Word(static_cast<WORD>(table_.size())))
    return 0;
  for (const auto& [id, entry] : table_) {
    if (!out.Word(static_cast<WORD>(id)) || !out.Word(static_cast<WORD>(entry->enabled)) ||
        !out.Word(entry->severity) || !out.String(entry->name) || !out.String(entry->description) ||
        !out.Word(static_cast<WORD>(entry->actions.size())))
      return 0;
    for (DWORD action : entry->actions)
      if (!out.Object(action)) return 0;
  }
  return 1;
}

SHORT TrapAgent::Load(DWORD archiveId) {
  if (!QVLeaf::Load(archiveId)) return 0;
  table_.clear();
  ArchiveIo in(*this, archiveId);
  WORD first = 0, count = 0;
  if (!in.ReadWord(first)) return 0;
  if (first == kArchiveMarker) {
    WORD version = 0;
    if (!in.ReadWord(version)) return 0;
    if (version != 0) {
      DebugOut("Trap Agent: unknown (future ?) version.", TRUE);
      return 0;
    }
    if (!in.ReadString(agentName_, kArchiveNameBuffer) || !in.ReadWord(count)) return 0;
  } else {
    count = first;
    agentName_ = Text(text::kDefaultAgentName);
  }
  for (WORD i = 0; i < count; ++i) {
    WORD id = 0, enabled = 0, actionCount = 0;
    auto entry = std::make_unique<TrapEntry>();
    if (!in.ReadWord(id) || !in.ReadWord(enabled) || !in.ReadWord(entry->severity) ||
        !in.ReadString(entry->name, kArchiveTrapNameBuffer) ||
        !in.ReadString(entry->description, kArchiveNameBuffer) || !in.ReadWord(actionCount))
      return 0;
    entry->enabled = static_cast<SHORT>(enabled) != 0;
    for (WORD a = 0; a < actionCount; ++a) {
      DWORD action = 0;
      if (!in.ReadObject(action)) return 0;
      entry->actions.push_back(action);
    }
    table_[id] = std::move(entry);  // an entry of the same id before it is replaced (and freed)
  }
  return 1;
}

}  // namespace alertvoy
