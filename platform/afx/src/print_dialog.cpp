// CPrintDialog over PrintDlg.
#include <cstring>

#include "afxwin.h"
#include "wnd_map.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CModalDialog)

namespace {

// Copies one string out of a DEVNAMES block; offset picks the member that says where it starts,
// counted from the start of the block. A missing or short block gives an empty string.
CString DevNamesString(HGLOBAL hDevNames, WORD DEVNAMES::*offset) {
  const char* p = hDevNames ? static_cast<const char*>(::GlobalLock(hDevNames)) : nullptr;
  if (!p) return CString();
  const size_t size = ::GlobalSize(hDevNames);
  CString out;
  if (size >= sizeof(DEVNAMES)) {
    DEVNAMES dn;
    std::memcpy(&dn, p, sizeof dn);
    const size_t at = dn.*offset;
    // The search for the terminator stops at the end of the block: with size 40 and at 30, 10
    // characters at most are taken.
    if (at < size) out = CString(p + at, static_cast<int>(strnlen(p + at, size - at)));
  }
  ::GlobalUnlock(hDevNames);
  return out;
}

}  // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CModalDialog(static_cast<UINT>(0), pParentWnd), m_pd{} {
  m_pd.lStructSize = sizeof m_pd;
  // Only the print form asks for a device context; the setup form does not.
  m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
  m_pd.nFromPage = 1;
  m_pd.nToPage = 1;
  m_pd.nMinPage = 1;
  m_pd.nMaxPage = 0xFFFF;
  m_pd.nCopies = 1;
}

// The two blocks belong to this object, so handles got from m_pd are not valid after it.
CPrintDialog::~CPrintDialog() {
  if (m_pd.hDevMode) ::GlobalFree(m_pd.hDevMode);
  if (m_pd.hDevNames) ::GlobalFree(m_pd.hDevNames);
}

int CPrintDialog::DoModal() {
  if (m_hWnd != 0) return IDCANCEL;
  m_pd.hwndOwner = CWnd::SafeHwnd(m_pParentWnd);
  BOOL ok;
  {
    afx_detail::CreationScope scope(this);  // the dialog window is the next one made
    ok = ::PrintDlg(&m_pd);
  }
  // PrintDlg returns zero for a cancel and for an error alike, so IDCANCEL stands for both.
  return ok ? IDOK : IDCANCEL;
}

// The common dialog decides: OK checks the page range first.
void CPrintDialog::OnOK() { Default(); }
void CPrintDialog::OnCancel() { Default(); }

BOOL CPrintDialog::GetDefaults() {
  // PrintDlg wants no blocks with PD_RETURNDEFAULT: the ones held are given up first.
  if (m_pd.hDevMode) m_pd.hDevMode = ::GlobalFree(m_pd.hDevMode);
  // GlobalFree returns NULL when it succeeds, which clears the member in the same step.
  if (m_pd.hDevNames) m_pd.hDevNames = ::GlobalFree(m_pd.hDevNames);
  m_pd.Flags |= PD_RETURNDEFAULT;
  const BOOL ok = ::PrintDlg(&m_pd);
  // Left set, the flag would make a later DoModal return defaults without showing the dialog.
  m_pd.Flags &= ~PD_RETURNDEFAULT;
  return ok;
}

HDC CPrintDialog::GetPrinterDC() const { return m_pd.hDC; }

int CPrintDialog::GetCopies() const {
  // With this flag the count is kept in the DEVMODE block, and is 1 when that cannot be read.
  if (m_pd.Flags & PD_USEDEVMODECOPIES) {
    int copies = 1;
    if (const LPDEVMODE dm = GetDevMode()) {
      copies = dm->dmCopies;
      ::GlobalUnlock(m_pd.hDevMode);
    }
    return copies;
  }
  return static_cast<int>(m_pd.nCopies);
}

// The pointer comes locked: a caller that gets one must unlock m_pd.hDevMode, as GetCopies does.
// NULL means there is nothing to unlock.
LPDEVMODE CPrintDialog::GetDevMode() const {
  if (!m_pd.hDevMode || ::GlobalSize(m_pd.hDevMode) < sizeof(DEVMODE)) return NULL;
  return static_cast<LPDEVMODE>(::GlobalLock(m_pd.hDevMode));
}

CString CPrintDialog::GetDeviceName() const { return DevNamesString(m_pd.hDevNames, &DEVNAMES::wDeviceOffset); }
CString CPrintDialog::GetDriverName() const { return DevNamesString(m_pd.hDevNames, &DEVNAMES::wDriverOffset); }
CString CPrintDialog::GetPortName() const { return DevNamesString(m_pd.hDevNames, &DEVNAMES::wOutputOffset); }
