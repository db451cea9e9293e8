// PrintDlg: the Print dialog (range, copies, print to file, Setup...) and the Print Setup dialog for
// the session's PDF printer; PD_RETURNDEFAULT answers the printer without a dialog, PD_RETURNDC a
// printer DC whose pages go to the printer's PDF file.
#include <cstdlib>
#include <string>

#include "commdlg.h"
#include "common_dialog_support.h"
#include "printer_setup.h"

namespace win::user {
namespace {

// One PrintDlg call's working state. PrintDlg keeps it on its stack and hands its address to
// RunCommonDialog; SetupProc and PrintProc fetch it again with DialogStateOf. The printer and its
// file collect in setup and reach the caller's blocks only in ReturnDevice, while OnPrintOk writes
// flags, pages and copies straight into the caller's structure.
struct PrintDialog {
  // The caller's own structure, borrowed and not copied, so each write through it is seen by the
  // caller.
  PRINTDLG* pd = nullptr;
  PrinterSetup setup;
  bool copiesInDevMode = false;  // PD_USEDEVMODECOPIES: the printer makes no copies itself
};

std::string Describe(const PrinterSetup& s) { return s.device + " on " + s.output; }

// Takes the control's text only if all of it is a decimal number from 0 to 65535, what a 16-bit
// page or copy field can hold. Empty text, "12a" (end stops at the a) and "70000" give false and
// leave *value as it was.
bool ReadNumber(HWND h, int id, UINT* value) {
  char text[16] = "";
  GetDlgItemText(h, id, text, sizeof text);
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end || v < 0 || v > 0xFFFF) return false;
  *value = static_cast<UINT>(v);
  return true;
}

void Help(HWND h, const PrintDialog& d) { SendHelpMessage(d.pd->hwndOwner, h, reinterpret_cast<LPARAM>(d.pd)); }

// ---- Print Setup ----------------------------------------------------------------------------------

BOOL CALLBACK SetupProc(HWND h, UINT msg, WPARAM wParam, LPARAM) {
  auto* d = static_cast<PrintDialog*>(DialogStateOf(h));
  // Without attached state nothing can be answered, so the message is reported as not handled.
  if (!d) return FALSE;
  switch (msg) {
    case WM_INITDIALOG:
      SetDlgItemText(h, stc1, ("(" + Describe(d->setup) + ")").c_str());
      CheckRadioButton(h, rad3, rad4, rad3);
      SendDlgItemMessage(h, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Describe(d->setup).c_str()));
      SendDlgItemMessage(h, cmb1, CB_SETCURSEL, 0, 0);
      CheckRadioButton(h, rad1, rad2, rad1);
      EnableWindow(GetDlgItem(h, rad2), FALSE);  // pages are portrait A4
      SendDlgItemMessage(h, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("A4 210 x 297 mm"));
      SendDlgItemMessage(h, cmb2, CB_SETCURSEL, 0, 0);
      ShowWindow(GetDlgItem(h, pshHelp), (d->pd->Flags & PD_SHOWHELP) ? SW_SHOWNA : SW_HIDE);
      return TRUE;
    case WM_COMMAND:
      switch (static_cast<int>(wParam)) {
        case IDOK: EndDialog(h, IDOK); return TRUE;
        case IDCANCEL: EndDialog(h, IDCANCEL); return TRUE;
        case pshHelp: Help(h, *d); return TRUE;
        default: return FALSE;
      }
    default:
      return FALSE;
  }
}

res::DialogTemplate SetupTemplate() {
  res::DialogTemplate t = TemplateFrame("Print Setup", 264, 110);
  // A control with WS_GROUP opens a group that lasts until the next one with it. Only the first
  // radio button of a set has the style, so the arrow keys move within the set; a new button must
  // go between that one and the next group.
  const DWORD tab = WS_TABSTOP, group = WS_GROUP;
  t.items = {
      TemplateItem("BUTTON", "Printer", grp3, BS_GROUPBOX, 6, 4, 194, 56),
      TemplateItem("BUTTON", "&Default Printer", rad3, BS_AUTORADIOBUTTON | tab | group, 12, 14, 180, 10),
      TemplateItem("STATIC", "", stc1, SS_LEFT | SS_NOPREFIX, 24, 25, 172, 9),
      TemplateItem("BUTTON", "Specific &Printer:", rad4, BS_AUTORADIOBUTTON, 12, 35, 180, 10),
      TemplateItem("COMBOBOX", "", cmb1, CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | tab | group, 24, 46, 172, 40),
      TemplateItem("BUTTON", "Orientation", grp1, BS_GROUPBOX, 6, 64, 80, 40),
      TemplateItem("BUTTON", "Po&rtrait", rad1, BS_AUTORADIOBUTTON | tab | group, 12, 76, 70, 10),
      TemplateItem("BUTTON", "&Landscape", rad2, BS_AUTORADIOBUTTON, 12, 88, 70, 10),
      TemplateItem("BUTTON", "Paper", grp2, BS_GROUPBOX, 92, 64, 108, 40),
      TemplateItem("STATIC", "Si&ze:", stc2, SS_LEFT | group, 98, 78, 24, 9),
      TemplateItem("COMBOBOX", "", cmb2, CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | tab, 124, 76, 72, 40),
      TemplateItem("BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | tab | group, 208, 6, 50, 14),
      TemplateItem("BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | tab | group, 208, 24, 50, 14),
      TemplateItem("BUTTON", "&Help", pshHelp, BS_PUSHBUTTON | tab | group, 208, 42, 50, 14),
  };
  return t;
}

// Runs the Setup dialog from the caller's template or the built-in one and returns the id that
// ended it, or -1 on failure. The owner is a parameter because PrintDlg passes the caller's
// window, while the Setup... button passes the Print dialog itself.
int RunSetup(HWND owner, PrintDialog& d) {
  PRINTDLG& pd = *d.pd;
  res::DialogTemplate t;
  if (pd.Flags & (PD_ENABLESETUPTEMPLATE | PD_ENABLESETUPTEMPLATEHANDLE)) {
    // With both template flags set the handle wins and the template name's instance is not used.
    const bool byHandle = pd.Flags & PD_ENABLESETUPTEMPLATEHANDLE;
    if (!CallerTemplate(byHandle ? pd.hSetupTemplate : pd.hInstance, pd.lpSetupTemplateName, byHandle, &t)) return -1;
  } else {
    t = SetupTemplate();
  }
  const bool hooked = pd.Flags & PD_ENABLESETUPHOOK;
  // In Windows a hook finds the PRINTDLG in the lParam of its WM_INITDIALOG, hence the last
  // argument. A hook function without its flag is ignored.
  return RunCommonDialog(t, owner, SetupProc, &d, hooked ? pd.lpfnSetupHook : nullptr, reinterpret_cast<LPARAM>(&pd));
}

// ---- Print ----------------------------------------------------------------------------------------

void ShowPrinter(HWND h, const PrintDialog& d) { SetDlgItemText(h, stc1, ("Default Printer (" + Describe(d.setup) + ")").c_str()); }

// Carries the caller's flags and numbers into the controls; OnPrintOk is the way back, so a
// control added here usually needs its counterpart there.
void InitPrint(HWND h, PrintDialog& d) {
  PRINTDLG& pd = *d.pd;
  ShowPrinter(h, d);
  EnableWindow(GetDlgItem(h, rad2), !(pd.Flags & PD_NOSELECTION));
  const bool pages = !(pd.Flags & PD_NOPAGENUMS);
  for (int id : {rad3, stc2, edt1, stc3, edt2}) EnableWindow(GetDlgItem(h, id), pages);
  // A range the caller has disabled is not preselected. PD_PAGENUMS with PD_NOPAGENUMS falls
  // through to the selection test, and without a usable PD_SELECTION to All. With both PD_PAGENUMS
  // and PD_SELECTION usable, the pages win.
  const int range = (pd.Flags & PD_PAGENUMS) && pages ? rad3 : (pd.Flags & PD_SELECTION) && !(pd.Flags & PD_NOSELECTION) ? rad2 : rad1;
  CheckRadioButton(h, rad1, rad3, range);
  if (pages) {
    SetDlgItemInt(h, edt1, pd.nFromPage, FALSE);
    SetDlgItemInt(h, edt2, pd.nToPage, FALSE);
  }
  SendDlgItemMessage(h, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("300 dpi"));
  SendDlgItemMessage(h, cmb1, CB_SETCURSEL, 0, 0);
  // A caller's count of 0 is shown as 1, because OnPrintOk refuses anything below 1.
  SetDlgItemInt(h, edt3, d.copiesInDevMode ? 1 : (pd.nCopies ? pd.nCopies : 1), FALSE);
  // GDI's printer makes one copy of each page: copies asked of the device cannot be had.
  EnableWindow(GetDlgItem(h, edt3), !d.copiesInDevMode);
  EnableWindow(GetDlgItem(h, stc5), !d.copiesInDevMode);
  CheckDlgButton(h, chx1, (pd.Flags & PD_PRINTTOFILE) ? 1 : 0);
  EnableWindow(GetDlgItem(h, chx1), !(pd.Flags & PD_DISABLEPRINTTOFILE));
  ShowWindow(GetDlgItem(h, chx1), (pd.Flags & PD_HIDEPRINTTOFILE) ? SW_HIDE : SW_SHOWNA);
  CheckDlgButton(h, chx2, (pd.Flags & PD_COLLATE) ? 1 : 0);
  ShowWindow(GetDlgItem(h, pshHelp), (pd.Flags & PD_SHOWHELP) ? SW_SHOWNA : SW_HIDE);
}

// Print to File: the pages go to a PDF file the user names now.
bool AskOutputFile(HWND h, PrintDialog& d) {
  char file[260] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = h;
  // The filter is a list of label and pattern pairs closed by an empty string: the written \0 ends
  // the last pattern and the literal's own terminator closes the list.
  ofn.lpstrFilter = "PDF Files (*.pdf)\0*.pdf\0All Files (*.*)\0*.*\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = "Print To File";
  ofn.lpstrDefExt = "pdf";
  // OFN_NOCHANGEDIR keeps browsing for a file from moving the program's current directory.
  ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!GetSaveFileName(&ofn)) return false;
  // The chosen file takes the place of the printer's usual output, so ReturnDevice both names it
  // in DEVNAMES and opens the DC on it.
  d.setup.output = MapPath(file);
  return !d.setup.output.empty();
}

// Checks everything before it writes anything: a bad entry or a cancelled file dialog returns
// early, with the Print dialog still open and the caller's flags and numbers unchanged.
void OnPrintOk(HWND h, PrintDialog& d) {
  PRINTDLG& pd = *d.pd;
  UINT from = pd.nFromPage, to = pd.nToPage, copies = 1;
  const bool pages = IsDlgButtonChecked(h, rad3);
  // The page edits are read only when Pages is chosen, so leftover text there cannot block All or
  // Selection. With nMinPage 1 and nMaxPage 10, the entry 3 to 12 is refused because 12 > 10, and
  // 5 to 3 because the first page is after the last.
  if (pages && (!ReadNumber(h, edt1, &from) || !ReadNumber(h, edt2, &to) || from > to || from < pd.nMinPage ||
                to > pd.nMaxPage)) {
    Warn(h, "The page range must lie between " + std::to_string(pd.nMinPage) + " and " + std::to_string(pd.nMaxPage) +
                ", the first page before the last.", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(h, edt1));
    return;
  }
  // When the copies belong to the device the edit is disabled and not read, and copies keeps its
  // initial 1.
  if (!d.copiesInDevMode && (!ReadNumber(h, edt3, &copies) || copies < 1 || copies > 999)) {
    Warn(h, "The number of copies must lie between 1 and 999.", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(h, edt3));
    return;
  }
  // InitPrint ticks the box for PD_PRINTTOFILE even when PD_HIDEPRINTTOFILE hides it. A hidden
  // tick does not count: no file is asked for and the flag comes back cleared.
  const bool toFile = IsDlgButtonChecked(h, chx1) && IsWindowVisible(GetDlgItem(h, chx1));
  // The file is asked for last, so the user does not name one and then be told that the pages or
  // copies are wrong.
  if (toFile && !AskOutputFile(h, d)) return;
  // Only the flags that report the user's choices are cleared and set again. The rest must
  // survive, as ReturnDevice still reads PD_RETURNDC and PD_RETURNIC.
  pd.Flags &= ~(PD_SELECTION | PD_PAGENUMS | PD_PRINTTOFILE | PD_COLLATE);
  if (pages) pd.Flags |= PD_PAGENUMS;
  else if (IsDlgButtonChecked(h, rad2)) pd.Flags |= PD_SELECTION;
  if (toFile) pd.Flags |= PD_PRINTTOFILE;
  if (IsDlgButtonChecked(h, chx2)) pd.Flags |= PD_COLLATE;
  // For the other ranges the caller's page numbers stay as they came in.
  if (pages) {
    pd.nFromPage = from;
    pd.nToPage = to;
  }
  pd.nCopies = copies;
  EndDialog(h, IDOK);
}

// Handles the Print dialog's messages: InitPrint fills the controls, OnPrintOk decides whether OK
// may close the dialog, and Setup... runs the second dialog on the same state.
BOOL CALLBACK PrintProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* d = static_cast<PrintDialog*>(DialogStateOf(h));
  if (!d) return FALSE;
  switch (msg) {
    case WM_INITDIALOG:
      InitPrint(h, *d);
      return TRUE;
    case WM_COMMAND:
      switch (static_cast<int>(wParam)) {
        case IDOK: OnPrintOk(h, *d); return TRUE;
        case IDCANCEL: EndDialog(h, IDCANCEL); return TRUE;
        case pshHelp: Help(h, *d); return TRUE;
        case psh1: {
          // The copy puts the printer back unless Setup ends with OK; a Setup dialog that fails
          // with -1 counts as a cancel here, and the Print dialog stays open.
          const PrinterSetup before = d->setup;
          if (RunSetup(h, *d) != IDOK) d->setup = before;
          ShowPrinter(h, *d);
          return TRUE;
        }
        // The control's id comes in wParam and the notification code in the high word of lParam.
        // The focus test tells typing from the text InitPrint sets, which must not switch the
        // range to Pages.
        case edt1:
        case edt2:
          // Typing a page number chooses the page range.
          if (static_cast<int>(HIWORD(lParam)) == EN_CHANGE && GetFocus() == GetDlgItem(h, static_cast<int>(wParam)))
            CheckRadioButton(h, rad1, rad3, rad3);
          return TRUE;
        default: return FALSE;
      }
    default:
      return FALSE;
  }
}

res::DialogTemplate PrintTemplate() {
  res::DialogTemplate t = TemplateFrame("Print", 264, 134);
  // The order of the items is the tab order, and a label's mnemonic moves to the control after it,
  // so &From:, &To: and &Copies: must stay directly before their edits. The radio buttons rad1 to
  // rad3 share one group, which the &From: label ends.
  const DWORD tab = WS_TABSTOP, group = WS_GROUP;
  t.items = {
      TemplateItem("STATIC", "Printer:", -1, SS_LEFT, 6, 6, 40, 9),
      TemplateItem("STATIC", "", stc1, SS_LEFT | SS_NOPREFIX, 46, 6, 156, 18),
      TemplateItem("BUTTON", "Print Range", grp1, BS_GROUPBOX, 6, 26, 128, 60),
      TemplateItem("BUTTON", "&All", rad1, BS_AUTORADIOBUTTON | tab | group, 12, 38, 110, 10),
      TemplateItem("BUTTON", "S&election", rad2, BS_AUTORADIOBUTTON, 12, 50, 110, 10),
      TemplateItem("BUTTON", "&Pages", rad3, BS_AUTORADIOBUTTON, 12, 62, 110, 10),
      TemplateItem("STATIC", "&From:", stc2, SS_RIGHT | group, 18, 74, 22, 9),
      TemplateItem("EDIT", "", edt1, ES_AUTOHSCROLL | WS_BORDER | tab, 42, 72, 26, 12),
      TemplateItem("STATIC", "&To:", stc3, SS_RIGHT, 70, 74, 18, 9),
      TemplateItem("EDIT", "", edt2, ES_AUTOHSCROLL | WS_BORDER | tab, 90, 72, 26, 12),
      TemplateItem("STATIC", "Print &Quality:", stc4, SS_LEFT | group, 6, 94, 56, 9),
      TemplateItem("COMBOBOX", "", cmb1, CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | tab, 62, 92, 72, 40),
      TemplateItem("STATIC", "&Copies:", stc5, SS_LEFT | group, 144, 94, 30, 9),
      TemplateItem("EDIT", "", edt3, ES_AUTOHSCROLL | WS_BORDER | tab, 174, 92, 26, 12),
      TemplateItem("BUTTON", "Print to Fi&le", chx1, BS_AUTOCHECKBOX | tab | group, 6, 112, 80, 12),
      TemplateItem("BUTTON", "Collate Cop&ies", chx2, BS_AUTOCHECKBOX | tab | group, 144, 112, 80, 12),
      TemplateItem("BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | tab | group, 208, 6, 50, 14),
      TemplateItem("BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | tab | group, 208, 24, 50, 14),
      TemplateItem("BUTTON", "&Setup...", psh1, BS_PUSHBUTTON | tab | group, 208, 46, 50, 14),
      TemplateItem("BUTTON", "&Help", pshHelp, BS_PUSHBUTTON | tab | group, 208, 64, 50, 14),
  };
  return t;
}

// The last step of each successful path, with or without a dialog: writes the printer into the
// caller's two blocks, then opens the device if asked. The blocks stay written when opening the
// device fails.
bool ReturnDevice(PRINTDLG& pd, const PrinterSetup& setup) {
  if (!WritePrinterBlocks(setup, &pd.hDevMode, &pd.hDevNames)) {
    SetCommonDialogError(CDERR_MEMALLOCFAILURE);
    return false;
  }
  // Cleared first, so that a caller who asked for no DC, or whose DC could not be made, does not
  // find an old handle here.
  pd.hDC = 0;
  if (pd.Flags & (PD_RETURNDC | PD_RETURNIC)) {
    // With both flags set PD_RETURNDC wins; an information context is made only for PD_RETURNIC
    // alone.
    const bool ic = !(pd.Flags & PD_RETURNDC);
    pd.hDC = ic ? CreateIC(setup.driver.c_str(), setup.device.c_str(), setup.output.c_str(), nullptr)
                : CreateDC(setup.driver.c_str(), setup.device.c_str(), setup.output.c_str(), nullptr);
    if (!pd.hDC) {
      SetCommonDialogError(PDERR_CREATEICFAILURE);
      return false;
    }
  }
  return true;
}

}  // namespace
}  // namespace win::user

BOOL PrintDlg(PRINTDLG* pd) {
  using namespace win::user;
  // Clears the previous call's error. A cancelled dialog also returns FALSE, and only the error
  // code 0 tells it from a failure.
  SetCommonDialogError(0);
  // The size is checked before any other field is read or written.
  if (!pd || pd->lStructSize != sizeof(PRINTDLG)) {
    SetCommonDialogError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  // The Setup hook is checked even when the Print dialog is wanted, because its Setup... button
  // can run RunSetup later.
  if (((pd->Flags & PD_ENABLEPRINTHOOK) && !pd->lpfnPrintHook) || ((pd->Flags & PD_ENABLESETUPHOOK) && !pd->lpfnSetupHook)) {
    SetCommonDialogError(CDERR_NOHOOK);
    return FALSE;
  }
  PrintDialog d;
  d.pd = pd;
  d.setup = DefaultPrinter();
  d.copiesInDevMode = pd->Flags & PD_USEDEVMODECOPIES;
  if (pd->Flags & PD_RETURNDEFAULT) {
    // The caller asks for the default printer and must not hand blocks in.
    if (pd->hDevMode || pd->hDevNames) {
      SetCommonDialogError(PDERR_RETDEFFAILURE);
      return FALSE;
    }
    return ReturnDevice(*pd, d.setup);
  }
  // ReadPrinterBlocks compares with the default already in d.setup. It can fail on the second
  // block after taking the output from the first, so the whole setup is loaded again.
  if (!ReadPrinterBlocks(pd->hDevMode, pd->hDevNames, &d.setup)) {
    // Blocks that name another printer fall back to the default one, as after a printer is removed.
    d.setup = DefaultPrinter();
  }
  int result;
  if (pd->Flags & PD_PRINTSETUP) {
    result = RunSetup(pd->hwndOwner, d);
  } else {
    win::res::DialogTemplate t;
    if (pd->Flags & (PD_ENABLEPRINTTEMPLATE | PD_ENABLEPRINTTEMPLATEHANDLE)) {
      const bool byHandle = pd->Flags & PD_ENABLEPRINTTEMPLATEHANDLE;
      if (!CallerTemplate(byHandle ? pd->hPrintTemplate : pd->hInstance, pd->lpPrintTemplateName, byHandle, &t))
        return FALSE;
    } else {
      t = PrintTemplate();
    }
    const bool hooked = pd->Flags & PD_ENABLEPRINTHOOK;
    result = RunCommonDialog(t, pd->hwndOwner, PrintProc, &d, hooked ? pd->lpfnPrintHook : nullptr,
                             reinterpret_cast<LPARAM>(pd));
  }
  // A failure that already set its own code keeps it; the general code only fills the gap.
  if (result == -1) {
    if (!CommDlgExtendedError()) SetCommonDialogError(CDERR_DIALOGFAILURE);
    return FALSE;
  }
  if (result != IDOK) return FALSE;
  // OnPrintOk has done this for the Print dialog; the Print Setup path does not pass through it.
  if (d.copiesInDevMode) pd->nCopies = 1;
  return ReturnDevice(*pd, d.setup);
}
