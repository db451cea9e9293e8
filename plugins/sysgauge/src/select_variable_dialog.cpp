#include "select_variable_dialog.h"

#include <new>
#include <string>

#include "figure_ids.h"
#include "gsend.h"
#include "object_directory.h"
#include "om_messages.h"
#include "windows_variable.h"
#include "windows_variable_class.h"

namespace sysgauge {

namespace {

constexpr char kTemplate[] = "SelectVariable";
constexpr WORD kArrayAdd = 32;       // "Object Array Class" object: add the object of param1
constexpr int kNameLimit = 100;      // characters of a button's text read for a name

// Check boxes become automatic radio buttons: the button kind's bit 1 cleared, bits 0 and 3 set.
constexpr DWORD kRadioCleared = 0x2, kRadioSet = 0x9;

}  // namespace

SelectVariableDialog::SelectVariableDialog(WindowsVariableObjectClass& cls, HWND parent, bool singleChoice)
    : C3DModalDialog(kTemplate, CWnd::FromHandle(parent), cls.HelpObject(), cls.HelpId(), SELECT_VARIABLE_HELP),
      class_(cls),
      singleChoice_(singleChoice) {}

BOOL SelectVariableDialog::OnInitDialog() {
  const BOOL focus = C3DModalDialog::OnInitDialog();
  result_ = 0;
  if (singleChoice_) {
    for (int id = FIGURE_FIRST; id <= FIGURE_LAST; ++id) {
      const HWND button = ::GetDlgItem(m_hWnd, id);
      if (!button) continue;
      const DWORD style = (static_cast<DWORD>(::GetWindowLong(button, GWL_STYLE)) & ~kRadioCleared) | kRadioSet;
      ::SendMessage(button, BM_SETSTYLE, LOWORD(style), TRUE);
    }
    CheckDlgButton(FIGURE_FIRST, 1);
  }
  return focus;
}

void SelectVariableDialog::OnOK() {
  const DWORD arrayClass = FindClass("Object Array Class");
  const DWORD array = arrayClass ? static_cast<DWORD>(GSend(0, arrayClass, om::classobj::OM_CREATE)) : 0;
  if (IsValidObjectId(array)) {
    result_ = array;
    for (int id = FIGURE_FIRST; id <= FIGURE_LAST; ++id)
      if (IsDlgButtonChecked(id)) AddVariable(static_cast<WORD>(id));
  }
  C3DModalDialog::OnOK();
}

void SelectVariableDialog::AddVariable(WORD type) {
  char text[kNameLimit + 1] = "";
  GetDlgItemText(type, text, sizeof text);
  std::string name;
  for (const char* c = text; *c; ++c)
    if (*c != '&') name += *c;
  auto* variable = new (std::nothrow) WindowsVariableObject(class_.ObjectId(), name.c_str(), type);
  if (!variable) return;
  const auto id = static_cast<DWORD>(GSend(0, HUBX_REGISTRY_ID, om::registry::OM_REGISTER_OBJECT, class_.ObjectId(),
                                           reinterpret_cast<LPARAM>(static_cast<QVLeaf*>(variable))));
  if (!IsValidObjectId(id)) {
    delete variable;  // the registry did not take it
    return;
  }
  variable->SetObjectId(id);
  // A variable the array refuses would belong to nobody.
  const auto added = static_cast<DWORD>(GSend(0, result_, kArrayAdd, id));
  if (added == 0 || added == 0xFFFFFFFFu) GSend(0, id, om::object::OM_DESTROY);
}

}  // namespace sysgauge
