// The settings dialog of "Run External Program" (template 113): the action's name, the program and
// its argument template, with a browse button for the program.
#include <string>

#include "action_execute.h"
#include "c3d_dialogs.h"
#include "module_state.h"
#include "object_directory.h"
#include "texts.h"

namespace alertvoy {

namespace {

constexpr UINT kTemplate = 113;
constexpr int kName = 1003, kProgram = 1019, kArguments = 1020, kBrowse = 1026;
constexpr int kFieldLimit = 127;

class ExecuteSettingsDialog : public C3DModalDialog {
 public:
  ExecuteSettingsDialog(CWnd* parent, std::string name, std::string program, std::string arguments)
      : C3DModalDialog(kTemplate, parent, GetInstanceOfClass("Help Manager Class", 0), Module().helpId,
                       help::kExecuteDialog),
        name(std::move(name)), program(std::move(program)), arguments(std::move(arguments)) {}

  BOOL OnInitDialog() override {
    const BOOL focus = C3DModalDialog::OnInitDialog();
    for (auto [id, value] : {std::pair{kName, &name}, {kProgram, &program}, {kArguments, &arguments}}) {
      ::SendDlgItemMessage(m_hWnd, id, EM_LIMITTEXT, kFieldLimit, 0);
      SetDlgItemText(id, value->c_str());
    }
    return focus;
  }
  void OnOK() override {
    name = Item(kName);
    program = Item(kProgram);
    arguments = Item(kArguments);
    C3DModalDialog::OnOK();
  }
  void OnBrowse() {
    const std::string extension = Text(text::kBrowseExtension), filter = Text(text::kBrowseFilter);
    const std::string current = Item(kProgram);
    C3DFileDialog open(TRUE, extension.c_str(), current.c_str(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       filter.c_str(), this, m_helpObject, m_helpId, help::kBrowseDialog);
    const std::string title = Text(text::kBrowseTitle);
    open.m_ofn.lpstrTitle = title.c_str();
    if (open.DoModal() != IDOK) return;
    SetDlgItemText(kProgram, open.GetPathName());
    ::SendDlgItemMessage(m_hWnd, kProgram, EM_SETSEL, 0, MAKELONG(0, -1));
    GetDlgItem(kProgram)->SetFocus();
  }

  std::string name, program, arguments;

 private:
  std::string Item(int id) const {
    char text[kFieldLimit + 1] = "";
    GetDlgItemText(id, text, sizeof text);
    return text;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ExecuteSettingsDialog, C3DModalDialog)
  ON_BN_CLICKED(kBrowse, OnBrowse)
END_MESSAGE_MAP()

}  // namespace

BOOL ActionExecute::Configure(HWND parent) {
  ExecuteSettingsDialog dialog(CWnd::FromHandle(parent), Name(), program_, arguments_);
  if (dialog.DoModal() != IDOK) return FALSE;
  SetName(dialog.name);
  program_ = dialog.program;
  arguments_ = dialog.arguments;
  return TRUE;
}

}  // namespace alertvoy
