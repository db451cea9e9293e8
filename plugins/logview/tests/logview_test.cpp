// LOGVIEW loaded as the host loads it, against the host's database browser over a real trap file:
// registration, traps appended, an address selected, the browser opened.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "box_answers.h"
#include "btrieve.h"
#include "db_browser.h"
#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "logview_messages.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvclassobject.h"
#include "trap_db_record.h"
#include "win_module.h"
#include "win_paths.h"
#include "win_session.h"
#include "windows.h"

namespace {

using namespace om::trap_browser;

LRESULT To(DWORD receiver, WORD message, LPARAM p1 = 0, LPARAM p2 = 0) { return GSend(0, receiver, message, p1, p2); }

// The host's window class, which "Trap Browser" takes as its base.
class WindowClass : public QVClassObject {
 public:
  WindowClass() : QVClassObject(0, "QVWindow") {}
};
LRESULT Gate(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

// Gives each test its own Windows folder, session and set of host classes, with the plug-in loaded
// but not yet registered. Tests call Register() themselves, so they can first arrange a failure or
// an old trap file.
class Logview : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    // The process id separates test processes running side by side, the serial number separates
    // tests within one process.
    dir_ = std::filesystem::temp_directory_path() / ("logview-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(dir_ / "data");
    win::SetWindowsDirectoryFolder(dir_.string());
    // Written before the plug-in is loaded and registered: DBPath leads it to the same data folder
    // that TrapFile() and Records() read by its native path.
    std::ofstream(dir_ / "TOLVEX20.INI") << "[Language]\nPath=" << LANG_DIR << "\n[LOGVIEW]\nDBPath="
                                         << win::WindowsPathOf((dir_ / "data").string()) << "\n";
    session_ = std::make_unique<win::Session>(win::SessionOptions{});
    hubx::Reset();
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
    ASSERT_TRUE(dbbrowser::RegisterDatabaseBrowserClasses());
    if (withWindowClass_) {
      ASSERT_TRUE(FindOrRegisterClass("QVWindow", &Gate, [] { return static_cast<QVClassObject*>(new WindowClass); }));
    }
    plugin_ = LoadLibrary(LOGVIEW_PATH);
    // LoadLibrary reports failure by a value of 32 or less, not by zero alone; TearDown uses the
    // same limit before freeing.
    ASSERT_GT(plugin_, 32);
  }
  // Shuts the plug-in's class down first, then the browser and host classes it was registered
  // against. Posts are dispatched before FreeLibrary so that a pending message can still run
  // plug-in code while it is loaded. The lookups by name let this work for tests in which a class
  // was never registered.
  void TearDown() override {
    if (DWORD cls = FindClass("Trap Browser")) ShutDownObject(cls);
    dbbrowser::ShutDownDatabaseBrowserClasses();
    for (const char* name : {"QVWindow", "QVLeaf"})
      if (DWORD cls = FindClass(name)) ShutDownObject(cls);
    hostobjects::ShutDownHostClasses();
    hubx::DispatchPosts();
    if (plugin_ > 32) FreeLibrary(plugin_);
    session_.reset();
    hubx::Reset();
    std::filesystem::remove_all(dir_);
  }
  template <typename F>
  F Export(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(plugin_, name)));
  }
  DWORD Register(WORD flag = 0) { return Export<DWORD (*)(WORD)>("QV_REGISTERDLL")(flag); }
  DWORD Browser() { return GetInstanceOfClass("Trap Browser", 0); }
  std::string TrapFile() const { return (dir_ / "data" / "QVTRAP2.DAT").string(); }
  // Reads the file over a separate SQLite connection, so it sees committed records only, in order
  // of position. Opening without the create flag keeps a missing file missing; that case, like a
  // file without the table, gives an empty list.
  std::vector<std::vector<uint8_t>> Records() {
    std::vector<std::vector<uint8_t>> records;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(TrapFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, "SELECT data FROM records ORDER BY position", -1, &st, nullptr);
      while (st && sqlite3_step(st) == SQLITE_ROW) {
        const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(st, 0));
        records.emplace_back(p, p + sqlite3_column_bytes(st, 0));
      }
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return records;
  }
  // The host number becomes the last byte of the address and the end of its name: host 2 gives
  // 10.0.0.2. Traps with the same host therefore share an address and are selected together.
  static TrapDbRecord Trap(uint8_t host, const char* event) {
    TrapDbRecord r;
    std::strcpy(r.timeText, "03.01.2027 06:00:00");
    std::strncpy(r.eventText, event, sizeof r.eventText - 1);
    std::memcpy(r.address.addressClass, "IP Address", 10);
    r.address.addressValue[0] = 10, r.address.addressValue[3] = host;
    std::snprintf(r.addressName, sizeof r.addressName, "10.0.0.%u", host);
    std::strcpy(r.severityName, "Major");
    r.severityColor = 0x0000FF;
    return r;
  }
  // Answers 1 when the trap was stored and 0 when it was not. The record is passed by pointer, so
  // it has to outlive the call, which a temporary argument does.
  LRESULT Append(const TrapDbRecord& r, WORD flags = 2) {
    return To(Browser(), OM_BROWSER_APPEND_TRAP, reinterpret_cast<LPARAM>(&r), flags);
  }
  std::vector<std::string> Events() {
    std::vector<std::string> events;
    for (const auto& row : dbbrowser::BrowserRows("Trap Database")) events.push_back(row[4]);
    return events;
  }

  // Read by SetUp, so a derived fixture has to change it in its constructor.
  bool withWindowClass_ = true;
  std::filesystem::path dir_;
  std::unique_ptr<win::Session> session_;
  HINSTANCE plugin_ = 0;
};

TEST_F(Logview, RegistrationMakesTheTrapFileTheClassTheInstanceAndTheSheet) {
  fw_test::BoxAnswers answers;
  const DWORD sheet = Register();
  ASSERT_TRUE(IsValidObjectId(sheet));
  EXPECT_TRUE(std::filesystem::exists(TrapFile()));  // a new installation: an empty trap file
  EXPECT_TRUE(IsValidObjectId(Browser()));
  EXPECT_TRUE(IsValidObjectId(FindInstanceByName(dbbrowser::kPhysObjectClass, "Traps")));
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(answers.boxes.empty()) << answers.boxes.front().caption;
  // Registered again with flag 1: the class is found by name, no second instance.
  auto registerClass = Export<DWORD (*)(WORD)>("REGISTERTRAPDBBROWSERCLASS");
  EXPECT_EQ(registerClass(1), FindClass("Trap Browser"));
  EXPECT_EQ(GetInstanceOfClass("Trap Browser", 1), 0u);
}

// Compares raw bytes at fixed offsets instead of reading through the table class, so a shifted
// column shows up here even if writer and reader agree with each other.
TEST_F(Logview, TrapsReachTheFileFieldByField) {
  ASSERT_TRUE(IsValidObjectId(Register()));
  EXPECT_EQ(To(Browser(), OM_BROWSER_APPEND_TRAP, 0, 2), 0);  // no record: nothing sent
  ASSERT_EQ(Append(Trap(1, "linkDown")), 1);
  ASSERT_EQ(Append(Trap(2, "coldStart")), 1);
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  const TrapDbRecord first = Trap(1, "linkDown");
  const uint8_t* r = records[0].data();
  ASSERT_EQ(records[0].size(), 479u);
  EXPECT_EQ(std::memcmp(r, &first.address, 68), 0);
  EXPECT_EQ(std::memcmp(r + 68, "\0\0\0\0", 4), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 72), "10.0.0.1");
  DWORD logged = 0;
  std::memcpy(&logged, r + 104, 4);
  // Only a lower bound can be checked, as the value differs from run to run.
  EXPECT_GT(logged, 1700000000u);  // the time of logging, now
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 108), "03.01.2027 06:00:00");
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 188), "linkDown");
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 443), "Major");
  // The colour 0x0000FF is stored low byte first, so its 0xFF is the first byte of the column.
  EXPECT_EQ(r[475], 0xFF);
}

TEST_F(Logview, TheBrowserOpensShowsNewTrapsAndSelectsAnAddress) {
  ASSERT_TRUE(IsValidObjectId(Register()));
  // Hosts alternate: traps 0, 2 and 4 come from host 1, traps 1, 3 and 5 from host 2. The
  // selections below rely on this split.
  for (int i = 0; i < 6; ++i) ASSERT_EQ(Append(Trap(static_cast<uint8_t>(i % 2 + 1), ("trap " + std::to_string(i)).c_str())), 1);
  const DWORD browser = static_cast<DWORD>(To(Browser(), OM_BROWSER_OPEN, 0, 0));
  ASSERT_TRUE(IsValidObjectId(browser));
  EXPECT_NE(To(Browser(), OM_BROWSER_QUERY_WINDOW), 0);
  // Kept: the same object without asking the collection.
  EXPECT_EQ(static_cast<DWORD>(To(Browser(), OM_BROWSER_OPEN, 0, 1)), browser);
  EXPECT_EQ(Events().back(), "trap 5");
  ASSERT_EQ(Append(Trap(1, "newest")), 1);  // flags 2: the browser reads its screen again
  EXPECT_EQ(Events().back(), "newest");

  // Only the address of this record is passed on, so its event text can stay empty.
  const TrapDbRecord two = Trap(2, "");
  ASSERT_EQ(To(Browser(), OM_BROWSER_SELECT, reinterpret_cast<LPARAM>(&two.address), 3), 1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"trap 1", "trap 3", "trap 5"}));
  const TrapDbRecord one = Trap(1, "");
  ASSERT_EQ(To(Browser(), OM_BROWSER_SELECT, reinterpret_cast<LPARAM>(&one.address), 3), 1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"trap 0", "trap 2", "trap 4", "newest"}));
  // No address: every record again.
  ASSERT_EQ(To(Browser(), OM_BROWSER_SELECT, 0, 3), 1);
  // The six traps from the loop and "newest".
  EXPECT_EQ(Events().size(), 7u);
  // The class answers its OM_CREATE with 0, and opens the browser all the same.
  EXPECT_EQ(To(FindClass("Trap Browser"), om::classobj::OM_CREATE), 0);
}

TEST_F(Logview, WithoutThePhysicalObjectNoTrapIsStored) {
  ASSERT_TRUE(IsValidObjectId(Register()));
  ShutDownObject(FindInstanceByName(dbbrowser::kPhysObjectClass, "Traps"));
  // Delivers what the shutdown may have posted before the append is tried.
  hubx::DispatchPosts();
  EXPECT_EQ(Append(Trap(1, "lost")), 0);
  EXPECT_TRUE(Records().empty());
}

// A failure late in registration has to leave nothing behind: Register() answers 0 and the class
// can no longer be found. The failure is armed first because it applies to the next sheet made.
TEST_F(Logview, ASheetThatCannotBeMadeTakesTheClassAway) {
  hostobjects::FailNextSheet();
  EXPECT_EQ(Register(), 0u);
  hubx::DispatchPosts();
  EXPECT_EQ(FindClass("Trap Browser"), 0u);
}

// The constructor runs before SetUp, in time for the host's window class to be left out.
class LogviewWithoutWindows : public Logview {
 protected:
  LogviewWithoutWindows() { withWindowClass_ = false; }
};

TEST_F(LogviewWithoutWindows, WithoutTheWindowClassTheClassIsNotRegistered) {
  EXPECT_EQ(Register(), 0u);
  EXPECT_EQ(FindClass("Trap Browser"), 0u);
}

}  // namespace

namespace {

// Stores the low byte first, as the record manager expects: 475 (0x01DB) becomes DB 01.
void Put16(BYTE* p, WORD v) { p[0] = static_cast<BYTE>(v), p[1] = static_cast<BYTE>(v >> 8); }

// Builds the old file with raw record-manager calls before the plug-in registers, so that
// registration itself finds it and has to ask.
TEST_F(Logview, AnOldTrapFileIsUpgradedAtRegistrationWithoutLosingARecord) {
  // A trap file of the previous layout (475 bytes a record, no column at 68) with three records.
  BYTE spec[48] = {};
  Put16(spec, 475), Put16(spec + 2, 4096), Put16(spec + 4, 2);
  const WORD flags = btrieve::kKeyDuplicates | btrieve::kKeyModifiable | btrieve::kKeyExtendedType;
  // Key descriptions take 16 bytes each, from offset 16, with the type 10 bytes in. Key positions
  // count from 1: the address at offset 0 is position 1.
  Put16(spec + 16, 1), Put16(spec + 18, 68), Put16(spec + 20, flags), spec[26] = btrieve::kString;
  // Position 101 is offset 100, where the old layout keeps the time of logging; the current one
  // has it at 104.
  Put16(spec + 32, 101), Put16(spec + 34, 4), Put16(spec + 36, flags), spec[42] = btrieve::kUnsignedBinary;
  WBTRVINIT("");  // started already or now: 0 or 2003
  std::string path = TrapFile();
  WORD length = sizeof spec;
  ASSERT_EQ(BTRCALL(btrieve::kCreate, nullptr, spec, &length, path.data(), 255, -1), 0);
  BYTE block[128] = {}, key[255];
  WORD none = 0;
  ASSERT_EQ(BTRCALL(btrieve::kOpen, block, nullptr, &none, path.data(), 255, 0), 0);
  for (int i = 0; i < 3; ++i) {
    BYTE old[475] = {};
    std::memcpy(old, "IP Address", 10);
    // Marks the record inside its address, which lies before the inserted column and so stays at
    // offset 35 after the upgrade.
    old[35] = static_cast<BYTE>(i);
    std::snprintf(reinterpret_cast<char*>(old + 184), 255, "old trap %d", i);
    // Set again for each call, because the record manager takes the length by pointer and may
    // write to it.
    length = sizeof old;
    ASSERT_EQ(BTRCALL(btrieve::kInsert, block, old, &length, key, 255, 0), 0);
  }
  ASSERT_EQ(BTRCALL(btrieve::kClose, block, nullptr, &none, nullptr, 0, 0), 0);

  {
    // The plug-in's own box, answered with Enter (OK) as an operator would.
    fw_test::BoxAnswers answers(VK_RETURN);
    ASSERT_TRUE(IsValidObjectId(Register()));
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].caption, "Trap Browser");
    EXPECT_TRUE(answers.Has(answers.boxes[0], "OK"));
    EXPECT_TRUE(answers.Has(answers.boxes[0], "Cancel"));
  }
  const auto records = Records();
  ASSERT_EQ(records.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(records[i].size(), 479u);
    EXPECT_EQ(records[i][35], i);
    // The event text moves from 184 to 188, behind the four new bytes at 68. Matching text and
    // index also shows that the order was kept.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(records[i].data() + 188)), "old trap " + std::to_string(i));
  }
  // The browser shows the old records and the new ones after them.
  ASSERT_EQ(Append(Trap(9, "after the upgrade")), 1);
  ASSERT_TRUE(IsValidObjectId(static_cast<DWORD>(To(Browser(), OM_BROWSER_OPEN, 0, 0))));
  EXPECT_EQ(Events(), (std::vector<std::string>{"old trap 0", "old trap 1", "old trap 2", "after the upgrade"}));
}

}  // namespace
