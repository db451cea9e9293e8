/*
 * Runs PrintDlg for its defaults, the Print and Print Setup dialogs, printing to a file and
 * refused records, then checks the PRINTDLG it leaves behind, the DC it returns and the PDF that
 * DC writes. The tests share a fixture whose pd starts with pages 1 to 5 and one copy. A dialog is
 * modal, so Print sets up a Script first, and its timer runs one step per tick inside the dialog's
 * own loop. Steps store what they see in locals, which are checked once the dialog has closed.
 */
#include <cstdio>
#include <cstring>
#include <fstream>

#include "common_dialog_fixture.h"
#include "win_profile.h"

namespace {
using user_test::Script;

// A field of pdfinfo's report on file ("" when it has none, or pdfinfo cannot read the file).
std::string PdfInfo(const std::string& file, const std::string& field) {
  // The quotes keep a path with spaces in one shell argument, so file itself must hold no single
  // quote. Error output joins the pipe and is dropped by the field filter below.
  const std::string command = "pdfinfo '" + file + "' 2>&1";
  std::string value;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) {
      const std::string line = buf;
      // A match at position 0 only, colon included, so "Pages" does not pick up the "Page size:"
      // line.
      if (line.rfind(field + ":", 0) != 0) continue;
      value = line.substr(field.size() + 1);
      value.erase(0, value.find_first_not_of(' '));
      // Cuts the newline fgets keeps: "Pages:   1\n" ends as "1". For a blank value
      // find_last_not_of gives npos, npos + 1 is 0, and the whole string is erased.
      value.erase(value.find_last_not_of(" \n") + 1);
    }
    pclose(p);
  }
  return value;
}

// Copies out one string of a DEVNAMES block. The member pointer picks which offset to follow, and
// offsets count from the start of the block. The copy is made before the unlock, and h must be a
// valid block.
std::string DevNamesString(HGLOBAL h, WORD DEVNAMES::*offset) {
  const char* p = static_cast<const char*>(GlobalLock(h));
  DEVNAMES dn;
  std::memcpy(&dn, p, sizeof dn);
  std::string s = p + dn.*offset;
  GlobalUnlock(h);
  return s;
}

class PrintDialogs : public user_test::CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = owner;
    pd.nMinPage = 1;
    pd.nMaxPage = 5;
    pd.nFromPage = 1;
    pd.nToPage = 1;
    pd.nCopies = 1;
  }
  // Frees what PrintDlg left in pd, so a test that frees a block itself must also clear its field.
  void TearDown() override {
    if (pd.hDC) DeleteDC(pd.hDC);
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    CommonDialogTest::TearDown();
  }
  // The script is made before PrintDlg blocks, or nothing would drive the dialog. It is destroyed
  // on return, which stops its timer before the next dialog.
  BOOL Print(std::vector<std::function<void()>> steps) {
    Script script(std::move(steps));
    return PrintDlg(&pd);
  }
  PRINTDLG pd{};
};

// One page with a frame and a line of text, through the DC PrintDlg made.
void PrintOnePage(HDC dc) {
  // The null output name leaves the destination to the DC. The document name comes back as the
  // PDF's title.
  DOCINFO di{sizeof di, "Trap report", nullptr};
  // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
  ASSERT_GT(StartDoc(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  Rectangle(dc, 300, 300, 2180, 900);
  TextOut(dc, 400, 400, "Traps of 10.0.0.1", 17);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
}

TEST_F(PrintDialogs, ReturnDefaultGivesThePdfPrinterAndADcThatPrintsIntoItsFile) {
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  ASSERT_TRUE(PrintDlg(&pd)) << CommDlgExtendedError();
  ASSERT_NE(pd.hDC, 0);
  const std::string output = windir.File("PRINT.PDF");
  EXPECT_EQ(DevNamesString(pd.hDevNames, &DEVNAMES::wDeviceOffset), "PDF Printer");
  EXPECT_EQ(DevNamesString(pd.hDevNames, &DEVNAMES::wDriverOffset), "PDF");
  EXPECT_EQ(DevNamesString(pd.hDevNames, &DEVNAMES::wOutputOffset), output);
  const auto* dm = static_cast<const DEVMODE*>(GlobalLock(pd.hDevMode));
  EXPECT_STREQ(dm->dmDeviceName, "PDF Printer");
  EXPECT_EQ(dm->dmSize, sizeof(DEVMODE));
  EXPECT_EQ(dm->dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(dm->dmPrintQuality, 300);
  GlobalUnlock(pd.hDevMode);
  // EndDoc has run by the time this returns, so the file can be read while the DC still exists.
  PrintOnePage(pd.hDC);
  EXPECT_EQ(PdfInfo(output, "Pages"), "1");
  EXPECT_EQ(PdfInfo(output, "Title"), "Trap report");
  // A4 at 300 dpi is 2480 by 3508 pixels; 2480 * 72 / 300 is 595.2 points and 3508 * 72 / 300 is
  // 841.92.
  EXPECT_EQ(PdfInfo(output, "Page size"), "595.2 x 841.92 pts (A4)");

  // Blocks handed in with PD_RETURNDEFAULT are refused: the caller would lose them.
  pd.Flags = PD_RETURNDEFAULT;
  EXPECT_FALSE(PrintDlg(&pd));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_RETDEFFAILURE));
}

TEST_F(PrintDialogs, WinIniNamesThePrinterFile) {
  const std::string out = windir.File("reports.pdf");
  // The device entry is name, driver and port, and here the port is the path of the output file.
  WriteProfileString("windows", "device", ("PDF Printer,PDF," + Windows(out)).c_str());
  pd.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(PrintDlg(&pd));
  EXPECT_EQ(DevNamesString(pd.hDevNames, &DEVNAMES::wOutputOffset), out);  // a Windows path, mapped
  EXPECT_EQ(pd.hDC, 0);
  // GlobalFree returns null on success, which clears the field. The next PD_RETURNDEFAULT needs
  // both fields null, and TearDown would otherwise free the blocks again.
  pd.hDevMode = GlobalFree(pd.hDevMode);
  pd.hDevNames = GlobalFree(pd.hDevNames);
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNIC;  // an information context of the printer
  ASSERT_TRUE(PrintDlg(&pd));
  ASSERT_NE(pd.hDC, 0);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSX), 300);
}

struct HookSeen {
  std::vector<std::pair<std::string, LPARAM>> inits;  // caption and lParam of each WM_INITDIALOG
};
// A hook is a plain function and can't capture, so it reaches the test's record through this
// pointer, which must be set while a hooked dialog runs.
HookSeen* hookSeen = nullptr;

// Returns FALSE for each message, so the hook only watches and the dialog does its own handling.
UINT CALLBACK NoteInit(HWND h, UINT m, WPARAM, LPARAM l) {
  if (m == WM_INITDIALOG) {
    char caption[64];
    GetWindowText(h, caption, sizeof caption);
    hookSeen->inits.emplace_back(caption, l);
  }
  return FALSE;
}

TEST_F(PrintDialogs, PrintWithHooksSetupAndPageRange) {
  HookSeen seen;
  hookSeen = &seen;
  pd.Flags = PD_RETURNDC | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | PD_NOSELECTION | PD_COLLATE;
  pd.lpfnPrintHook = NoteInit;
  pd.lpfnSetupHook = NoteInit;
  std::string rangeBox, setupCaption, printCaption;
  // These start as the opposite of what is expected, so a step that never ran fails the test.
  bool selectionEnabled = true, copiesEnabled = false;
  // No step clicks the page range button, yet PD_PAGENUMS is expected: typing in the range fields
  // has to select it. The refused 9 must leave the dialog open, since the later steps go on typing
  // in it.
  const BOOL ok = Print({
      [&] {
        selectionEnabled = IsWindowEnabled(GetDlgItem(Top(), rad2));
        copiesEnabled = IsWindowEnabled(GetDlgItem(Top(), edt3));
        ClickButton(psh1);
      },
      [&] { setupCaption = Text(Top()); },
      [] { Script::Press(VK_RETURN); },  // OK in Print Setup
      [&] { printCaption = Text(Top()); },
      [] { Retype(edt1, "2"); },
      [] { Retype(edt2, "9"); },
      [] { Script::Press(VK_RETURN); },  // 9 is past the last page
      [&] { rangeBox = BoxText(Top()); },
      [] { Script::Press(VK_RETURN); },
      [] { Retype(edt2, "4"); },
      [] { Retype(edt3, "3"); },
      [] { Script::Press(VK_RETURN); },
  });
  // Cleared before the ASSERTs, which can leave the test early while seen goes out of scope.
  hookSeen = nullptr;
  ASSERT_TRUE(ok) << CommDlgExtendedError();
  ASSERT_EQ(seen.inits.size(), 2u);
  // The hooks must get the address of the caller's own record, not of a copy.
  EXPECT_EQ(seen.inits[0], std::make_pair(std::string("Print"), reinterpret_cast<LPARAM>(&pd)));
  EXPECT_EQ(seen.inits[1], std::make_pair(std::string("Print Setup"), reinterpret_cast<LPARAM>(&pd)));
  EXPECT_FALSE(selectionEnabled);
  EXPECT_TRUE(copiesEnabled);
  EXPECT_EQ(setupCaption, "Print Setup");
  EXPECT_EQ(printCaption, "Print");
  EXPECT_NE(rangeBox.find("between 1 and 5"), std::string::npos) << rangeBox;
  EXPECT_EQ(pd.Flags & (PD_PAGENUMS | PD_SELECTION | PD_COLLATE), static_cast<DWORD>(PD_PAGENUMS | PD_COLLATE));
  EXPECT_EQ(pd.nFromPage, 2u);
  EXPECT_EQ(pd.nToPage, 4u);
  EXPECT_EQ(pd.nCopies, 3u);
  ASSERT_NE(pd.hDC, 0);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSX), 300);
}

TEST_F(PrintDialogs, CopiesAskedOfTheDeviceAreDisabledAndHelpReachesTheOwner) {
  // Registering the same string yields the same message number the dialog sends.
  const UINT help = RegisterWindowMessage(HELPMSGSTRING);
  int helps = 0;
  user_test::OwnerHook() = [&](HWND, UINT m, WPARAM, LPARAM l, bool* handled) -> LRESULT {
    if (m == help && l == reinterpret_cast<LPARAM>(&pd)) {
      ++helps;
      *handled = true;
    }
    return 0;
  };
  // PD_USEDEVMODECOPIES leaves copies to the driver; the disabled field shows that this printer
  // does not offer them.
  pd.Flags = PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_SHOWHELP | PD_HIDEPRINTTOFILE;
  bool copiesEnabled = true, pagesEnabled = true, toFileShown = true;
  const BOOL ok = Print({
      [&] {
        copiesEnabled = IsWindowEnabled(GetDlgItem(Top(), edt3));
        pagesEnabled = IsWindowEnabled(GetDlgItem(Top(), rad3));
        toFileShown = IsWindowVisible(GetDlgItem(Top(), chx1));
        ClickButton(pshHelp);
      },
      [] { ClickButton(IDOK); },  // Enter would press Help, which has the focus now
  });
  ASSERT_TRUE(ok);
  EXPECT_FALSE(copiesEnabled);
  EXPECT_FALSE(pagesEnabled);
  EXPECT_FALSE(toFileShown);
  EXPECT_EQ(helps, 1);
  EXPECT_EQ(pd.nCopies, 1u);
  EXPECT_EQ(pd.Flags & PD_PAGENUMS, 0u);
  EXPECT_EQ(pd.hDC, 0);  // no PD_RETURNDC
}

TEST_F(PrintDialogs, PrintToFileAsksForTheFileTheDcWrites) {
  pd.Flags = PD_RETURNDC | PD_NOPAGENUMS;
  const std::string out = windir.File("chosen.pdf");
  // Ticking chx1 makes OK ask for a file name. The name is typed without an extension and must
  // come back as chosen.pdf.
  const BOOL ok = Print({
      [] { ClickButton(chx1); },
      [] { Script::Press(VK_RETURN); },
      [&] { TypeName(Windows(windir.File("chosen"))); },  // the default extension is pdf
      [] { Script::Press(VK_RETURN); },
  });
  ASSERT_TRUE(ok) << CommDlgExtendedError();
  EXPECT_TRUE(pd.Flags & PD_PRINTTOFILE);
  EXPECT_EQ(DevNamesString(pd.hDevNames, &DEVNAMES::wOutputOffset), out);
  PrintOnePage(pd.hDC);
  EXPECT_EQ(PdfInfo(out, "Pages"), "1");
}

TEST_F(PrintDialogs, PrintSetupKeepsTheCallersBlocks) {
  pd.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(PrintDlg(&pd));
  const HGLOBAL mode = pd.hDevMode, names = pd.hDevNames;
  pd.Flags = PD_PRINTSETUP;
  bool landscapeEnabled = true;
  const BOOL ok = Print({
      [&] { landscapeEnabled = IsWindowEnabled(GetDlgItem(Top(), rad2)); },
      [] { Script::Press(VK_RETURN); },
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(pd.hDevMode, mode);  // filled in place
  EXPECT_EQ(pd.hDevNames, names);
  EXPECT_FALSE(landscapeEnabled);  // GDI's pages are portrait
  // Cancel and failure both return FALSE; an extended error of 0 tells that this was a cancel.
  EXPECT_FALSE(Print({[] { Script::Press(VK_ESCAPE); }}));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

// No Script runs here, so each record has to be refused before a dialog opens. The hook cases set
// a flag but leave the hook null, and the template case names a template without an hInstance.
TEST_F(PrintDialogs, BadRecordsFailWithTheirReason) {
  struct Case {
    const char* what;
    std::function<void(PRINTDLG&)> spoil;
    DWORD error;
  } cases[] = {
      {"size", [](PRINTDLG& p) { p.lStructSize = 10; }, CDERR_STRUCTSIZE},
      {"print hook flag", [](PRINTDLG& p) { p.Flags |= PD_ENABLEPRINTHOOK; }, CDERR_NOHOOK},
      {"setup hook flag", [](PRINTDLG& p) { p.Flags |= PD_ENABLESETUPHOOK; }, CDERR_NOHOOK},
      {"template", [](PRINTDLG& p) { p.Flags |= PD_ENABLEPRINTTEMPLATE; p.lpPrintTemplateName = "P"; }, CDERR_NOHINSTANCE},
  };
  for (const Case& c : cases) {
    // Each case spoils a fresh copy, so one case's damage does not reach the next.
    PRINTDLG p = pd;
    c.spoil(p);
    EXPECT_FALSE(PrintDlg(&p)) << c.what;
    EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
  }
}

}  // namespace
