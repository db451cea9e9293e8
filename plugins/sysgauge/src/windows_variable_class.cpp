/*
 * Answers the class object's messages: creating runs the selection dialog and returns the array of
 * variables it made, loading hands a blank variable to LoadInstance, and destroying first shuts
 * down the About object that the constructor asked for. Other messages go to QVClassObject, whose
 * objectId_ and instanceCount_ are used here too.
 */
#include "windows_variable_class.h"

#include <new>

#include "figure_ids.h"
#include "gsend.h"
#include "host_messages.h"
#include "language_texts.h"
#include "module_state.h"
#include "object_directory.h"
#include "qvvariable.h"
#include "select_variable_dialog.h"
#include "windows_variable.h"

namespace sysgauge {

namespace {

constexpr LRESULT kVersion = 0x10008;  // 1.8
constexpr WORD kAboutMajor = 1, kAboutMinor = 8;
constexpr WORD kArrayCount = 33;  // "Object Array Class" object: its element count

// Turns a missing text into "", so that wsprintf and the name messages get a readable string
// instead of a null pointer.
const char* Text(WORD number) {
  const LPCSTR text = GetLanguageText(number);
  return text ? text : "";
}

// The window a dialog without a given parent belongs to: the top child of the host's main window.
HWND DefaultParent() {
  // With no host object or no main window the result is 0, and the dialog then gets no parent.
  const DWORD host = GetInstanceOfClass("Tolvex", 0);
  const HWND main = host ? static_cast<HWND>(GSend(0, host, om::host::OM_HOST_GET_WINDOW)) : 0;
  return main ? GetTopWindow(main) : 0;
}

}  // namespace

WindowsVariableObjectClass::WindowsVariableObjectClass(DWORD helpObject, DWORD helpId)
    : QVClassObject(FindClass(kQVVariableClassName), kWindowsVariableClassName),
      helpObject_(helpObject),
      helpId_(helpId) {
  SetDisplayText(Text(TEXT_CLASS_MENU));
  CreateAboutObject();
}

void WindowsVariableObjectClass::CreateAboutObject() {
  const DWORD aboutClass = FindClass("About Object");
  if (!aboutClass) return;
  char about[256];
  wsprintf(about, Text(TEXT_ABOUT_FORMAT), Text(TEXT_MODULE_NAME), kAboutMajor, kAboutMinor);
  const auto id = static_cast<DWORD>(GSend(0, aboutClass, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(about),
                                           static_cast<LPARAM>(Module().Icon())));
  if (!IsValidObjectId(id)) return;
  aboutObject_ = id;
  GSend(0, id, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>(Text(TEXT_MODULE_NAME)));
}

LRESULT WindowsVariableObjectClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::object::OM_DESTROY:
      // The id is cleared after the shutdown, so a repeated OM_DESTROY does not shut the same
      // About object down twice.
      if (IsValidObjectId(aboutObject_)) ShutDownObject(aboutObject_);
      aboutObject_ = 0;
      return QVClassObject::OnMessage(senderId, message, p1, p2);
    case om::object::OM_LOAD:
      return LoadInstance(new (std::nothrow) WindowsVariableObject(objectId_, "", 0), p1, p2);
    case om::object::OM_GET_VERSION:
      return kVersion;
    case om::classobj::OM_CREATE:
      return CreateVariables(LOWORD(p1), p2 != 0);
    case om::classobj::OM_CLASS_36:
      return 0;
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

DWORD WindowsVariableObjectClass::CreateVariables(WORD parentWindow, bool singleChoice) {
  const HWND parent = parentWindow ? static_cast<HWND>(parentWindow) : DefaultParent();
  BeginBusy();
  SelectVariableDialog dialog(*this, parent, singleChoice);
  dialog.DoModal();
  const DWORD result = dialog.ResultObject();
  DWORD answer = 0;
  if (IsValidObjectId(result)) {
    const auto count = static_cast<DWORD>(Send(result, kArrayCount));
    // With two figures ticked, count is 2 and instanceCount_ rises by 2. A count of 0 or of all
    // ones means there is nothing to hand over: the array is shut down here, because the caller
    // gets 0 and could not release it.
    if (count != 0 && count != 0xFFFFFFFFu) {
      instanceCount_ = static_cast<WORD>(instanceCount_ + count);
      answer = result;
    } else {
      ShutDownObject(result);
    }
  }
  EndBusy();
  return answer;
}

}  // namespace sysgauge
