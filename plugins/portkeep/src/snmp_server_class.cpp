/*
 * Answers the class messages for the server class and describes the messages its instances take.
 * OM_CREATE builds the server, records its construction status in the module state, publishes it
 * there for the window procedure and then registers it with the broker. A failure on the way is
 * answered with 0.
 */
#include "snmp_server_class.h"

#include <new>

#include "module_state.h"
#include "om_messages.h"

namespace {

using namespace om::classobj;

// The major version is in the high word: 0x20000 is 2 in the high word and 0 in the low.
constexpr LRESULT kVersion = 0x20000;  // 2.0: clients require major version 2

// 276: long, block -> long; 277, 278, 280, 283, 284: long -> long; 281: long -> block;
// 282: -> block; 285: long, block -> long (described, not handled).
const DescriptionRow kServerRows[] = {
    {DESC_MESSAGE, 276, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_ARG, DESC_BLOCK, 0},
    {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 277, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 278, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 280, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 283, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 284, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 281, 0}, {DESC_RESULT, DESC_BLOCK, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 282, 0}, {DESC_RESULT, DESC_BLOCK, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, 285, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_ARG, DESC_BLOCK, 0},
    {DESC_END_ENTRY, 0, 0},
    {DESC_END_TABLE, 0, 0},
};

}  // namespace

SnmpServerClass::SnmpServerClass(HINSTANCE instance) : QVClassObject(0, kServerClassName), instance_(instance) {
  SetInstanceRows(kServerRows);
}

LRESULT SnmpServerClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_GET_VERSION:
      return kVersion;
    case OM_CREATE:
      return Create();
    case OM_CLASS_36:
      return 0;
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

// While a server exists, a further OM_CREATE answers 0 and leaves lastStatus as it was.
LRESULT SnmpServerClass::Create() {
  auto& module = portkeep::Module();
  if (module.server) return 0;
  auto* server = new (std::nothrow) SnmpServer(objectId_, instance_);
  if (!server) return 0;
  // Copied before the check because a failed server is deleted at once, and QV_REGISTERDLL picks
  // its message from this copy.
  module.lastStatus = server->Status();
  if (server->Status() != ServerStatus::Ok) {
    delete server;
    return 0;
  }
  // Set before the registration, so transport messages that reach the hidden window meanwhile
  // already find the server.
  module.server = server;
  const DWORD id = RegisterInstance(server, 0);
  if (!IsValidObjectId(id)) {
    delete server;  // clears the module's pointer
    return 0;
  }
  return id;
}
