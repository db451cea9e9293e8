// The threshold's side of the customize dialog: running it over a copy of the settings, applying
// what it accepted, and taking a new variable through it.
#include <cmath>

#include "afxwin.h"
#include "customize_dialog.h"
#include "gsend.h"
#include "host_messages.h"
#include "object_directory.h"
#include "threshold_object.h"

namespace thresh {

namespace {
// One customize dialog at a time in the module: a second one (another threshold's customize
// arriving from the dialog's message loop) is not shown.
bool customizing = false;
}  // namespace

LRESULT ThresholdObject::Customize() {
  if (dialogOpen_ || customizing) return 0;
  const HINSTANCE spin = LoadLibrary("MUSCROLL.DLL");
  if (static_cast<UINT>(spin) < 32) return 0;
  const auto host = static_cast<HWND>(SendToHost(om::host::OM_HOST_GET_WINDOW));
  const HWND parent = host ? GetTopWindow(host) : 0;

  CustomizeValues values;
  values.variableId = variableId_;
  values.period = period_;
  values.deltaMode = deltaMode_;
  values.levels = &levels_;
  values.background = background_;
  values.foreground = foreground_;
  values.minimum = minimum_;
  values.maximum = maximum_;
  values.name = name_.substr(0, kNameLimit);

  dialogOpen_ = 1;
  customizing = true;
  const int result = RunCustomizeDialog(parent ? CWnd::FromHandle(parent) : nullptr, values, currentValue_, deltaValue_);
  customizing = false;
  dialogOpen_ = 0;
  FreeLibrary(spin);

  if (result == IDOK) {
    RemoveTimers();
    if (values.variableId != variableId_) {
      variableId_ = values.variableId;
      hasAddress_ = 0;
    }
    ApplySettings(static_cast<WORD>(values.period), values.deltaMode, values.background, values.foreground,
                  values.minimum, values.maximum);
    if (IsValidObjectId(variableId_)) {
      Restart(TRUE);
    } else {
      lastValue_ = currentValue_ = deltaValue_ = NO_VALUE;
      UpdateGauges(TRUE);
    }
    // Renames the trap agent too.
    Send(objectId_, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>(values.name.c_str()));
  } else {
    PaintInstrument();
  }
  if (destroyAfterDialog_) {
    Post(objectId_, om::object::OM_DESTROY, 1);
    return 0;
  }
  return result == IDOK ? 1 : 0;
}

LRESULT ThresholdObject::AttachVariable(DWORD variableId) {
  if (!IsValidObjectId(variableId)) return 0;
  if (dialogOpen_ || customizing) {
    // The variable was handed over with the message: refused, it is nobody's.
    ShutDownObject(variableId);
    return 0;
  }
  const DWORD oldId = variableId_;
  const WORD oldHasAddress = hasAddress_;
  const TypedAddress oldAddress = address_;
  const std::string oldName = name_;
  if (IsValidObjectId(oldId)) {
    hasAddress_ = 0;
    RemoveTimers();
  }
  variableId_ = variableId;
  const std::string name = VariableName();
  Send(objectId_, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>(name.c_str()));
  TakeSample(TRUE);
  if (Customize() == 1) {
    if (IsValidObjectId(oldId) && oldId != variableId_) ShutDownObject(oldId);
    return 1;
  }
  // Cancelled: the dialog shut down what it inserted; the variable handed over goes too.
  ShutDownObject(variableId);
  variableId_ = oldId;
  hasAddress_ = oldHasAddress;
  address_ = oldAddress;
  Send(objectId_, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>(oldName.c_str()));
  if (IsValidObjectId(variableId_)) {
    Restart(TRUE);
  } else {
    TakeSample(TRUE);
    UpdateGauges(TRUE);
  }
  return 0;
}

}  // namespace thresh
