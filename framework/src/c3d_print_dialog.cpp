#include "c3d_dialogs.h"
#include "common_dialog_runs.h"
#include "gsend.h"
#include "host_messages.h"
#include "qvleaf.h"

IMPLEMENT_DYNAMIC(C3DPrintDialog, CPrintDialog)

C3DPrintDialog::C3DPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent, DWORD helpObject, DWORD helpId,
                               DWORD helpContext)
    : CPrintDialog(printSetupOnly, flags, parent),
      m_helpObject(helpObject),
      m_helpId(helpId),
      m_helpContext(helpContext) {
  // Both hooks are needed, since the setup dialog opened from Print is a separate window with its
  // own hook.
  m_pd.Flags |= PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
  m_pd.lpfnPrintHook = &OPENHOOK;
  m_pd.lpfnSetupHook = &OPENHOOK;
  if (IsNullObjectId(m_helpObject)) return;
  saved_ = GetHelpPair(m_helpObject);
  SetHelpPair(m_helpObject, {m_helpId, m_helpContext});
  m_pd.Flags |= PD_SHOWHELP;
}

// Does nothing for a null help object, so the constructor's early return needs no flag.
C3DPrintDialog::~C3DPrintDialog() { SetHelpPair(m_helpObject, saved_); }

int C3DPrintDialog::DoModal() {
  qv::CommonDialogRun run(&m_pd, [this] { OnHelp(); });
  return CPrintDialog::DoModal();
}

void C3DPrintDialog::OnHelp() {
  if (!IsNullObjectId(m_helpObject)) GSend(0, m_helpObject, om::help::OM_HELP_COMMAND);
}
