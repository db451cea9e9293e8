/*
 * Offers the operator the variable classes that can be inserted and returns the id of the chosen
 * one, or 0. The registry lists the classes derived from QVVariable, a name test picks those to
 * offer, and the dialog shows their menu texts. Creating the variable is left to the caller.
 */
#include "insert_variable_dialog.h"

#include <string>

#include "c3d_dialogs.h"
#include "farpool.h"
#include "gsend.h"
#include "module_state.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvleaf.h"

namespace thresh {

namespace {

constexpr char kTemplate[] = "insertVariable";
constexpr DWORD kHelpContext = 107;
constexpr int kClasses = 101;

bool TakeText(LRESULT farText, std::string& text) {
  auto* p = reinterpret_cast<char*>(farText);
  // On a null answer text is left untouched; otherwise the global memory is freed once copied.
  if (IsNullObjectId(p)) return false;
  text = p;
  GLOBALFREEPOINTER(p);
  return true;
}

class InsertVariableDialog : public C3DModalDialog {
 public:
  explicit InsertVariableDialog(CWnd* parent)
      : C3DModalDialog(kTemplate, parent, Module().helpObjectId, Module().helpId, kHelpContext) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  DWORD Chosen() const { return chosen_; }

 private:
  void OnDoubleClick() { OnOK(); }

  CListBox list_;
  DWORD chosen_ = 0;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(InsertVariableDialog, C3DModalDialog)
  ON_LBN_DBLCLK(kClasses, OnDoubleClick)
END_MESSAGE_MAP()

BOOL InsertVariableDialog::OnInitDialog() {
  const BOOL focus = C3DModalDialog::OnInitDialog();
  list_.SubclassDlgItem(kClasses, this);
  for (DWORD cls : VariableClasses()) {
    std::string text;
    // A class without a menu text gets no row.
    if (!TakeText(GSend(0, cls, om::classobj::OM_GET_MENU_TEXT), text)) continue;
    // A menu text's '&' marks its menu key, which a list does not have.
    std::erase(text, '&');
    const int row = list_.AddString(text.c_str());
    // The class id travels with the row, so OnOK needs no second lookup.
    if (row >= 0) list_.SetItemData(row, static_cast<intptr_t>(cls));
  }
  list_.SetCurSel(0);
  return focus;
}

void InsertVariableDialog::OnOK() {
  const int row = list_.GetCurSel();
  // With no row selected the dialog still ends with IDOK, but Chosen is 0, so callers must test
  // the id.
  chosen_ = row >= 0 ? static_cast<DWORD>(list_.GetItemData(row)) : 0;
  C3DModalDialog::OnOK();
}

IdArray DerivedVariableClasses() {
  IdArray all;
  AppendIdList(reinterpret_cast<void*>(GSend(0, HUBX_REGISTRY_ID, om::registry::OM_LIST_DERIVED_CLASSES,
                                             reinterpret_cast<LPARAM>("QVVariable"))),
               all, TRUE);
  return all;
}

}  // namespace

bool HasVariableClasses() { return !DerivedVariableClasses().empty(); }

IdArray VariableClasses() {
  IdArray offered;
  for (DWORD cls : DerivedVariableClasses()) {
    std::string name;
    // A leading '&' in the class name marks a class to offer: "&Sine" would be listed, "Sine"
    // would not.
    if (TakeText(GSend(0, cls, om::object::OM_GET_NAME), name) && !name.empty() && name[0] == '&')
      offered.push_back(cls);
  }
  return offered;
}

DWORD ChooseVariableClass(CWnd* parent) {
  InsertVariableDialog dialog(parent);
  return dialog.DoModal() == IDOK ? dialog.Chosen() : 0;
}

}  // namespace thresh
