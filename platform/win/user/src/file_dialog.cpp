// GetOpenFileName and GetSaveFileName: Windows 3.1's Open and Save As dialogs over the folders of the
// drives KERNEL maps. The dialog keeps its own folder; the session's current directory follows the
// choice only when the dialog ends with OK (and not with OFN_NOCHANGEDIR).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "commdlg.h"
#include "common_dialog_support.h"
#include "file_dialog_model.h"
#include "folder_rows.h"
#include "win_paths.h"

namespace win::user {
namespace {

// Lives in RunFileDialog for as long as the modal dialog runs, and the dialog procedure gets it
// back through DialogStateOf. List rows are used as indexes into view and filters, so the lists
// must be refilled whenever view changes.
struct FileDialog {
  OPENFILENAME* ofn = nullptr;
  bool save = false;
  std::vector<FileFilter> filters;  // the custom filter first when there is one
  bool hasCustom = false;
  size_t filterIndex = 0;           // into filters
  std::string pattern = "*.*";
  std::string typedPattern;         // the last pattern typed into the name box
  FolderView view;
  std::string chosen;               // the full path once OK has been accepted
  UINT fileOkMessage = 0;
};

// Text longer than the buffer is cut at 1023 characters; an empty box gives an empty string.
std::string ItemText(HWND h, int id) {
  char text[1024] = "";
  GetDlgItemText(h, id, text, sizeof text);
  return text;
}

std::string Lower(std::string s) {
  AnsiLower(s.data());
  return s;
}

// Rows stand in the order ancestors first, then children, and FolderOfEntry is later given the
// bare row number. The built template's list has no LBS_SORT, so adding keeps that order.
void FillFolderList(HWND h, const FolderView& v) {
  HWND list = GetDlgItem(h, lst2);
  SendMessage(list, WM_SETREDRAW, FALSE, 0);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  // Ancestors by depth, then the open folder's children one step further in.
  auto add = [&](const std::string& name, size_t depth, bool open) {
    const LRESULT i = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // The item data carries the depth and the open state of the row alongside its text.
    SendMessage(list, LB_SETITEMDATA, i, FolderRowData(static_cast<int>(depth), open));
  };
  for (size_t i = 0; i < v.path.size(); ++i) add(i == 0 ? Lower(v.path[0]) : v.path[i], i, true);
  for (const std::string& c : v.children) add(c, v.path.size(), false);
  // Selects the open folder, which is the last ancestor: with 2 path entries and 3 children the
  // rows are 0 to 4 and row 1 is selected.
  SendMessage(list, LB_SETCURSEL, v.path.size() - 1, 0);
  SendMessage(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void FillFileList(HWND h, const FolderView& v) {
  HWND list = GetDlgItem(h, lst1);
  SendMessage(list, WM_SETREDRAW, FALSE, 0);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  // Rows follow v.files exactly, because a click on lst1 looks the name up by its row number.
  for (const std::string& f : v.files) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
  SendMessage(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void FillDrives(HWND h, char current) {
  HWND combo = GetDlgItem(h, cmb2);
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  for (char d = 'A'; d <= 'Z'; ++d) {
    const auto folder = DriveFolder(d);
    if (!folder) continue;
    // The folder's own name stands where a DOS volume label stood.
    std::string row = std::string(1, static_cast<char>(d - 'A' + 'a')) + ":";
    // Shows the last part of the mapped folder: drive C on "/srv/data" reads "c: [data]", and a
    // drive mapped to the root reads just "c:".
    if (*folder != "/") row += " [" + folder->substr(folder->rfind('/') + 1) + "]";
    const LRESULT i = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    // Unmapped letters have no row, so the row number does not tell the drive; the letter is kept
    // as item data for the CBN_SELCHANGE handler.
    SendMessage(combo, CB_SETITEMDATA, i, d);
    if (d == current) SendMessage(combo, CB_SETCURSEL, i, 0);
  }
}

// Reads into a local view first. When that fails, the folder shown, its lists and d.view stay as
// they were and the user can go on from there.
bool OpenFolder(HWND h, FileDialog& d, const std::string& folder, bool quiet = false) {
  FolderView v;
  if (!ReadFolder(folder, d.pattern, &v)) {
    if (!quiet) Warn(h, folder + "\nThis folder cannot be read.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Has to be worked out before v is moved into d.view. An empty folder means the first call,
  // which fills the drive list as well.
  const bool driveChanged = d.view.folder.empty() || d.view.folder[0] != v.folder[0];
  d.view = std::move(v);
  SetDlgItemText(h, stc1, Lower(d.view.folder).c_str());
  FillFolderList(h, d.view);
  FillFileList(h, d.view);
  if (driveChanged) FillDrives(h, d.view.folder[0]);
  return true;
}

// Reads the open folder again with the new pattern and puts the pattern into the name box. The
// folder list is left alone, since the folder itself does not change.
void UsePattern(HWND h, FileDialog& d, const std::string& pattern) {
  d.pattern = pattern.empty() ? "*.*" : pattern;
  ReadFolder(d.view.folder, d.pattern, &d.view);
  FillFileList(h, d.view);
  SetDlgItemText(h, edt1, d.pattern.c_str());
}

std::string Resolve(const FileDialog& d, const std::string& typed) {
  const bool absolute = (typed.size() >= 2 && typed[1] == ':') || typed[0] == '\\' || typed[0] == '/';
  return FullWindowsPath(absolute ? typed : d.view.folder + (d.view.folder.back() == '\\' ? "" : "\\") + typed);
}

bool Ask(HWND h, const std::string& text) { return Warn(h, text, MB_YESNO | MB_ICONQUESTION) == IDYES; }

// Whether the name may be returned, after the checks the flags ask for (each refusal says why).
bool Acceptable(HWND h, const FileDialog& d, const std::string& full) {
  const DWORD flags = d.ofn->Flags;
  const Existence e = Exists(full);
  // At least three characters are kept, so a file in the root still has "C:\" as its folder.
  const std::string folder = full.substr(0, std::max<size_t>(FileNameOffset(full), 3));
  // Saving requires an existing folder whatever the flags say; opening requires it only when a
  // flag asks.
  const bool pathMustExist = (flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) || d.save;
  if (e == Existence::Missing && pathMustExist && !FolderExists(folder)) {
    Warn(h, full + "\nPath does not exist.\nPlease verify that the correct path was given.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (e == Existence::Missing && !d.save && (flags & OFN_FILEMUSTEXIST)) {
    Warn(h, full + "\nFile not found.\nPlease verify that the correct file name was given.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // When a file is being opened, OFN_FILEMUSTEXIST has already refused a missing one above, so
  // this question comes up only without that flag.
  if (e == Existence::Missing && (flags & OFN_CREATEPROMPT) && !Ask(h, full + "\nThis file does not exist.\nCreate the file?"))
    return false;
  if (e == Existence::File && d.save && (flags & OFN_OVERWRITEPROMPT) &&
      !Ask(h, full + " already exists.\nDo you want to replace it?"))
    return false;
  if (e == Existence::File && (flags & OFN_NOREADONLYRETURN) && IsReadOnlyFile(full)) {
    Warn(h, full + "\nThis file is read-only.\nUse a different file name.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The creation test comes last, after the user has agreed to any prompt about creating the file.
  if (e == Existence::Missing && d.save && !(flags & OFN_NOTESTFILECREATE) && !CanCreateFile(full)) {
    Warn(h, full + "\nThe file cannot be created.\nCheck that the folder can be written to.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

// Cuts the text to fit and still writes the terminating zero, so size 5 takes 4 characters. A null
// or empty destination is skipped.
void CopyBounded(LPSTR dst, DWORD size, const std::string& s) {
  if (!dst || size == 0) return;
  const size_t n = std::min<size_t>(s.size(), size - 1);
  std::memcpy(dst, s.data(), n);
  dst[n] = 0;
}

void WriteCustomFilter(const FileDialog& d) {
  OPENFILENAME& o = *d.ofn;
  if (!o.lpstrCustomFilter || d.typedPattern.empty()) return;
  const std::string description = d.hasCustom ? d.filters[0].description : "";
  // The layout is the description, a zero, the pattern and two zeros. "Mine" with "*.txt" needs 4
  // + 1 + 5 + 2 = 12 bytes, and the final zero goes to index 11.
  const size_t need = description.size() + 1 + d.typedPattern.size() + 2;
  // A filter that does not fit is left out whole, and the caller's buffer keeps its old contents.
  if (o.nMaxCustFilter < need) return;
  std::memcpy(o.lpstrCustomFilter, description.c_str(), description.size() + 1);
  std::memcpy(o.lpstrCustomFilter + description.size() + 1, d.typedPattern.c_str(), d.typedPattern.size() + 1);
  o.lpstrCustomFilter[need - 1] = 0;
}

// Fills the caller's record with the chosen path; false (the dialog ends all the same) when the
// caller's buffer is too small, whose first two bytes then hold the size it needs.
bool WriteResult(HWND h, FileDialog& d, const std::string& full) {
  OPENFILENAME& o = *d.ofn;
  const size_t need = full.size() + 1;
  if (o.nMaxFile < need) {
    if (o.nMaxFile >= 2) {
      // The low byte goes first: a needed size of 300 is stored as 0x2C, 0x01. The size includes
      // the terminating zero.
      o.lpstrFile[0] = static_cast<char>(need & 0xFF);
      o.lpstrFile[1] = static_cast<char>((need >> 8) & 0xFF);
    }
    SetCommonDialogError(FNERR_BUFFERTOOSMALL);
    return false;
  }
  std::memcpy(o.lpstrFile, full.c_str(), need);
  o.nFileOffset = static_cast<UINT>(FileNameOffset(full));
  o.nFileExtension = static_cast<UINT>(ExtensionOffset(full));
  CopyBounded(o.lpstrFileTitle, o.nMaxFileTitle, full.substr(o.nFileOffset));
  // Both flags are results here, and OFN_READONLY also came in as the box's initial state, so old
  // values are cleared before the new ones are set.
  o.Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
  if (!(o.Flags & OFN_HIDEREADONLY) && IsDlgButtonChecked(h, chx1)) o.Flags |= OFN_READONLY;
  // The comparison ignores case, so "TXT" and "txt" count as the same extension.
  if (o.lpstrDefExt && lstrcmpi(full.c_str() + o.nFileExtension, o.lpstrDefExt) != 0) o.Flags |= OFN_EXTENSIONDIFFERENT;
  // The caller's pairs are numbered from 1 and the custom filter is 0. With a custom filter at the
  // front, the position in filters is already that number; without one, it is one too low.
  if (!d.filters.empty()) o.nFilterIndex = static_cast<DWORD>(d.hasCustom ? d.filterIndex : d.filterIndex + 1);
  WriteCustomFilter(d);
  return true;
}

void Finish(HWND h, FileDialog& d, const std::string& full) {
  // The record is filled before the hook is asked, so the hook finds the complete path in it. The
  // result -2 differs from both IDOK and the -1 of a dialog that failed to run.
  if (!WriteResult(h, d, full)) {
    EndDialog(h, -2);
    return;
  }
  // The hook may still refuse the name (FILEOKSTRING, a nonzero answer keeps the dialog).
  if ((d.ofn->Flags & OFN_ENABLEHOOK) && d.ofn->lpfnHook && d.fileOkMessage &&
      d.ofn->lpfnHook(h, d.fileOkMessage, 0, reinterpret_cast<LPARAM>(d.ofn)) != 0)
    return;
  // Set only once the hook has agreed; RunFileDialog takes the new current directory from it.
  d.chosen = full;
  EndDialog(h, IDOK);
}

void OnOk(HWND h, FileDialog& d) {
  HWND folders = GetDlgItem(h, lst2);
  // With the focus in the folder list, OK or Enter opens the selected folder and leaves the name
  // box unread.
  if (GetFocus() == folders) {
    const LRESULT i = SendMessage(folders, LB_GETCURSEL, 0, 0);
    if (i >= 0) OpenFolder(h, d, FolderOfEntry(d.view, static_cast<size_t>(i)));
    return;
  }
  std::string typed = ItemText(h, edt1);
  // For a box of blanks only, find_first_not_of gives npos and everything is erased; the next line
  // then computes npos + 1 = 0 and erases nothing more.
  typed.erase(0, typed.find_first_not_of(' '));
  typed.erase(typed.find_last_not_of(' ') + 1);
  if (typed.empty()) return;
  const size_t nameAt = FileNameOffset(typed);
  if (HasWildcards(typed)) {
    // A pattern: the files shown follow it (in its folder, when it names one).
    if (nameAt > 0) {
      const std::string folder = Resolve(d, typed.substr(0, nameAt));
      if (folder.empty() || !FolderExists(folder)) {
        Warn(h, typed + "\nPath does not exist.", MB_OK | MB_ICONEXCLAMATION);
        return;
      }
      // The folder must be opened before UsePattern, which rereads whatever folder d.view holds by
      // then.
      OpenFolder(h, d, folder);
    }
    // Remembered apart from d.pattern, which a choice in the type list also changes: only typed
    // patterns are written back as the custom filter.
    d.typedPattern = typed.substr(nameAt);
    UsePattern(h, d, d.typedPattern);
    return;
  }
  std::string full = Resolve(d, typed);
  if (full.empty()) {
    Warn(h, typed + "\nThis is not a valid path.", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Folders are recognised before the name is checked, so typing one moves the dialog there
  // instead of ending it. The name box then shows the pattern again.
  if (Exists(full) == Existence::Folder) {
    if (OpenFolder(h, d, full)) SetDlgItemText(h, edt1, d.pattern.c_str());
    return;
  }
  // Only the last part of what was typed is checked as a file name; the folder part is tested in
  // Acceptable.
  if (!(d.ofn->Flags & OFN_NOVALIDATE) && !IsValidFileName(typed.substr(nameAt))) {
    Warn(h, typed + "\nThis file name is not valid.", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  full = WithDefaultExtension(full, d.ofn->lpstrDefExt ? d.ofn->lpstrDefExt : "");
  if (Exists(full) == Existence::Folder) {  // "data" with the default extension named a folder
    if (OpenFolder(h, d, full)) SetDlgItemText(h, edt1, d.pattern.c_str());
    return;
  }
  if (!Acceptable(h, d, full)) {
    // After a refusal the whole name is selected, so the next key typed replaces it; an end of
    // 0xFFFF means the end of the text.
    SetFocus(GetDlgItem(h, edt1));
    SendDlgItemMessage(h, edt1, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    return;
  }
  Finish(h, d, full);
}

// False when no folder at all can be read (the root of C: included).
bool InitDialog(HWND h, FileDialog& d) {
  OPENFILENAME& o = *d.ofn;
  if (o.lpstrTitle) SetWindowText(h, o.lpstrTitle);
  ShowWindow(GetDlgItem(h, pshHelp), (o.Flags & OFN_SHOWHELP) ? SW_SHOWNA : SW_HIDE);
  ShowWindow(GetDlgItem(h, chx1), (o.Flags & OFN_HIDEREADONLY) ? SW_HIDE : SW_SHOWNA);
  CheckDlgButton(h, chx1, (o.Flags & OFN_READONLY) ? 1 : 0);
  // The limit holds for typing and pasting. The names the dialog itself puts into the box are set
  // as whole text, to which the edit's limit does not apply.
  SendDlgItemMessage(h, edt1, EM_LIMITTEXT, 259, 0);
  HWND types = GetDlgItem(h, cmb1);
  for (const FileFilter& f : d.filters)
    SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
  if (!d.filters.empty()) {
    SendMessage(types, CB_SETCURSEL, d.filterIndex, 0);
    // Only the starting pattern: a wildcard in the initial name replaces it further down.
    d.pattern = d.filters[d.filterIndex].patterns;
  }
  // The initial name: a folder part opens that folder, a pattern becomes the filter.
  const std::string initial(o.lpstrFile, strnlen(o.lpstrFile, o.nMaxFile));
  // The starting folder is tried in this order: the one in the initial name, lpstrInitialDir, the
  // current directory, and at last the root of C:.
  std::string folder = o.lpstrInitialDir && *o.lpstrInitialDir ? FullWindowsPath(o.lpstrInitialDir) : "";
  std::string name = initial;
  if (const size_t at = FileNameOffset(initial); at > 0) {
    const std::string part = FullWindowsPath(initial.substr(0, at));
    if (!part.empty() && FolderExists(part)) folder = part;
    name = initial.substr(at);
  }
  if (HasWildcards(name)) {
    d.pattern = name;
    name.clear();
  }
  if (folder.empty() || !FolderExists(folder)) {
    char cwd[300] = "";
    folder = _getcwd(cwd, sizeof cwd) ? cwd : "C:\\";
  }
  if (!OpenFolder(h, d, folder, true) && !OpenFolder(h, d, "C:\\", true)) return false;
  SetDlgItemText(h, edt1, name.empty() ? d.pattern.c_str() : name.c_str());
  return true;
}

BOOL CALLBACK FileDialogProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* d = static_cast<FileDialog*>(DialogStateOf(h));
  // Messages that arrive before the state is attached are left to the default handling.
  if (!d) return FALSE;
  switch (msg) {
    case WM_MEASUREITEM:
      // Only the folder list is measured and drawn here; other controls' requests go back as not
      // handled.
      if (reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID != lst2) return FALSE;
      MeasureFolderRow(h, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      // A dialog procedure's own return value says only that the message was handled; the answer
      // for the sender goes through DWL_MSGRESULT.
      SetWindowLong(h, DWL_MSGRESULT, TRUE);
      return TRUE;
    case WM_DRAWITEM:
      if (reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlID != lst2) return FALSE;
      DrawFolderRow(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      SetWindowLong(h, DWL_MSGRESULT, TRUE);
      return TRUE;
    case WM_INITDIALOG:
      if (!InitDialog(h, *d)) {
        SetCommonDialogError(CDERR_INITIALIZATION);
        EndDialog(h, -2);
      }
      return TRUE;
    case WM_COMMAND: {
      const int code = static_cast<SHORT>(HIWORD(lParam));
      switch (static_cast<int>(wParam)) {
        case IDOK: OnOk(h, *d); return TRUE;
        case IDCANCEL: EndDialog(h, IDCANCEL); return TRUE;
        case pshHelp: SendHelpMessage(d->ofn->hwndOwner, h, reinterpret_cast<LPARAM>(d->ofn)); return TRUE;
        case lst1:
          // A double click also copies the name into the box first, because OnOk reads its choice
          // from there and not from the list.
          if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
            const LRESULT i = SendDlgItemMessage(h, lst1, LB_GETCURSEL, 0, 0);
            if (i >= 0 && static_cast<size_t>(i) < d->view.files.size())
              SetDlgItemText(h, edt1, d->view.files[static_cast<size_t>(i)].c_str());
            if (code == LBN_DBLCLK) OnOk(h, *d);
          }
          return TRUE;
        case lst2:
          if (code == LBN_DBLCLK) {
            const LRESULT i = SendDlgItemMessage(h, lst2, LB_GETCURSEL, 0, 0);
            if (i >= 0) OpenFolder(h, *d, FolderOfEntry(d->view, static_cast<size_t>(i)));
          }
          return TRUE;
        case cmb1:
          if (code == CBN_SELCHANGE) {
            const LRESULT i = SendDlgItemMessage(h, cmb1, CB_GETCURSEL, 0, 0);
            if (i >= 0 && static_cast<size_t>(i) < d->filters.size()) {
              // The index is kept for WriteResult, which reports the chosen filter to the caller.
              d->filterIndex = static_cast<size_t>(i);
              UsePattern(h, *d, d->filters[d->filterIndex].patterns);
            }
          }
          return TRUE;
        case cmb2:
          if (code == CBN_SELCHANGE) {
            const LRESULT i = SendDlgItemMessage(h, cmb2, CB_GETCURSEL, 0, 0);
            const char drive = static_cast<char>(SendDlgItemMessage(h, cmb2, CB_GETITEMDATA, i, 0));
            char cwd[300];
            // _getdcwd counts drives from 1, so 'C' gives 3, and the drive opens at its own
            // current directory. When that folder cannot be read, the list is filled again to
            // select the drive still shown.
            if (i >= 0 && _getdcwd(drive - 'A' + 1, cwd, sizeof cwd) && !OpenFolder(h, *d, cwd))
              FillDrives(h, d->view.folder[0]);
          }
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

// The ids must match those FileDialogProc and the fill functions use. The order of the items is
// the tab order, and a label's underlined letter leads to the control that follows it, so a label
// has to stay ahead of its control.
res::DialogTemplate BuiltTemplate(bool save) {
  res::DialogTemplate t = TemplateFrame(save ? "Save As" : "Open", 264, 134);
  const DWORD tab = WS_TABSTOP, group = WS_GROUP;
  t.items = {
      TemplateItem("STATIC", "File &Name:", stc3, SS_LEFT, 6, 6, 76, 9),
      TemplateItem("EDIT", "", edt1, ES_AUTOHSCROLL | WS_BORDER | tab | group, 6, 16, 90, 12),
      TemplateItem("LISTBOX", "", lst1, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT | tab, 6, 32, 90, 68),
      TemplateItem("STATIC", "&Directories:", -1, SS_LEFT | group, 110, 6, 92, 9),
      TemplateItem("STATIC", "", stc1, SS_LEFT | SS_NOPREFIX, 110, 18, 92, 9),
      TemplateItem("LISTBOX", "", lst2,
                   LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT | tab,
                   110, 32, 92, 68),
      TemplateItem("STATIC", save ? "Save File as &Type:" : "List Files of &Type:", stc2, SS_LEFT | group, 6, 104, 90, 9),
      TemplateItem("COMBOBOX", "", cmb1, CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | tab, 6, 114, 90, 60),
      TemplateItem("STATIC", "Dri&ves:", stc4, SS_LEFT | group, 110, 104, 92, 9),
      TemplateItem("COMBOBOX", "", cmb2, CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | tab, 110, 114, 92, 68),
      TemplateItem("BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | tab | group, 208, 6, 50, 14),
      TemplateItem("BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | tab | group, 208, 24, 50, 14),
      TemplateItem("BUTTON", "&Help", pshHelp, BS_PUSHBUTTON | tab | group, 208, 46, 50, 14),
      TemplateItem("BUTTON", "&Read Only", chx1, BS_AUTOCHECKBOX | tab | group, 208, 68, 50, 12),
  };
  return t;
}

BOOL RunFileDialog(OPENFILENAME* ofn, bool save) {
  // The error is cleared first, so after a FALSE return a caller can tell Cancel, which leaves it
  // 0, from a failure.
  SetCommonDialogError(0);
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) {
    SetCommonDialogError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    SetCommonDialogError(CDERR_INITIALIZATION);
    return FALSE;
  }
  const bool hooked = ofn->Flags & OFN_ENABLEHOOK;
  if (hooked && !ofn->lpfnHook) {
    SetCommonDialogError(CDERR_NOHOOK);
    return FALSE;
  }
  res::DialogTemplate t;
  if (ofn->Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)) {
    if (!CallerTemplate(ofn->hInstance, ofn->lpTemplateName, ofn->Flags & OFN_ENABLETEMPLATEHANDLE, &t)) return FALSE;
  } else {
    t = BuiltTemplate(save);
  }
  FileDialog d;
  d.ofn = ofn;
  d.save = save;
  d.fileOkMessage = RegisterWindowMessage(FILEOKSTRING);
  if (ofn->lpstrCustomFilter && ofn->nMaxCustFilter >= 2) {
    // The user's own filter: a description and a pattern inside the caller's buffer.
    const char* p = ofn->lpstrCustomFilter;
    const size_t n = strnlen(p, ofn->nMaxCustFilter);
    // Both strings must end inside the caller's buffer, or the custom filter is ignored. For
    // "Mine" and "*.txt" in 40 bytes, n is 4 and m is 5, and the pattern's zero stands at index
    // 10.
    if (n + 1 < ofn->nMaxCustFilter) {
      const size_t m = strnlen(p + n + 1, ofn->nMaxCustFilter - n - 1);
      if (m > 0 && n + 1 + m < ofn->nMaxCustFilter) {
        d.filters.push_back({std::string(p, n), std::string(p + n + 1, m)});
        d.hasCustom = true;
      }
    }
  }
  for (FileFilter& f : ParseFilterPairs(ofn->lpstrFilter)) d.filters.push_back(std::move(f));
  const size_t pairs = d.filters.size() - (d.hasCustom ? 1 : 0);
  // Turns the caller's number into a position in filters. With a custom filter and 3 pairs, 2
  // gives 1 + 2 - 1 = 2, the second pair, and 9 is reduced to 3. Without a custom filter, 0 counts
  // as 1, the first pair.
  if (ofn->nFilterIndex == 0 && d.hasCustom) d.filterIndex = 0;
  else if (pairs > 0) d.filterIndex = (d.hasCustom ? 1 : 0) + std::clamp<size_t>(ofn->nFilterIndex, 1, pairs) - 1;

  // Returns only when the dialog has ended, so the local d can serve as its state.
  const int result = RunCommonDialog(t, ofn->hwndOwner, FileDialogProc, &d, hooked ? ofn->lpfnHook : nullptr,
                                     reinterpret_cast<LPARAM>(ofn));
  if (result == -1) {
    SetCommonDialogError(CDERR_DIALOGFAILURE);
    return FALSE;
  }
  if (result != IDOK) return FALSE;  // Cancel, or a buffer too small (the error says which)
  if (!(ofn->Flags & OFN_NOCHANGEDIR)) {
    const std::string folder = d.chosen.substr(0, std::max<size_t>(FileNameOffset(d.chosen), 3));
    // The drive number also counts from 1, so 'C' gives 3. The drive is selected first and the
    // folder is set after it.
    _chdrive(folder[0] - 'A' + 1);
    _chdir(folder.c_str());
  }
  return TRUE;
}

}  // namespace
}  // namespace win::user

BOOL GetOpenFileName(OPENFILENAME* ofn) { return win::user::RunFileDialog(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return win::user::RunFileDialog(ofn, true); }

// Gives 0 when the title was copied, -1 for a missing or invalid name, and otherwise the size
// needed with its zero: "C:\WORK\A.TXT" with a size of 4 gives 6 and writes nothing. At most 260
// characters of the path are read.
short GetFileTitle(LPCSTR path, LPSTR title, WORD size) {
  if (!path) return -1;
  const std::string p(path, strnlen(path, 260));
  const size_t at = win::user::FileNameOffset(p);
  const std::string name = p.substr(at);
  if (name.empty() || !win::user::IsValidFileName(name)) return -1;
  if (!title || size < name.size() + 1) return static_cast<short>(name.size() + 1);
  std::memcpy(title, name.c_str(), name.size() + 1);
  return 0;
}
