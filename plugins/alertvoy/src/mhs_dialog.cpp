// The settings dialog "MHS" of "Send an MHS message": folder, recipient, sender, name and subject.
#include <array>

#include "c3d_dialogs.h"
#include "ini_access.h"
#include "mhs_action.h"
#include "module_state.h"
#include "object_directory.h"
#include "texts.h"

namespace alertvoy {

namespace {

constexpr int kDir = 101, kActionName = 102, kFrom = 104, kTo = 108, kSubject = 113;
constexpr int kFieldLimit = 128;

class MhsSettingsDialog : public C3DModalDialog {
 public:
  MhsSettingsDialog(CWnd* parent, MhsSettings values)
      : C3DModalDialog("MHS", parent, GetInstanceOfClass("Help Manager Class", 0), Module().helpId, help::kMhsDialog),
        values(std::move(values)) {}

  BOOL OnInitDialog() override {
    const BOOL focus = C3DModalDialog::OnInitDialog();
    for (auto [id, value] : Fields()) {
      ::SendDlgItemMessage(m_hWnd, id, EM_LIMITTEXT, kFieldLimit, 0);
      SetDlgItemText(id, value->c_str());
    }
    return focus;
  }
  void OnOK() override {
    for (auto [id, value] : Fields()) {
      char text[kFieldLimit + 1] = "";
      GetDlgItemText(id, text, sizeof text);
      *value = text;
    }
    C3DModalDialog::OnOK();
  }

  MhsSettings values;

 private:
  std::array<std::pair<int, std::string*>, 5> Fields() {
    return {{{kDir, &values.dir}, {kTo, &values.to}, {kFrom, &values.from}, {kActionName, &values.actionName},
             {kSubject, &values.subject}}};
  }
};

}  // namespace

BOOL MhsAction::Configure(HWND parent) {
  MhsSettingsDialog dialog(CWnd::FromHandle(parent), settings_);
  if (dialog.DoModal() != IDOK) return FALSE;
  Take(dialog.values);
  // The defaults of the next instance the operator makes; this one keeps its own values.
  WriteIniString("MHS", "To", settings_.to.c_str());
  WriteIniString("MHS", "From", settings_.from.c_str());
  WriteIniString("MHS", "ActionName", settings_.actionName.c_str());
  WriteIniString("MHS", "Dir", settings_.dir.c_str());
  WriteIniString("MHS", "Subject", settings_.subject.c_str());
  return TRUE;
}

}  // namespace alertvoy
