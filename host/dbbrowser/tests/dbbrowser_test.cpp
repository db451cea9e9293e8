// The database browser's objects over a real record-manager file: records written through "ID DB
// Phys Object", shown a screen at a time, newest last, and the records of one selected address.
#include "db_browser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "box_answers.h"
#include "btrieve.h"
#include "db_objects.h"
#include "record_form.h"
#include "farpool.h"
#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "host_messages.h"
#include "qvarchive.h"
#include "om_messages.h"
#include "valfmt_dates.h"
#include "win_paths.h"
#include "win_profile.h"
#include "win_session.h"

namespace {

using namespace om::db_browser;

// Colour ends at 475 + 4 = 479, exactly the record length. Bytes 68 to 71 belong to no column.
// Address name, Time and the last three columns have width 0 or their own width in the last value;
// the selection runs over key 0, the address.
constexpr char kDefinition[] =
    "TRAPS;Traps;Trap Database;QVTRAP2.DAT;479;TOLVEX20.INI;LOGVIEW;DBPath;0;Address,0,68,38,22;"
    "Address name,72,32,0,16;Logged,104,4,6,19;Time,108,80,0,20;Event,188,255,0,60;Severity,443,32,0,12;"
    "Colour,475,4,36,0";

// Sends with sender id 0, the same way the classes send to each other.
LRESULT To(DWORD receiver, WORD message, LPARAM p1 = 0, LPARAM p2 = 0) { return GSend(0, receiver, message, p1, p2); }
LPARAM Text(const char* s) { return reinterpret_cast<LPARAM>(s); }
// Low byte first, the order in which the key specification and the field blocks below are read.
void Put16(BYTE* p, WORD v) { p[0] = static_cast<BYTE>(v); p[1] = static_cast<BYTE>(v >> 8); }

// Gives each test its own folder, object hub and empty trap file, with the table already defined.
class DbBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/dbbrowser-XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern has to be an array that can be
    // changed.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/win");
    // INI files named without a path belong to the Windows directory, so TOLVEX20.INI ends up
    // inside the test's folder.
    win::SetWindowsDirectoryFolder(root_ + "/win");
    hubx::Reset();
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
    ASSERT_TRUE(dbbrowser::RegisterDatabaseBrowserClasses());
    ASSERT_EQ(WBTRVINIT(""), 0);
    // No entry is named after the data file, so FilePath takes this directory and adds
    // QVTRAP2.DAT.
    WritePrivateProfileString("LOGVIEW", "DBPath", win::WindowsPathOf(root_).c_str(), "TOLVEX20.INI");
    // The trap file's structure: the address (key 0) and the time of logging (key 1).
    BYTE spec[48] = {};
    // The block is 16 bytes for the file and 16 for each of the two keys, 48 together: record
    // length 479, page size 4096, two keys.
    Put16(spec, 479);
    Put16(spec + 2, 4096);
    Put16(spec + 4, 2);
    const WORD flags = btrieve::kKeyDuplicates | btrieve::kKeyModifiable | btrieve::kKeyExtendedType;
    // Key positions count from 1, column offsets from 0: the address at offset 0 is position 1,
    // and the time of logging at offset 104 is position 105. Both keys allow duplicates, since
    // many traps share an address.
    Put16(spec + 16, 1), Put16(spec + 18, 68), Put16(spec + 20, flags), spec[26] = btrieve::kString;
    Put16(spec + 32, 105), Put16(spec + 34, 4), Put16(spec + 36, flags), spec[42] = btrieve::kUnsignedBinary;
    std::string path = root_ + "/QVTRAP2.DAT";
    WORD length = sizeof spec;
    ASSERT_EQ(BTRCALL(btrieve::kCreate, nullptr, spec, &length, path.data(), 255, -1), 0);
    // Defining the table also makes its objects, so the physical object can be looked up next
    // under the definition's second field.
    definition_ = static_cast<DWORD>(To(FindClass(dbbrowser::kBrowserClass), OM_DB_DEFINE_TABLE, Text(kDefinition)));
    ASSERT_TRUE(IsValidObjectId(definition_));
    phys_ = FindInstanceByName(dbbrowser::kPhysObjectClass, "Traps");
    ASSERT_TRUE(IsValidObjectId(phys_));
  }
  // Goes down in the opposite direction: objects first, then posted messages, then the record
  // manager, and the folder last, when nothing uses the file any more.
  void TearDown() override {
    dbbrowser::ShutDownDatabaseBrowserClasses();
    // The archive class is registered by the archive test, so it may be absent here.
    if (DWORD archive = FindClass("QVArchive")) ShutDownObject(archive);
    hostobjects::ShutDownHostClasses();
    hubx::DispatchPosts();
    WBTRVSTOP();
    hubx::Reset();
    std::filesystem::remove_all(root_);
  }
  // A trap through the physical object, as LOGVIEW writes it: fields 1 to 7.
  bool Append(const std::string& address, const std::string& event, DWORD logged) {
    DWORD handle = 0;
    const LRESULT started = To(phys_, OM_DB_NEW_RECORD, reinterpret_cast<LPARAM>(&handle));
    // A low word of 0 or 0xFFFF means that no record was begun.
    if (LOWORD(started) == 0 || LOWORD(started) == 0xFFFF) return false;
    BYTE a[68] = {};
    // The address column holds the class name in its first 32 bytes and the value from byte 32 on.
    // The rest stays zero, which matters because key 0 covers all 68 bytes.
    std::memcpy(a, "IP Address", 10);
    std::memcpy(a + 32, address.data(), std::min<size_t>(address.size(), 32));
    char name[32] = {}, time[80] = "03.01.2027", text[255] = {}, severity[32] = "Critical";
    // Copying one byte less than the zeroed buffer holds keeps the text terminated.
    std::strncpy(name, address.c_str(), 31);
    std::strncpy(text, event.c_str(), 254);
    DWORD colour = 0xFF;
    // In the order of the definition's columns; field n is fields[n - 1], as field numbers start
    // at 1.
    const void* fields[] = {a, name, &logged, time, text, severity, &colour};
    for (WORD n = 1; n <= 7; ++n) {
      // Four bytes of record handle, then two bytes of field number.
      BYTE block[6];
      std::memcpy(block, &handle, 4);
      Put16(block + 4, n);
      if (!To(phys_, OM_DB_SET_FIELD, reinterpret_cast<LPARAM>(block), reinterpret_cast<LPARAM>(fields[n - 1])))
        return false;
    }
    return To(phys_, OM_DB_COMMIT_RECORD, handle) == 1;
  }
  // Makes a collection, sets it up and has it open its browser. The result is the browser's id,
  // not the collection's.
  DWORD OpenBrowser() {
    const DWORD coll = static_cast<DWORD>(To(FindClass(dbbrowser::kCollectionClass), om::classobj::OM_CREATE, Text("Trap Browser")));
    EXPECT_TRUE(IsValidObjectId(coll));
    EXPECT_EQ(To(coll, OM_DB_COLL_SETUP, Text("TRAPS_BR_COLL"), Text("LOGVIEW$")), static_cast<LRESULT>(coll));
    return static_cast<DWORD>(To(coll, OM_DB_COLL_OPEN, 0));
  }
  // Index 4 is the Event column. Without an open browser the list is empty.
  std::vector<std::string> Events() {
    std::vector<std::string> events;
    for (const auto& row : dbbrowser::BrowserRows("Trap Database")) events.push_back(row[4]);
    return events;
  }

  std::string root_;
  // As a member the session exists before SetUp runs and lasts until after TearDown.
  win::Session session_{win::SessionOptions{}};
  DWORD definition_ = 0, phys_ = 0;
};

TEST_F(DbBrowser, RecordsWrittenThroughThePhysicalObjectLandInTheFile) {
  ASSERT_TRUE(Append("\x0A\x01\x02\x03", "link down", 1767225600));
  // The record manager reads the record as written, field by field at the table's offsets.
  BYTE block[128] = {};
  std::string path = root_ + "/QVTRAP2.DAT";
  WORD none = 0;
  // The test opens the file with a position block of its own, so it reads what is in the file and
  // does not go through the browser's objects.
  ASSERT_EQ(BTRCALL(btrieve::kOpen, block, nullptr, &none, path.data(), 255, 0), 0);
  BYTE record[479];
  WORD length = sizeof record;
  BYTE key[255];
  ASSERT_EQ(BTRCALL(btrieve::kStepFirst, block, record, &length, key, 255, 0), 0);
  EXPECT_EQ(length, 479);
  EXPECT_STREQ(reinterpret_cast<char*>(record), "IP Address");
  EXPECT_EQ(record[32], 0x0A);
  // The gap between Address and Address name belongs to no field and has to be written as zeros.
  EXPECT_EQ(std::memcmp(record + 68, "\0\0\0\0", 4), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(record + 188), "link down");
  EXPECT_STREQ(reinterpret_cast<char*>(record + 443), "Critical");
  EXPECT_EQ(record[475], 0xFF);
  BTRCALL(btrieve::kClose, block, nullptr, &none, nullptr, 0, 0);
  // A field number outside the table or an unknown handle is refused.
  DWORD handle = 0;
  To(phys_, OM_DB_NEW_RECORD, reinterpret_cast<LPARAM>(&handle));
  BYTE bad[6] = {};
  std::memcpy(bad, &handle, 4);
  // The table has seven columns, so 8 is the first number past the end.
  Put16(bad + 4, 8);
  EXPECT_EQ(To(phys_, OM_DB_SET_FIELD, reinterpret_cast<LPARAM>(bad), Text("x")), 0);
  // The handle is moved by 100 to get one that was not given out.
  EXPECT_EQ(To(phys_, OM_DB_COMMIT_RECORD, handle + 100), 0);
}

TEST_F(DbBrowser, TheBrowserShowsTheLastScreenNewestLastAndPagesThroughTheFile) {
  // Three addresses take turns, and the times run from 1000 to 1044, so the file order and the
  // time order agree.
  for (int i = 0; i < 45; ++i) ASSERT_TRUE(Append(std::string(1, static_cast<char>(i % 3 + 1)), "event " + std::to_string(i), 1000 + i));
  const DWORD browser = OpenBrowser();
  ASSERT_TRUE(IsValidObjectId(browser));
  auto* b = static_cast<dbbrowser::Browser*>(static_cast<QVLeaf*>(hubx::ObjectPointer(browser)));
  // A fixed number of rows keeps the expected screens independent of the window's height.
  b->View().SetRowsPerScreen(10);
  b->View().ShowLast();
  std::vector<std::string> expected;
  // The last ten of 45 records are 35 to 44.
  for (int i = 35; i < 45; ++i) expected.push_back("event " + std::to_string(i));
  EXPECT_EQ(Events(), expected);
  // Formatted by type: the time of logging through VALFMT, the address as its class names it.
  const auto rows = dbbrowser::BrowserRows("Trap Database");
  char logged[valfmt::kMaxDateTimeText + 1];
  // The last record has the time 1000 + 44. The expected text comes from the same conversion, so
  // the test does not depend on how a date is written.
  ASSERT_TRUE(QV_NUM2DATETIME(logged, 1044, 1));
  EXPECT_EQ(rows.back()[2], logged);
  // 44 % 3 + 1 = 3 is the first byte of the address, the others are zero.
  EXPECT_EQ(rows.back()[0], "3.0.0.0");
  EXPECT_EQ(rows.back()[1], "\x03");

  b->View().PageUp();
  EXPECT_EQ(Events().front(), "event 25");
  EXPECT_EQ(Events().back(), "event 34");
  // From 25 the pages start at 15 and then at 5. Only five records lie before that, yet the screen
  // is filled up to ten from event 0, and further steps leave it there.
  for (int i = 0; i < 5; ++i) b->View().PageUp();
  EXPECT_EQ(Events().front(), "event 0");  // the first screen is full
  EXPECT_EQ(Events().size(), 10u);
  // The screen with events 0 to 9 is followed by the one that starts at 10, with no row shown
  // twice.
  b->View().PageDown();
  EXPECT_EQ(Events().front(), "event 10");
  // A new record shows while the last screen is up; a screen in the middle stays where it is.
  ASSERT_TRUE(Append("\x01", "while paging", 2000));
  // The operator is reading in the middle of the file, so the new record must not move the rows.
  EXPECT_EQ(Events().front(), "event 10");
  b->View().ShowLast();
  // Now the end of the file is on the screen, and the same kind of write has to appear without a
  // further call.
  ASSERT_TRUE(Append("\x01", "newest", 2001));
  EXPECT_EQ(Events().back(), "newest");
  EXPECT_EQ(To(browser, OM_DB_REFRESH), 1);
}

TEST_F(DbBrowser, HomeEndAndLinesMoveThroughTheFile) {
  // Odd events get address 2 and even ones address 1, which the selection below relies on.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(Append(std::string(1, static_cast<char>(i % 2 + 1)), "event " + std::to_string(i), 1000 + i));
  const DWORD browser = OpenBrowser();
  auto* b = static_cast<dbbrowser::Browser*>(static_cast<QVLeaf*>(hubx::ObjectPointer(browser)));
  b->View().SetRowsPerScreen(5);
  b->View().ShowFirst();
  EXPECT_EQ(Events(), (std::vector<std::string>{"event 0", "event 1", "event 2", "event 3", "event 4"}));
  b->View().LineUp();  // at the start: nothing moves
  EXPECT_EQ(Events().front(), "event 0");
  b->View().LineDown();
  EXPECT_EQ(Events().front(), "event 1");
  EXPECT_EQ(Events().back(), "event 5");
  b->View().ShowLast();
  EXPECT_EQ(Events().back(), "event 11");
  b->View().LineDown();  // at the end: nothing moves
  EXPECT_EQ(Events().back(), "event 11");
  // The last screen was 7 to 11, so one line up shows 6 to 10.
  b->View().LineUp();
  EXPECT_EQ(Events(), (std::vector<std::string>{"event 6", "event 7", "event 8", "event 9", "event 10"}));
  // With a selection, along the selection key.
  std::vector<BYTE> address(68, 0);
  // The selection is compared over the whole 68-byte key, so the class name and the zeros must
  // match what Append wrote.
  std::memcpy(address.data(), "IP Address", 10);
  address[32] = 2;
  b->View().Select(address);
  b->View().ShowFirst();
  // Address 2 has the six events 1, 3, 5, 7, 9 and 11. Five fit on the screen, and one line down
  // brings the sixth.
  EXPECT_EQ(Events(), (std::vector<std::string>{"event 1", "event 3", "event 5", "event 7", "event 9"}));
  b->View().LineDown();
  EXPECT_EQ(Events().back(), "event 11");
}

TEST_F(DbBrowser, ASelectionShowsOnlyTheRecordsOfOneAddress) {
  // Address 2 belongs to the events with i % 3 == 1: 1, 4, 7 and so on up to 28, ten in number.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(Append(std::string(1, static_cast<char>(i % 3 + 1)), "event " + std::to_string(i), 1000 + i));
  const DWORD browser = OpenBrowser();
  auto* b = static_cast<dbbrowser::Browser*>(static_cast<QVLeaf*>(hubx::ObjectPointer(browser)));
  b->View().SetRowsPerScreen(6);
  // The support object goes by the browser's name, the physical object by its own.
  const DWORD support = FindInstanceByName(dbbrowser::kSupportClass, "Trap Database");
  ASSERT_TRUE(IsValidObjectId(support));
  const DWORD selection = static_cast<DWORD>(To(support, OM_DB_NEW_SELECTION, Text("Traps of one address"), 1));
  ASSERT_TRUE(IsValidObjectId(selection));
  // The block holds a 4-byte size, which counts itself, and the 68-byte address: 4 + 68 = 72.
  auto* block = static_cast<BYTE*>(GLOBALALLOCPOINTER(72));
  ASSERT_NE(block, nullptr);
  const DWORD size = 72;
  std::memcpy(block, &size, 4);
  std::memcpy(block + 4, "IP Address", 10);
  // The value starts at byte 32 of the address, behind the size field.
  block[4 + 32] = 2;
  EXPECT_EQ(To(selection, OM_DB_SELECTION_VALUE, 7, reinterpret_cast<LPARAM>(block)), 1);
  // The value is set first, then the selection is declared ready, and only then is it applied to
  // the browser by its id.
  EXPECT_EQ(To(selection, OM_DB_SELECTION_READY), 1);
  EXPECT_EQ(To(support, OM_DB_APPLY_SELECTION, selection), 1);
  std::vector<std::string> expected;
  // The last six of the ten matches: 13, 16, 19, 22, 25 and 28.
  for (int i = 13; i < 30; i += 3) expected.push_back("event " + std::to_string(i));
  EXPECT_EQ(Events(), expected);
  // Four matches lie before event 13, fewer than a screen. The page still shows six rows, starting
  // with the first match.
  b->View().PageUp();
  EXPECT_EQ(Events().front(), "event 1");
  EXPECT_EQ(Events().size(), 6u);
  ASSERT_TRUE(Append("\x02", "another of 2", 3000));
  b->View().ShowLast();
  EXPECT_EQ(Events().back(), "another of 2");
  // The end of the selection is on the screen, so a record of another address must not slip in.
  ASSERT_TRUE(Append("\x01", "not of 2", 3001));
  EXPECT_EQ(Events().back(), "another of 2");
  EXPECT_EQ(To(support, OM_DB_CLEAR_SELECTION), 1);
  // Without the selection the browser is at the end of the whole file, where the record of address
  // 1 is the newest.
  EXPECT_EQ(Events().back(), "not of 2");
  // The id is valid but belongs to an object of another class.
  EXPECT_EQ(To(support, OM_DB_APPLY_SELECTION, phys_), 0);  // not a selection
}

TEST_F(DbBrowser, ARecordOpensInAReadOnlyForm) {
  ASSERT_TRUE(Append("\x0A", "first", 1000));
  // The newer record is the one expected in the form; the older one is there to show up if the
  // wrong row is opened.
  ASSERT_TRUE(Append("\x0B", "linkDown on port 3", 1767225600));
  const DWORD browser = OpenBrowser();
  auto* b = static_cast<dbbrowser::Browser*>(static_cast<QVLeaf*>(hubx::ObjectPointer(browser)));
  ASSERT_NE(b->Window(), 0);
  // Enter opens the newest record of the screen; the form is closed with Enter as well.
  fw_test::BoxAnswers answers(VK_RETURN, b->Window());
  SendMessage(b->Window(), WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_EQ(answers.boxes.size(), 1u);
  const fw_test::SeenBox& form = answers.boxes[0];
  EXPECT_EQ(form.caption, "Trap Database");
  EXPECT_TRUE(answers.Has(form, "Event"));
  EXPECT_TRUE(answers.Has(form, "linkDown on port 3"));
  EXPECT_TRUE(answers.Has(form, "Severity"));
  EXPECT_TRUE(answers.Has(form, "Critical"));
  EXPECT_TRUE(answers.Has(form, "Colour"));
  // Append stores the colour as 0xFF, and the column's type 36 shows it as a decimal number.
  EXPECT_TRUE(answers.Has(form, "255"));
  EXPECT_TRUE(answers.Has(form, "OK"));
  EXPECT_FALSE(answers.Has(form, "first"));
  // Every column of the table, hidden ones too, with the browser's texts.
  const auto lines = dbbrowser::RecordFormLines(b->GetTable().definition, b->View().Rows().back().data.data());
  ASSERT_EQ(lines.size(), 7u);
  // Colour has width 0, so the browser does not show it, but the form lists it.
  EXPECT_EQ(lines[6], std::make_pair(std::string("Colour"), std::string("255")));
}

// The address column as the operator reads it: the name its address class gives the address; an
// address that no class names keeps its class and the value's bytes (the origin never shows).
TEST_F(DbBrowser, AnAddressReadsAsItsClassNamesIt) {
  // The value is what goes into the record from byte 32 on; bytes not given are zero.
  struct Case {
    const char* className;
    std::vector<BYTE> value;
    std::string text;
  };
  // The 32 bytes of a value make 64 digits: "21430000" and 56 zeros, or "01" and 62 zeros.
  const Case cases[] = {
      {"IP Address", {127, 0, 0, 1}, "127.0.0.1"},
      {"IP Address", {192, 168, 200, 254}, "192.168.200.254"},
      {"OBJECT_ID Address", {0x21, 0x43, 0, 0}, "OBJECT_ID Address:21430000" + std::string(56, '0')},
      {"No Such Address", {1}, "No Such Address:01" + std::string(62, '0')},
  };
  dbbrowser::ColumnDefinition column;
  column.offset = 0;
  column.length = 68;
  column.type = 38;
  for (const Case& c : cases) {
    BYTE record[68] = {};
    std::memcpy(record, c.className, std::strlen(c.className));
    std::copy(c.value.begin(), c.value.end(), record + 32);
    // Byte 64 is the first one behind the value. It is set to 7 so that a text that ran on into
    // the origin would differ from the expected one.
    record[64] = 7;
    EXPECT_EQ(dbbrowser::FormatColumn(column, record), c.text) << c.className;
  }
}

// The collection comes back from a desktop archive with its browser window where it was, or without
// a window when none was open; either way it still serves its table.
TEST_F(DbBrowser, TheCollectionBringsItsWindowBackFromAnArchive) {
  ASSERT_TRUE(Append("\x01", "coldStart", 1000));
  const DWORD archiveClass = REGISTERCLASSQVARCHIVE();
  ASSERT_TRUE(IsValidObjectId(archiveClass));
  // The first round saves a collection with a window, the second one without.
  for (bool open : {true, false}) {
    const DWORD coll = static_cast<DWORD>(To(FindClass(dbbrowser::kCollectionClass), om::classobj::OM_CREATE, Text("Trap Browser")));
    ASSERT_EQ(To(coll, OM_DB_COLL_SETUP, Text("TRAPS_BR_COLL"), Text("LOGVIEW$")), static_cast<LRESULT>(coll));
    if (open) {
      ASSERT_TRUE(IsValidObjectId(static_cast<DWORD>(To(coll, OM_DB_COLL_OPEN, 0))));
      // Place and size are set to values that a new window would hardly have by chance, and are
      // compared after the return from the archive.
      SetWindowPos(static_cast<HWND>(To(coll, OM_DB_COLL_WINDOW)), 0, 30, 40, 600, 250, SWP_NOZORDER);
    }
    void* block = nullptr;
    // The archive writes to memory and gets the address of block to work with. The same archive
    // object is used again for reading, so it must outlive the collection.
    DWORD archive = static_cast<DWORD>(To(archiveClass, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(&block), QVARCHIVE_ON_MEMORY));
    ASSERT_EQ(To(archive, om::archive::OM_ARC_OPEN_WRITE), 0);
    ASSERT_EQ(To(archive, om::archive::OM_ARC_WRITE_OBJECT, coll), 1);
    ASSERT_EQ(To(archive, om::archive::OM_ARC_CLOSE), 0);
    To(coll, om::object::OM_DESTROY);
    // The browser is gone only after the posted messages have been delivered. Otherwise it might
    // be mistaken for the one the archive brings back.
    hubx::DispatchPosts();
    ASSERT_EQ(dbbrowser::BrowserOf(dbbrowser::FindTable("TRAPS")), nullptr) << "the browser went with its collection";

    ASSERT_EQ(To(archive, om::archive::OM_ARC_OPEN_READ), 0);
    const DWORD back = static_cast<DWORD>(To(archive, om::archive::OM_ARC_READ_OBJECT));
    To(archive, om::archive::OM_ARC_CLOSE);
    To(archive, om::object::OM_DESTROY);
    // The block is freed after the archive object that worked on it has been destroyed.
    GLOBALFREEPOINTER(block);
    ASSERT_TRUE(IsValidObjectId(back));
    const HWND window = static_cast<HWND>(To(back, OM_DB_COLL_WINDOW));
    if (open) {
      ASSERT_NE(window, 0);
      RECT r;
      GetWindowRect(window, &r);
      EXPECT_EQ(r.left, 30);
      EXPECT_EQ(r.top, 40);
      // The right and bottom edges lie just outside the window, so the differences are its width
      // and height.
      EXPECT_EQ(r.right - r.left, 600);
      EXPECT_EQ(r.bottom - r.top, 250);
      EXPECT_EQ(Events(), std::vector<std::string>{"coldStart"});
    } else {
      EXPECT_EQ(window, 0);
      // Opening works without another OM_DB_COLL_SETUP, so the setup has come back from the
      // archive too.
      EXPECT_TRUE(IsValidObjectId(static_cast<DWORD>(To(back, OM_DB_COLL_OPEN, 0)))) << "it knows its table";
    }
    // Clears the table's browser away before the next round makes a new collection.
    To(back, om::object::OM_DESTROY);
    hubx::DispatchPosts();
  }
}

TEST_F(DbBrowser, DefinitionsThatDoNotFollowTheFormAreRefused) {
  const DWORD cls = FindClass(dbbrowser::kBrowserClass);
  // In turn: an empty text, too few fields, a record length of 0, a column that ends at 12 in a
  // record of 10, a column with four values and an offset that is no number.
  for (const char* text : {"", "TRAPS", "T;P;B;F.DAT;0;W.INI;S;K;0;A,0,4,3,1", "T;P;B;F.DAT;10;W.INI;S;K;0;A,8,4,3,1",
                           "T;P;B;F.DAT;10;W.INI;S;K;0;A,0,4,3", "T;P;B;F.DAT;10;W.INI;S;K;0;A,x,4,3,1"}) {
    EXPECT_EQ(To(cls, OM_DB_DEFINE_TABLE, Text(text)), 0) << text;
  }
  EXPECT_EQ(To(cls, OM_DB_DEFINE_TABLE, 0), 0);
  // The same table again: the definition made for it.
  EXPECT_EQ(To(cls, OM_DB_DEFINE_TABLE, Text(kDefinition)), static_cast<LRESULT>(definition_));
  // Objects of a table are made for known tables only.
  EXPECT_EQ(To(cls, om::classobj::OM_CREATE, 12345), 0);
  EXPECT_EQ(To(FindClass(dbbrowser::kPhysObjectClass), om::classobj::OM_CREATE, 0), 0);
}

}  // namespace
