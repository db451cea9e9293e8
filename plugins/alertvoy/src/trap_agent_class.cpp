#include "trap_agent_class.h"

#include <new>

#include "alertvoy_messages.h"
#include "om_messages.h"
#include "trap_agent.h"

namespace alertvoy {

using namespace om::trap_agent_class;

namespace {
const char* FarText(LPARAM p) {
  const auto* text = reinterpret_cast<const char*>(p);
  return IsNullObjectId(text) ? nullptr : text;
}
}  // namespace

TrapAgentClass::TrapAgentClass() : QVClassObject(0, kTrapAgentClassName) {}

LRESULT TrapAgentClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_LOAD:
      return LoadInstance(new (std::nothrow) TrapAgent(objectId_), p1, p2);
    case OM_CREATE:
      return Create(p1, p2);
    case OM_CREATE_FROM_BLOCK:
      return CreateFromBlock(p1);
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

LRESULT TrapAgentClass::Create(LPARAM module, LPARAM resource) {
  auto* agent = new (std::nothrow) TrapAgent(objectId_);
  const DWORD id = CreateInstance(agent);
  if (!id) return 0;
  if (FarText(module) && FarText(resource) && !agent->LoadFromResource(FarText(module), FarText(resource))) {
    Send(id, OM_DESTROY);
    return 0;
  }
  return id;
}

LRESULT TrapAgentClass::CreateFromBlock(LPARAM block) {
  if (IsNullObjectId(reinterpret_cast<const void*>(block))) return 0;
  auto* agent = new (std::nothrow) TrapAgent(objectId_);
  const DWORD id = CreateInstance(agent);
  if (!id) return 0;
  if (!agent->LoadFromBlock(reinterpret_cast<const BYTE*>(block))) {
    Send(id, OM_DESTROY);
    return 0;
  }
  return id;
}

}  // namespace alertvoy
