// The table's record operations over real record-manager files, with the statuses they accept and
// the boxes they show.
#include <cstring>

#include "byte_order.h"
#include "commdlg.h"
#include "win_profile.h"
#include "table_fixture.h"
#include "trap_file.h"

namespace btr_test {
namespace {

using btr::BtrColorTable;

class TrapTable : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    ASSERT_TRUE(table_.Init("DB_TRAPS", 0, nullptr));
    CreateFileFor(table_);
    ASSERT_TRUE(table_.Open());
  }
  void TearDown() override {
    table_.Close();
    TableTest::TearDown();
  }
  // A record of one address with its event text and time of logging.
  bool InsertTrap(const std::string& address, const std::string& event, uint32_t logged) {
    table_.NewRecord();
    BYTE a[68] = {};
    std::memcpy(a, address.data(), std::min<size_t>(address.size(), 32));
    table_.SetFieldRaw(table_.FindField("Address"), a);
    BYTE e[255] = {};
    std::memcpy(e, event.data(), std::min<size_t>(event.size(), 254));
    table_.SetFieldRaw(table_.FindField("Event"), e);
    BYTE t[4];
    btr::put32(t, logged);
    table_.SetFieldRaw(table_.FindField("Logged"), t);
    return table_.Insert();
  }
  std::string Event() {
    char e[256] = {};
    table_.GetFieldRaw(table_.FindField("Event"), e);
    return e;
  }
  BtrColorTable table_;
};

TEST_F(TrapTable, TheDescriptionLaysOutTheCurrentRecord) {
  EXPECT_EQ(table_.RecordLength(), btr::kTrapRecordLength);
  struct Expected {
    const char* name;
    WORD offset, length;
    SHORT key;
  } const expected[] = {{"Address", 0, 68, 0},   {"Reserved", 68, 4, -1},  {"Address name", 72, 32, -1},
                        {"Logged", 104, 4, 1},   {"Time", 108, 80, -1},    {"Event", 188, 255, -1},
                        {"Severity", 443, 32, -1}, {"Colour", 475, 4, -1}};
  ASSERT_EQ(table_.FieldCount(), 8);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(table_.FieldAt(i)->name, expected[i].name);
    EXPECT_EQ(table_.FieldAt(i)->offset, expected[i].offset);
    EXPECT_EQ(table_.FieldAt(i)->length, expected[i].length);
    EXPECT_EQ(table_.FieldAt(i)->keyNumber, expected[i].key);
  }
  EXPECT_EQ(table_.CurrentKeyField(), 0);
  EXPECT_EQ(table_.ColorField(1), 7);
  EXPECT_EQ(table_.GetFilePath(), WindowsData() + "\\QVTRAP2.DAT");
}

TEST_F(TrapTable, NavigatesByKeyAndInPhysicalOrder) {
  ASSERT_TRUE(InsertTrap("10.0.0.2", "second address", 5));
  ASSERT_TRUE(InsertTrap("10.0.0.1", "first, older", 1));
  ASSERT_TRUE(InsertTrap("10.0.0.1", "first, newer", 9));
  EXPECT_EQ(table_.GetRecordCount(), 3);
  EXPECT_EQ(table_.GetFileRecordLength(), 479);

  ASSERT_TRUE(table_.GetFirst());
  EXPECT_EQ(Event(), "first, older");
  ASSERT_TRUE(table_.GetNext());
  EXPECT_EQ(Event(), "first, newer");
  ASSERT_TRUE(table_.GetNext());
  EXPECT_EQ(Event(), "second address");
  EXPECT_FALSE(table_.GetNext());
  EXPECT_EQ(table_.Status(), btrieve::kEndOfFile);
  EXPECT_TRUE(table_.AtEnd());
  ASSERT_TRUE(table_.GetLast());
  EXPECT_FALSE(table_.AtEnd());
  ASSERT_TRUE(table_.GetPrevious());
  EXPECT_EQ(Event(), "first, newer");

  ASSERT_TRUE(table_.StepFirst());
  EXPECT_EQ(Event(), "second address");
  ASSERT_TRUE(table_.StepLast());
  EXPECT_EQ(Event(), "first, newer");
  ASSERT_TRUE(table_.StepPrevious());
  EXPECT_EQ(Event(), "first, older");
  ASSERT_TRUE(table_.StepNext());
  EXPECT_FALSE(table_.StepNext());
  EXPECT_TRUE(table_.AtEnd());

  // By the time of logging.
  ASSERT_GE(table_.SetCurrentKeyField(table_.FindField("Logged")), 0);
  EXPECT_EQ(table_.KeyNumber(), 1);
  ASSERT_TRUE(table_.GetLast());
  EXPECT_EQ(Event(), "first, newer");
  BYTE five[4];
  btr::put32(five, 5);
  ASSERT_TRUE(table_.GetGreaterOrEqual(five));
  EXPECT_EQ(Event(), "second address");
  ASSERT_TRUE(table_.GetLess(five));
  EXPECT_EQ(Event(), "first, older");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TrapTable, GetEqualFindsAnAddressOrAnswersNotFoundWithoutABox) {
  ASSERT_TRUE(InsertTrap("10.0.0.1", "one", 1));
  BYTE key[68] = {};
  std::memcpy(key, "10.0.0.1", 8);
  ASSERT_TRUE(table_.GetEqual(key));
  EXPECT_EQ(Event(), "one");
  std::memcpy(key, "10.0.0.9", 8);
  EXPECT_FALSE(table_.GetEqual(key));
  EXPECT_EQ(table_.Status(), btrieve::kKeyNotFound);
  EXPECT_TRUE(table_.AtEnd());
  EXPECT_TRUE(Boxes().empty());
  // The text is bounded by the key buffer however long it is.
  const std::string huge(5000, 'x');
  EXPECT_FALSE(table_.GetEqualText(huge.c_str()));
  EXPECT_EQ(table_.Status(), btrieve::kKeyNotFound);
  ASSERT_TRUE(table_.GetEqualText("10.0.0.1"));
  EXPECT_EQ(Event(), "one");
}

TEST_F(TrapTable, PositionsGetDirectUpdateAndDelete) {
  ASSERT_TRUE(InsertTrap("10.0.0.1", "one", 1));
  ASSERT_TRUE(InsertTrap("10.0.0.2", "two", 2));
  ASSERT_TRUE(table_.GetFirst());
  DWORD first = 0;
  ASSERT_TRUE(table_.GetPosition(&first));
  BYTE raw[4] = {};
  ASSERT_TRUE(table_.GetFieldRaw(-1, raw));
  EXPECT_EQ(btr::get32(raw), first);
  EXPECT_EQ(table_.CompareField(-1, raw), 0);

  // Update: the record read last, even after a keyed read moved elsewhere in between.
  BYTE e[255] = "one, changed";
  ASSERT_TRUE(table_.SetFieldRaw(table_.FindField("Event"), e));
  EXPECT_TRUE(table_.IsModified());
  ASSERT_TRUE(table_.Update());
  EXPECT_FALSE(table_.IsModified());
  EXPECT_TRUE(table_.Update());  // nothing changed: nothing to write
  ASSERT_TRUE(table_.GetLast());
  ASSERT_TRUE(table_.GetDirect(first));
  EXPECT_EQ(Event(), "one, changed");

  ASSERT_TRUE(table_.Delete());
  EXPECT_EQ(table_.GetRecordCount(), 1);
  EXPECT_FALSE(table_.GetDirect(first));
  EXPECT_EQ(table_.Status(), btrieve::kInvalidRecordAddress);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "Trap Database");
  EXPECT_NE(Boxes()[0].text.find("Get Direct"), std::string::npos) << Boxes()[0].text;
  EXPECT_NE(Boxes()[0].text.find("Status 43: Invalid record address"), std::string::npos) << Boxes()[0].text;
}

TEST_F(TrapTable, UpdateWithoutACurrentRecordWritesNothingAndSaysSo) {
  ASSERT_TRUE(InsertTrap("10.0.0.1", "one", 1));
  ASSERT_TRUE(table_.GetFirst());
  EXPECT_FALSE(table_.GetNext());  // past the end: no current record
  BYTE e[255] = "lost?";
  table_.SetFieldRaw(table_.FindField("Event"), e);
  EXPECT_FALSE(table_.Update());
  ASSERT_TRUE(table_.GetFirst());
  EXPECT_EQ(Event(), "one");
  EXPECT_EQ(table_.GetRecordCount(), 1);
}

TEST_F(TrapTable, FieldAccessAtTheEndAndOutOfRange) {
  BYTE raw[68] = {};
  EXPECT_FALSE(table_.GetFirst());  // empty file
  EXPECT_FALSE(table_.GetFieldRaw(-1, raw));
  EXPECT_FALSE(table_.GetFieldRaw(-2, raw));
  EXPECT_FALSE(table_.GetFieldRaw(8, raw));
  EXPECT_FALSE(table_.SetFieldRaw(8, raw));
  EXPECT_EQ(table_.CompareField(-2, raw), -2);
  EXPECT_EQ(table_.CompareField(8, raw), -2);
  EXPECT_EQ(table_.SetCurrentKeyField(99), 0);
  EXPECT_EQ(table_.SetCurrentKeyField(table_.FindField("Event")), -1);  // not a key: nothing changes
  EXPECT_EQ(table_.KeyNumber(), 0);
}

TEST_F(TrapTable, ExtendedGetsFindAValueAtOffsetTwo) {
  // The filter compares the 32 bits at offset 2: inside the address here.
  BYTE address[68] = {'z'};  // sorts behind the other record, so Get Next Extended reaches it
  btr::put32(address + 2, 0xCAFEF00D);
  table_.NewRecord();
  table_.SetFieldRaw(0, address);
  ASSERT_TRUE(table_.Insert());
  ASSERT_TRUE(InsertTrap("other", "other", 3));
  ASSERT_TRUE(table_.GetFirst());
  ASSERT_TRUE(table_.FindNextEqual(0xCAFEF00D)) << table_.Status();
  EXPECT_EQ(btr::get32(table_.DataBuffer() + 2), 0xCAFEF00Du);
  EXPECT_FALSE(table_.FindNextEqual(0x12345678));
  EXPECT_TRUE(table_.AtEnd());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TrapTable, ErrorBoxesNameTheFileTheOperationAndTheStatus) {
  BtrColorTable missing;
  ASSERT_TRUE(missing.Init("DB_TRAPS", 0, nullptr));
  missing.SetFileName("NOFILE.DAT");
  EXPECT_FALSE(missing.Open());
  EXPECT_EQ(missing.Status(), btrieve::kFileNotFound);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "File: " + WindowsData() + "\\NOFILE.DAT\nOperation: Open\nStatus 12: File not found");

  // Biases are named behind the operation; a status without a text shows its number alone.
  Boxes().clear();
  EXPECT_FALSE(missing.GetEqual(nullptr, TRUE));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("Operation: Get Equal (key only)\nStatus 3: The file is not open"), std::string::npos)
      << Boxes()[0].text;
  Boxes().clear();
  missing.ShowRecordManagerError(btrieve::kGetNext + btrieve::kSingleNoWaitLock, 99);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("Operation: Get Next (single no-wait lock)\nStatus 99"), std::string::npos);
  EXPECT_EQ(Boxes()[0].text.find("99:"), std::string::npos);

  // Nothing is shown while reporting is off.
  Boxes().clear();
  EXPECT_TRUE(missing.SetReportErrors(FALSE));
  EXPECT_FALSE(missing.Open());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(missing.SetReportErrors(TRUE));
}

TEST_F(TrapTable, OwnerNamesAreCutToSevenCharactersAndReplaced) {
  EXPECT_FALSE(table_.SetOwner(btrieve::kOwnerRequired, ""));
  ASSERT_TRUE(table_.SetOwner(btrieve::kOwnerRequired, "LONGOWNERNAME"));
  // Set again: the record manager answers 50, the owner is cleared and set anew.
  ASSERT_TRUE(table_.SetOwner(btrieve::kOwnerReadOnlyAllowed, "SECOND"));
  ASSERT_TRUE(table_.Close());
  // Opening needs the owner now; the table gives the name it holds.
  ASSERT_TRUE(table_.Open());
  BtrColorTable stranger;
  ASSERT_TRUE(stranger.Init("DB_TRAPS", 0, nullptr));
  ASSERT_TRUE(stranger.Open(btrieve::kOpenReadOnly));  // read-only access is allowed without it
  EXPECT_TRUE(Boxes().empty());
  ASSERT_TRUE(table_.ClearOwner());
}

TEST_F(TableTest, StartOptionsComeFromTheIniFileOrTheDefault) {
  char options[256] = "";
  btr::StopBtrieve();
  WritePrivateProfileString("btrieve", "options", nullptr, "TOLVEX20.INI");
  ASSERT_TRUE(btr::StartBtrieve());
  GetPrivateProfileString("btrieve", "options", "", options, sizeof options, "TOLVEX20.INI");
  EXPECT_STREQ(options, btr::kDefaultBtrieveOptions);
  // Started already: 2003 counts as started, and nothing is shown.
  EXPECT_TRUE(btr::StartBtrieve("/m:10"));
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace btr_test

namespace btr_test {
namespace {

// Fills the Save As dialog with a name and presses OK, from the session's timer (the dialog's own
// modal loop runs it); the title it saw.
class SaveAsAnswer {
 public:
  explicit SaveAsAnswer(std::string name) : name_(std::move(name)) {
    Current() = this;
    timer_ = SetTimer(0, 0, 20, &Tick);
  }
  ~SaveAsAnswer() {
    KillTimer(0, timer_);
    Current() = nullptr;
  }
  std::string title;

 private:
  static SaveAsAnswer*& Current() {
    static SaveAsAnswer* current = nullptr;
    return current;
  }
  static void CALLBACK Tick(HWND, UINT, UINT, DWORD) {
    SaveAsAnswer* self = Current();
    HWND dialog = GetActiveWindow();
    if (!self || !dialog || !GetDlgItem(dialog, edt1)) return;
    char text[128];
    GetWindowText(dialog, text, sizeof text);
    self->title = text;
    SetDlgItemText(dialog, edt1, self->name_.c_str());
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  }
  std::string name_;
  UINT timer_ = 0;
};

TEST_F(TrapTable, ChooseAndCreateFileMakesACopyOfTheStructureWhereTheOperatorSays) {
  ASSERT_TRUE(InsertTrap("10.0.0.1", "kept in the old file", 1));
  const std::string copy = WindowsData() + "\\COPY.DAT";
  {
    SaveAsAnswer answer(copy);
    ASSERT_TRUE(table_.ChooseAndCreateFile());
    EXPECT_EQ(answer.title, "New database file");
  }
  // The table now works on the new, empty file with the same structure.
  EXPECT_EQ(table_.FileName(), "COPY.DAT");
  EXPECT_EQ(table_.GetRecordCount(), 0);
  EXPECT_EQ(table_.GetFileRecordLength(), 479);
  EXPECT_EQ(RecordsOf(TrapFile()).size(), 1u);
}

}  // namespace
}  // namespace btr_test
