#include "c3d_dialogs.h"
#include "common_dialog_runs.h"
#include "gsend.h"
#include "host_messages.h"
#include "qvleaf.h"

IMPLEMENT_DYNAMIC(C3DFileDialog, CFileDialog)

C3DFileDialog::C3DFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags,
                             LPCSTR filter, CWnd* parent, DWORD helpObject, DWORD helpId, DWORD helpContext)
    : CFileDialog(openFileDialog, defaultExtension, fileName, flags, filter, parent),
      m_helpObject(helpObject),
      m_helpId(helpId),
      m_helpContext(helpContext) {
  m_ofn.Flags |= OFN_ENABLEHOOK;
  m_ofn.lpfnHook = &OPENHOOK;
  if (IsNullObjectId(m_helpObject)) return;
  saved_ = GetHelpPair(m_helpObject);
  SetHelpPair(m_helpObject, {m_helpId, m_helpContext});
  m_ofn.Flags |= OFN_SHOWHELP;
}

// SetHelpPair ignores a null help object, the case in which saved_ was never filled.
C3DFileDialog::~C3DFileDialog() { SetHelpPair(m_helpObject, saved_); }

int C3DFileDialog::DoModal() {
  // Must span the whole DoModal: OPENHOOK finds OnHelp through this record.
  qv::CommonDialogRun run(&m_ofn, [this] { OnHelp(); });
  return CFileDialog::DoModal();
}

void C3DFileDialog::OnHelp() {
  if (!IsNullObjectId(m_helpObject)) GSend(0, m_helpObject, om::help::OM_HELP_COMMAND);
}
