/*
 * Registers the "Threshold" class and handles the messages that create, load and restart its
 * instances. RegisterThresholdClass builds the class object from the icon and help ids in
 * Module(), so these must be set beforehand. Create asks the host for the current container, makes
 * the object, starts it and drops its icon. Load leaves the object's contents to the archive, and
 * OM_LOCATE_SERVICES restarts existing thresholds once the alarm services are found.
 */
#include "threshold_class.h"

#include <new>

#include "gsend.h"
#include "host_messages.h"
#include "ini_access.h"
#include "message_box.h"
#include "module_state.h"
#include "object_directory.h"
#include "thresh_messages.h"
#include "threshold_object.h"

QV_EXPORT LRESULT THRESHOLDGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

namespace thresh {

namespace {
const DescriptionRow kNoRows[] = {{DESC_END_TABLE, 0, 0}};
constexpr WORD kClassText = 1, kCaption = 3, kNoWindow = 4, kNotTaken = 5, kNoTrapManager = 25;
}  // namespace

ThresholdObjectClass::ThresholdObjectClass(HICON icon, DWORD helpObjectId, DWORD helpId)
    : QVClassObject(FindClass("QVWindow"), kThresholdClassName), icon_(icon), helpObjectId_(helpObjectId), helpId_(helpId) {
  SetDisplayText(Text(kClassText));
  SetInstanceRows(kNoRows);
  // This class owns the lamp icon: it is loaded here and destroyed on OM_DESTROY.
  Module().lampIcon = LoadIcon(qv::ResourceModule(), MAKEINTRESOURCE(113));
}

ThresholdObjectClass::~ThresholdObjectClass() = default;

void ThresholdObjectClass::Warn(WORD text, DWORD helpContext) {
  MessageBoxWithHelp(helpObjectId_, helpId_, helpContext, 0, Text(text).c_str(), Text(kCaption).c_str(),
                     MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

LRESULT ThresholdObjectClass::Create(DWORD variableId) {
  const DWORD host = GetInstanceOfClass("Tolvex", 0);
  const auto container =
      IsValidObjectId(host) ? static_cast<DWORD>(GSend(0, host, om::host::OM_HOST_CURRENT_OBJECT)) : 0;
  if (!IsValidObjectId(container)) {
    Warn(kNoWindow, 101);
    return 0;
  }
  // An answer of 0 means that the container does not take thresholds. Asking before the object
  // exists leaves nothing to undo.
  if (GSend(0, container, 73, reinterpret_cast<LPARAM>(kThresholdClassName)) == 0) {
    Warn(kNotTaken, 102);
    return 0;
  }
  auto* threshold = new (std::nothrow) ThresholdObject(objectId_, icon_, helpObjectId_, helpId_, variableId);
  const DWORD id = threshold ? CreateInstance(threshold) : 0;
  if (!id) return 0;
  // The agent is created with the instance id, so this has to follow CreateInstance.
  threshold->Levels().CreateAgent(id, Text(kClassText));
  threshold->Restart(FALSE);
  auto place = [&](DWORD window) {
    RECT r{};
    GSend(0, window, om::window::OM_NEXT_CELL, reinterpret_cast<LPARAM>(&r));
    GSend(0, window, om::window::OM_DROP, id, reinterpret_cast<LPARAM>(&r));
  };
  place(container);
  // If the control room is itself the current container it already has the icon, and a second drop
  // is skipped.
  if (container != Module().controlRoomId && IsValidObjectId(Module().controlRoomId)) place(Module().controlRoomId);
  // With a variable given, the new threshold opens its dialog at once. Any result but 1 shuts it
  // down again, and the caller gets 0.
  if (IsValidObjectId(variableId) && threshold->Customize() != 1) {
    ShutDownObject(id);
    return 0;
  }
  return id;
}

LRESULT ThresholdObjectClass::Load(LPARAM archive, LPARAM number) {
  if (!archive || !number) return 0;
  // The variable id starts as 0 because ThresholdObject::Load takes it from the archive.
  auto* threshold = new (std::nothrow) ThresholdObject(objectId_, icon_, helpObjectId_, helpId_, 0);
  return threshold ? LoadInstance(threshold, archive, number) : 0;
}

LRESULT ThresholdObjectClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::classobj::OM_CREATE:
      return Create(static_cast<DWORD>(p1));
    case om::classobj::OM_LOAD:
      return Load(p1, p2);
    case om::object::OM_IS_PERSISTENT:
      return 1;
    case om::classobj::OM_CLASS_36:
      return 0;
    case om::threshold_class::OM_LOCATE_SERVICES: {
      if (LocateAlarmServices()) {
        IdArray ids;
        ListInstances(kThresholdClassName, ids);
        for (DWORD id : ids) GSend(0, id, om::threshold::OM_RESTART);
      }
      return 1;
    }
    case om::object::OM_DESTROY:
      if (Module().lampIcon) DestroyIcon(Module().lampIcon);
      // Clearing the handle keeps a second OM_DESTROY from destroying the icon twice.
      Module().lampIcon = 0;
      for (CMaskBitmap& marker : Module().markers) marker.Free();
      return QVClassObject::OnMessage(senderId, message, p1, p2);
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

DWORD RegisterThresholdClass(WORD restoring) {
  if (FindClass(kThresholdClassName)) return 0;
  // When restoring, the search is skipped, and with it the loading of the markers. Both then wait
  // for OM_LOCATE_SERVICES.
  if (!restoring && !LocateAlarmServices()) {
    MessageBoxWithHelp(Module().helpObjectId, Module().helpId, 104, 0, Text(kNoTrapManager).c_str(),
                       Text(kCaption).c_str(), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return 0;
  }
  auto* cls = new (std::nothrow) ThresholdObjectClass(Module().thresholdIcon, Module().helpObjectId, Module().helpId);
  if (!cls) return 0;
  const DWORD id = cls->Register(&THRESHOLDGATE);
  if (!IsValidObjectId(id)) {
    // A class object that failed to register still belongs to this function.
    delete cls;
    return 0;
  }
  Module().thresholdClassId = id;
  return id;
}

}  // namespace thresh
