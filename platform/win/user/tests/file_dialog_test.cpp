/*
 * Runs the Open and Save As dialogs against a temporary folder tree and checks the lists, prompts,
 * returned names, flags and error codes. Open and Save queue scripted steps and then block in
 * GetOpenFileName or GetSaveFileName, whose modal loop performs them. Steps act on Top(), which is
 * the dialog or a message box above it, so their order has to follow the windows as they open and
 * close. All tests share one OPENFILENAME that SetUp fills and a test adjusts before the call.
 * Dialogs may change the process's current directory, so TearDown puts it back.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "common_dialog_fixture.h"

// Used by the custom template test alone; the other tests run the dialogs without attaching a
// module.
extern "C" const unsigned char tolvex_module_resources[];
extern "C" const size_t tolvex_module_resources_size;

namespace {
using user_test::Script;

// Pairs of description and patterns, counted from 1 by nFilterIndex: 1 is text, 2 logs, 3 all
// files. The literal's implicit terminator adds the empty string that ends the list.
constexpr char kFilter[] = "Text Files (*.txt)\0*.txt\0Logs\0*.log;*.trc\0All Files (*.*)\0*.*\0";

class FileDialogs : public user_test::CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    // The names mix upper and lower case, extensions and leading dots, so one tree serves the
    // tests of matching, sorting and hidden entries.
    tree.Write("a.txt", "a");
    tree.Write("Notes.TXT", "n");
    tree.Write("b.log", "b");
    tree.Write("run.trc", "r");
    tree.Write("readme", "r");
    tree.Write(".hidden.txt", "h");
    mkdir(tree.File("sub").c_str(), 0755);
    mkdir(tree.File(".cache").c_str(), 0755);
    tree.Write("sub/c.txt", "c");
    // The same folder in DOS form, as the dialogs take and return it; tree itself keeps the host
    // path.
    folder = Windows(tree.Path());
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    // Points into folder's own buffer, so folder must not be changed while ofn is in use.
    ofn.lpstrInitialDir = folder.c_str();
    ofn.Flags = OFN_HIDEREADONLY;
    char cwd[300];
    // Taken before a dialog runs, because a dialog that ends with OK can move the current
    // directory.
    startDir = _getcwd(cwd, sizeof cwd);
  }
  void TearDown() override {
    // _chdrive counts drives from 1, so 'C' gives 3. _chdir does not switch drives, hence both
    // calls. They run before the tree is destroyed with the fixture, so the process no longer
    // stands inside it.
    _chdrive(startDir[0] - 'A' + 1);
    _chdir(startDir.c_str());
    CommonDialogTest::TearDown();
  }
  // The script must exist before the call, which returns only when the dialog has closed.
  BOOL Open(std::vector<std::function<void()>> steps) {
    Script script(std::move(steps));
    return GetOpenFileName(&ofn);
  }
  BOOL Save(std::vector<std::function<void()>> steps) {
    Script script(std::move(steps));
    return GetSaveFileName(&ofn);
  }
  std::string In(const std::string& name) const { return folder + "\\" + name; }

  TempDir tree;
  std::string folder, startDir;
  OPENFILENAME ofn{};
  // Empty at the start, so the dialog opens without a proposed name; afterwards it holds the full
  // path chosen.
  char file[260] = "";
  char title[64] = "";
};

TEST_F(FileDialogs, FilterSwitchingAndChoosingAFileFromTheList) {
  std::vector<std::vector<std::string>> files;
  std::vector<std::string> folders, types;
  // Starts at filter 1; Down, Down and Up lead through 2 and 3 back to 2. The focus is put on the
  // type box first, so that the arrows change the filter.
  const BOOL ok = Open({
      [&] {
        files.push_back(Rows(lst1));
        folders = Rows(lst2);
        types.push_back(ItemText(stc1));
        SetFocus(GetDlgItem(Top(), cmb1));
      },
      [] { Script::Press(VK_DOWN); },  // the next type: Logs
      [&] { files.push_back(Rows(lst1)); types.push_back(ItemText(edt1)); },
      [] { Script::Press(VK_DOWN); },  // All Files
      [&] { files.push_back(Rows(lst1)); },
      [] { Script::Press(VK_UP); },
      [] { ClickRow(lst1, 1); },  // run.trc
      [&] { types.push_back(ItemText(edt1)); },
      [] { Script::Press(VK_RETURN); },
  });
  ASSERT_TRUE(ok) << CommDlgExtendedError();
  EXPECT_EQ(files[0], (std::vector<std::string>{"a.txt", "Notes.TXT"}));  // patterns match without case
  EXPECT_EQ(files[1], (std::vector<std::string>{"b.log", "run.trc"}));    // both patterns of the pair
  // Sorted without case, so b.log comes before Notes.TXT; .hidden.txt is absent even with all
  // files shown.
  EXPECT_EQ(files[2], (std::vector<std::string>{"a.txt", "b.log", "Notes.TXT", "readme", "run.trc"}));
  ASSERT_GE(folders.size(), 3u);
  // The list runs from the drive's root down to the open folder, followed by its subfolders. With
  // sub as the one visible subfolder, the open folder is second from the end.
  EXPECT_EQ(folders.front(), "c:\\");
  EXPECT_EQ(folders.back(), "sub");  // no hidden folders
  const std::string top = tree.Path().substr(tree.Path().rfind('/') + 1);
  EXPECT_EQ(folders[folders.size() - 2], top);
  // The folder is displayed in small letters, while the path returned in file keeps its case.
  EXPECT_EQ(types[0], [&] { std::string f = folder; AnsiLower(f.data()); return f; }());
  EXPECT_EQ(types[1], "*.log;*.trc");  // the pattern goes into the name box
  EXPECT_EQ(types[2], "run.trc");
  EXPECT_EQ(std::string(file), In("run.trc"));
  // The offsets index the returned path, so adding them to file yields the name and the extension.
  EXPECT_EQ(std::string(file + ofn.nFileOffset), "run.trc");
  EXPECT_EQ(std::string(file + ofn.nFileExtension), "trc");
  EXPECT_EQ(std::string(title), "run.trc");
  EXPECT_EQ(ofn.nFilterIndex, 2u);
  char cwd[300];
  EXPECT_EQ(std::string(_getcwd(cwd, sizeof cwd)), folder);  // the current directory follows the choice
}

TEST_F(FileDialogs, FoldersOpenWithADoubleClickAndNoChangeDirKeepsTheCurrentDirectory) {
  ofn.Flags |= OFN_NOCHANGEDIR;
  std::vector<std::string> inSub;
  // sub is the last row of the folder list, so double-clicking row size - 1 opens it; c.txt is
  // then row 0 of the file list.
  const BOOL ok = Open({
      [&] { ClickRow(lst2, static_cast<int>(Rows(lst2).size()) - 1, true); },
      [&] { inSub = Rows(lst1); },
      [] { ClickRow(lst1, 0, true); },  // a double click on a file is OK
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(inSub, std::vector<std::string>{"c.txt"});
  EXPECT_EQ(std::string(file), In("sub\\c.txt"));
  char cwd[300];
  // The choice came from sub, yet with OFN_NOCHANGEDIR the process is back where SetUp found it.
  EXPECT_EQ(std::string(_getcwd(cwd, sizeof cwd)), startDir);
}

TEST_F(FileDialogs, TypedNamesWithAndWithoutExtensions) {
  // want is the full path expected back. The default extension is added as written, so "TXT" stays
  // in capitals, and it is not added to a name that has an extension or ends in a dot.
  struct Case {
    const char* typed;
    const char* defExt;
    std::string want;
    bool differs;  // OFN_EXTENSIONDIFFERENT
  } cases[] = {
      {"report", "txt", In("report.txt"), false},
      {"report.log", "txt", In("report.log"), true},
      {"report.", "txt", In("report"), true},  // a final dot: no extension
      {"report", nullptr, In("report"), false},
      {"sub\\new", "TXT", In("sub\\new.TXT"), false},
      {"..\\x.txt", "txt", Windows(tree.Path().substr(0, tree.Path().rfind('/'))) + "\\x.txt", false},
  };
  for (const Case& c : cases) {
    ofn.lpstrDefExt = c.defExt;
    // file still holds the previous case's result, which would otherwise be the next dialog's
    // initial name.
    file[0] = 0;
    const BOOL ok = Save({[&] { TypeName(c.typed); }, [] { Script::Press(VK_RETURN); }});
    ASSERT_TRUE(ok) << c.typed;
    EXPECT_EQ(std::string(file), c.want) << c.typed;
    EXPECT_EQ(std::string(title), c.want.substr(c.want.rfind('\\') + 1)) << c.typed;
    // ofn is reused, so the call must also clear the flag: "report." sets it and the next case
    // expects it gone. Without a default extension there is nothing to differ from.
    EXPECT_EQ((ofn.Flags & OFN_EXTENSIONDIFFERENT) != 0, c.differs && c.defExt) << c.typed;
    // Save As tries to create the file to see whether it can; access returning -1 shows that the
    // trial file was removed.
    EXPECT_EQ(access(win::MapPath(c.want).c_str(), F_OK), -1) << "the test file was left: " << c.typed;
  }
}

TEST_F(FileDialogs, KeysTypeTheNameAndEnterTakesIt) {
  ofn.lpstrDefExt = "log";
  // With TRUE, WM_NEXTDLGCTL takes a control's handle and gives it the focus, so the key presses
  // land in the name box.
  const BOOL ok = Save({
      [] { SendMessage(Top(), WM_NEXTDLGCTL, GetDlgItem(Top(), edt1), TRUE); },
      [] { for (int vk : {'T', 'R', 'A', 'P', 'S'}) Script::Press(vk); },
      [] { Script::Press(VK_RETURN); },
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(std::string(file), In("traps.log"));  // keys without Shift are small letters
}

TEST_F(FileDialogs, TypingAFolderOpensItAndAPatternFiltersTheList) {
  std::vector<std::string> afterFolder, afterPattern;
  // "..\*.log" does two things: it goes back up from sub and lists only logs. run.trc is missing
  // from the result, as the typed pattern replaces the filter.
  const BOOL ok = Open({
      [] { TypeName("sub"); },
      [] { Script::Press(VK_RETURN); },
      [&] { afterFolder = Rows(lst1); },
      [] { TypeName("..\\*.log"); },
      [] { Script::Press(VK_RETURN); },
      [&] { afterPattern = Rows(lst1); },
      [] { TypeName("B.LOG"); },  // names match without case on disk
      [] { Script::Press(VK_RETURN); },
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(afterFolder, std::vector<std::string>{"c.txt"});
  EXPECT_EQ(afterPattern, std::vector<std::string>{"b.log"});
  // The name comes back as typed, not as the file is spelled on disk.
  EXPECT_EQ(std::string(file), In("B.LOG"));
}

TEST_F(FileDialogs, FileMustExistPromptsAndKeepsTheDialog) {
  ofn.Flags |= OFN_FILEMUSTEXIST;
  HWND dialog = 0, box = 0;
  std::string boxText;
  // While the box is up, Top() is the box; after Enter it must be the dialog again, still open for
  // another name.
  const BOOL ok = Open({
      [&] { dialog = Top(); TypeName("missing.txt"); },
      [] { Script::Press(VK_RETURN); },
      [&] { box = Top(); boxText = BoxText(box); },
      [] { Script::Press(VK_RETURN); },  // OK on the box
      [&] { EXPECT_EQ(Top(), dialog); TypeName("a.txt"); },
      [] { Script::Press(VK_RETURN); },
  });
  ASSERT_TRUE(ok);
  EXPECT_NE(box, dialog);
  EXPECT_NE(boxText.find("File not found."), std::string::npos) << boxText;
  EXPECT_NE(boxText.find("missing.txt"), std::string::npos) << boxText;
  EXPECT_EQ(std::string(file), In("a.txt"));
}

TEST_F(FileDialogs, PathMustExistAndCreatePrompt) {
  ofn.Flags |= OFN_PATHMUSTEXIST | OFN_CREATEPROMPT;
  std::vector<std::string> boxes;
  // The first name fails on its folder, the second on the missing file. After No the name is still
  // in the box, so Enter asks again and Yes accepts it.
  const BOOL ok = Open({
      [] { TypeName("nowhere\\x.txt"); },
      [] { Script::Press(VK_RETURN); },
      [&] { boxes.push_back(BoxText(Top())); },
      [] { Script::Press(VK_RETURN); },
      [] { TypeName("new.txt"); },
      [] { Script::Press(VK_RETURN); },
      [&] { boxes.push_back(BoxText(Top())); },
      [] { Script::Press('N'); },  // not created: the dialog stays
      [] { Script::Press(VK_RETURN); },
      [] { Script::Press('Y'); },
  });
  ASSERT_TRUE(ok);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("Path does not exist."), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[1].find("Create the file?"), std::string::npos) << boxes[1];
  EXPECT_EQ(std::string(file), In("new.txt"));
}

TEST_F(FileDialogs, OverwritePromptAsksBeforeReplacing) {
  ofn.Flags |= OFN_OVERWRITEPROMPT;
  int boxes = 0;
  std::string boxText;
  const BOOL ok = Save({
      [] { TypeName("a.txt"); },
      [] { Script::Press(VK_RETURN); },
      [&] { ++boxes; boxText = BoxText(Top()); },
      [] { Script::Press('N'); },
      [] { Script::Press(VK_RETURN); },
      [&] { ++boxes; },
      [] { Script::Press('Y'); },
  });
  ASSERT_TRUE(ok);
  // No returned to the dialog, so the second Enter had to ask once more.
  EXPECT_EQ(boxes, 2);
  EXPECT_NE(boxText.find("already exists"), std::string::npos) << boxText;
  EXPECT_EQ(std::string(file), In("a.txt"));
  EXPECT_EQ(tree.Read("a.txt"), "a");  // the dialog only names the file
}

TEST_F(FileDialogs, NoReadOnlyReturnRefusesReadOnlyFiles) {
  tree.Write("locked.txt", "l");
  // Takes away all write permission, which the dialog must report as read-only.
  chmod(tree.File("locked.txt").c_str(), 0444);
  ofn.Flags |= OFN_NOREADONLYRETURN;
  std::string boxText;
  const BOOL ok = Save({
      [] { TypeName("locked.txt"); },
      [] { Script::Press(VK_RETURN); },
      [&] { boxText = BoxText(Top()); },
      [] { Script::Press(VK_RETURN); },
      [] { TypeName("free.txt"); },
      [] { Script::Press(VK_RETURN); },
  });
  ASSERT_TRUE(ok);
  EXPECT_NE(boxText.find("read-only"), std::string::npos) << boxText;
  EXPECT_EQ(std::string(file), In("free.txt"));
}

TEST_F(FileDialogs, SaveAsTestsThatTheFileCanBeCreated) {
  // A name longer than Linux allows cannot be created, whoever runs the test.
  const std::string tooLong(256, 'x');
  std::string boxText;
  const BOOL ok = Save({
      [&] { TypeName(tooLong); },
      [] { Script::Press(VK_RETURN); },
      [&] { boxText = BoxText(Top()); },
      [] { Script::Press(VK_RETURN); },
      [] { Script::Press(VK_ESCAPE); },
  });
  EXPECT_FALSE(ok);
  // GetSaveFileName returns FALSE for both cancel and failure; an extended error of 0 marks the
  // cancel.
  EXPECT_EQ(CommDlgExtendedError(), 0u);  // cancelled
  EXPECT_NE(boxText.find("cannot be created"), std::string::npos) << boxText;
}

TEST_F(FileDialogs, ReadOnlyCheckBoxComesBackInTheFlags) {
  // Assigned, not added, so that OFN_HIDEREADONLY from SetUp is gone and the check box can be
  // seen.
  ofn.Flags = OFN_READONLY;  // shown, and checked at the start
  bool shown = false;
  const BOOL ok = Open({
      [&] { shown = IsWindowVisible(GetDlgItem(Top(), chx1)); },
      [] { ClickButton(chx1); },
      [] { TypeName("a.txt"); },
      [] { Script::Press(VK_RETURN); },
  });
  ASSERT_TRUE(ok);
  EXPECT_TRUE(shown);
  // The box began checked, so one click clears it and the flag must be cleared in the result.
  EXPECT_EQ(ofn.Flags & OFN_READONLY, 0u);
}

TEST_F(FileDialogs, TooSmallABufferFailsWithoutOverrunningIt) {
  char small[32];
  std::memset(small, 'Z', sizeof small);
  small[0] = 0;
  ofn.lpstrFile = small;
  // The dialog is told of 10 bytes out of 32; the other 22 keep their 'Z' and reveal a write past
  // the limit.
  ofn.nMaxFile = 10;
  const BOOL ok = Open({[] { TypeName("a.txt"); }, [] { Script::Press(VK_RETURN); }});
  EXPECT_FALSE(ok);
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  const size_t need = In("a.txt").size() + 1;
  // On this error the first two bytes hold the size needed, low byte first, terminator included:
  // 300 would be stored as 44 and 1.
  EXPECT_EQ(static_cast<unsigned char>(small[0]) | static_cast<unsigned char>(small[1]) << 8, need);
  for (size_t i = 10; i < sizeof small; ++i) EXPECT_EQ(small[i], 'Z') << i;
}

// What RecordingHook saw, together with its instructions; refuseOk counts down with each refusal,
// so 1 refuses the first OK and lets the second through.
struct HookLog {
  std::vector<UINT> messages;
  LPARAM initParam = 0;
  HWND dialog = 0;
  int refuseOk = 1;  // FILEOKSTRING answers to refuse
};
// The hook is a plain function and uses this pointer unchecked, so it must be set before a dialog
// with the hook opens.
HookLog* hookLog = nullptr;

UINT CALLBACK RecordingHook(HWND h, UINT m, WPARAM, LPARAM l) {
  hookLog->messages.push_back(m);
  if (m == WM_INITDIALOG) {
    hookLog->initParam = l;
    hookLog->dialog = h;
    // Also supplies the name, so the test can press Enter without typing one.
    SetDlgItemText(h, edt1, "a.txt");  // the hook sees the dialog set up
    return TRUE;
  }
  // The dialog sends this registered message when a name is about to be accepted; TRUE keeps the
  // dialog open.
  if (m == RegisterWindowMessage(FILEOKSTRING) && hookLog->refuseOk > 0) {
    --hookLog->refuseOk;
    return TRUE;
  }
  return FALSE;
}

TEST_F(FileDialogs, TheHookSeesInitDialogFirstAndCanRefuseTheName) {
  HookLog log;
  hookLog = &log;
  ofn.Flags |= OFN_ENABLEHOOK;
  ofn.lpfnHook = RecordingHook;
  ofn.lCustData = 0x1234;
  bool stillOpen = false;
  const BOOL ok = Open({
      [] { Script::Press(VK_RETURN); },  // refused by the hook once
      [&] { stillOpen = IsWindow(log.dialog) && IsWindowVisible(log.dialog); },
      [] { Script::Press(VK_RETURN); },
  });
  // log is a local of this test, so the pointer must not outlive it.
  hookLog = nullptr;
  ASSERT_TRUE(ok);
  ASSERT_FALSE(log.messages.empty());
  EXPECT_EQ(log.messages.front(), static_cast<UINT>(WM_INITDIALOG));
  // WM_INITDIALOG carries the address of the caller's own record, through which the hook can reach
  // lCustData.
  EXPECT_EQ(log.initParam, reinterpret_cast<LPARAM>(&ofn));
  EXPECT_EQ(reinterpret_cast<OPENFILENAME*>(log.initParam)->lCustData, 0x1234);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(std::string(file), In("a.txt"));
}

TEST_F(FileDialogs, HelpButtonSendsTheRegisteredMessageToTheOwner) {
  const UINT help = RegisterWindowMessage(HELPMSGSTRING);
  EXPECT_EQ(help, RegisterWindowMessage("COMMDLG_HELP"));  // one number per name, without case
  // Registered messages are numbered from 0xC000 up, clear of the system's and the program's own.
  EXPECT_GE(help, 0xC000u);
  std::vector<std::pair<WPARAM, LPARAM>> seen;
  user_test::OwnerHook() = [&](HWND, UINT m, WPARAM w, LPARAM l, bool* handled) -> LRESULT {
    if (m == help) {
      seen.emplace_back(w, l);
      *handled = true;
    }
    return 0;
  };
  ofn.Flags |= OFN_SHOWHELP;
  HWND dialog = 0;
  bool hiddenWithoutFlag = false;
  // Cancelled on purpose, so the result is ignored. The handle is kept because the help message
  // must name the dialog in w.
  Open({[&] { dialog = Top(); ClickButton(pshHelp); }, [] { Script::Press(VK_ESCAPE); }});
  ofn.Flags &= ~OFN_SHOWHELP;
  Open({[&] { hiddenWithoutFlag = !IsWindowVisible(GetDlgItem(Top(), pshHelp)); }, [] { Script::Press(VK_ESCAPE); }});
  // One click, one message; the second dialog merely checks that the button is hidden.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, static_cast<WPARAM>(dialog));
  EXPECT_EQ(seen[0].second, reinterpret_cast<LPARAM>(&ofn));
  EXPECT_TRUE(hiddenWithoutFlag);
}

TEST_F(FileDialogs, CustomFilterAndInitialPattern) {
  char custom[64] = "Mine\0*.trc\0";
  ofn.lpstrCustomFilter = custom;
  ofn.nMaxCustFilter = sizeof custom;
  // Index 0 selects the custom filter instead of a pair from lpstrFilter, so the list starts with
  // *.trc.
  ofn.nFilterIndex = 0;
  std::vector<std::string> first, typed;
  const BOOL ok = Open({
      [&] { first = Rows(lst1); },
      [] { TypeName("*.txt"); },
      [] { Script::Press(VK_RETURN); },
      [&] { typed = Rows(lst1); },
      [] { ClickRow(lst1, 0); },
      [] { Script::Press(VK_RETURN); },
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(first, std::vector<std::string>{"run.trc"});
  EXPECT_EQ(typed, (std::vector<std::string>{"a.txt", "Notes.TXT"}));
  EXPECT_EQ(ofn.nFilterIndex, 0u);
  EXPECT_STREQ(custom, "Mine");
  // "Mine" and its terminator take 5 bytes, so the pattern starts at offset 5.
  EXPECT_STREQ(custom + 5, "*.txt");  // the pattern typed last is kept for next time
}

TEST_F(FileDialogs, BadRecordsFailWithTheirReason) {
  // spoil breaks one field of an otherwise valid record. These calls must fail before a dialog
  // opens, as no script is there to close one.
  struct Case {
    const char* what;
    std::function<void(OPENFILENAME&)> spoil;
    DWORD error;
  } cases[] = {
      {"size", [](OPENFILENAME& o) { o.lStructSize = 12; }, CDERR_STRUCTSIZE},
      {"no buffer", [](OPENFILENAME& o) { o.lpstrFile = nullptr; }, CDERR_INITIALIZATION},
      {"hook flag without a hook", [](OPENFILENAME& o) { o.Flags |= OFN_ENABLEHOOK; }, CDERR_NOHOOK},
      {"template without a module", [](OPENFILENAME& o) { o.Flags |= OFN_ENABLETEMPLATE; o.lpTemplateName = "X"; },
       CDERR_NOHINSTANCE},
      {"missing template", [](OPENFILENAME& o) { o.Flags |= OFN_ENABLETEMPLATE; o.hInstance = 77; o.lpTemplateName = "X"; },
       CDERR_FINDRESFAILURE},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one fault cannot carry over into the next.
    OPENFILENAME o = ofn;
    c.spoil(o);
    EXPECT_FALSE(GetOpenFileName(&o)) << c.what;
    EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
  }
}

TEST_F(FileDialogs, NoReadableFolderAtAllFailsTheDialog) {
  const std::string missing = tree.File("gone");
  win::SetDriveFolder('C', missing);  // C: and with it every folder the dialog could start in
  ofn.lpstrInitialDir = nullptr;
  const BOOL ok = GetOpenFileName(&ofn);
  // Saved before other calls are made, so that the code checked is the one this dialog left.
  const DWORD error = CommDlgExtendedError();
  // Restored before the checks and before TearDown, which changes back to startDir.
  win::SetDriveFolder('C', "/");
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, static_cast<DWORD>(CDERR_INITIALIZATION));
}

TEST_F(FileDialogs, ACallersTemplateWithTheSameControlIds) {
  constexpr HINSTANCE kInst = 81;
  std::string error;
  ASSERT_TRUE(win::AttachModuleResources(kInst, tolvex_module_resources, tolvex_module_resources_size, &error)) << error;
  ofn.hInstance = kInst;
  ofn.lpTemplateName = "CustomOpen";
  ofn.Flags |= OFN_ENABLETEMPLATE;
  std::string caption, own;
  std::vector<std::string> files;
  const BOOL ok = Open({
      [&] {
        caption = Text(Top());
        // Control 300 is the template's own; its text shows that the caller's template was used
        // and not the built-in one.
        own = ItemText(300);
        files = Rows(lst1);
      },
      [] { ClickRow(lst1, 1); },
      [] { Script::Press(VK_RETURN); },
  });
  // Detached before the assertion, which would leave the test at once on failure and skip it.
  win::DetachModuleResources(kInst);
  ASSERT_TRUE(ok) << CommDlgExtendedError();
  EXPECT_EQ(caption, "Open Trap File");
  EXPECT_EQ(own, "Traps are kept in .log files.");
  EXPECT_EQ(files, (std::vector<std::string>{"a.txt", "Notes.TXT"}));
  EXPECT_EQ(std::string(file), In("Notes.TXT"));
}

// 0 means success, a positive result is the buffer size needed and a negative one a bad name.
TEST_F(FileDialogs, GetFileTitleAnswersTheNameOrTheSizeItNeeds) {
  char t[16];
  EXPECT_EQ(GetFileTitle("C:\\DATA\\TRAPS.LOG", t, sizeof t), 0);
  EXPECT_STREQ(t, "TRAPS.LOG");
  // "LONGNAME.LOG" has 12 characters and needs a terminator, which makes 13.
  EXPECT_EQ(GetFileTitle("C:\\DATA\\LONGNAME.LOG", t, 4), 13);
  // A path that ends in a backslash has no file name.
  EXPECT_EQ(GetFileTitle("C:\\DATA\\", t, sizeof t), -1);
}

}  // namespace
