/*
 * Builds a separate environment for each table test and takes it down again: a temporary folder,
 * INI entries, the language library, a message box hook and the running record manager. Boxes
 * shown by the code under test go to the hook, which adds them to one shared list and returns the
 * preset answer. Descriptions are put together byte by byte, attached as resources of a made-up
 * module and loaded from there by the tables. The last two functions open a file directly with
 * SQLite, so tests can check what was stored without going through the record manager.
 */
#include "table_fixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ini_access.h"
#include "language_texts.h"
#include "message_box.h"
#include "windows.h"
#include "qvl_container.h"
#include "trap_file.h"
#include "win_module.h"
#include "win_paths.h"
#include "win_profile.h"
#include "win_resources.h"

namespace btr_test {
namespace {

int answer = IDOK;

int RecordBox(HWND, LPCSTR text, LPCSTR caption, UINT style) {
  // A null pointer is recorded as empty text, since a std::string cannot be built from null.
  Boxes().push_back({caption ? caption : "", text ? text : "", style});
  return answer;
}

}  // namespace

std::vector<SeenBox>& Boxes() {
  static std::vector<SeenBox> boxes;
  return boxes;
}

void AnswerBoxesWith(int a) { answer = a; }

Description& Description::Word(uint16_t w) {
  // Low byte first: 300, which is 0x012C, is stored as 2C 01. Long likewise puts its low word
  // first.
  bytes_.push_back(static_cast<uint8_t>(w));
  bytes_.push_back(static_cast<uint8_t>(w >> 8));
  return *this;
}

Description& Description::Long(uint32_t v) { return Word(static_cast<uint16_t>(v)).Word(static_cast<uint16_t>(v >> 16)); }

Description& Description::Text(const std::string& s) {
  bytes_.insert(bytes_.end(), s.begin(), s.end());
  bytes_.push_back(0);
  return *this;
}

void TableTest::SetUp() {
  // A writable array, because mkdtemp replaces the X's in place.
  char pattern[] = "/tmp/logview-table-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root_ = pattern;
  std::filesystem::create_directories(root_ + "/win");
  std::filesystem::create_directories(LinuxData());
  win::SetWindowsDirectoryFolder(root_ + "/win");
  session_ = std::make_unique<win::Session>(win::SessionOptions{});
  language_ = LoadLibrary(LANG_DIR "/LOGVIEW_.QVL");
  // LoadLibrary reports failure as a small error number, so only a value above 32 is a handle.
  // TearDown tests the same limit before freeing.
  ASSERT_GT(language_, 32);
  qv::SetResourceModule(language_);
  ASSERT_TRUE(WritePrivateProfileString("LOGVIEW", "DBPath", WindowsData().c_str(), "TOLVEX20.INI"));
  ASSERT_TRUE(WritePrivateProfileString("LOGVIEW", "DBPath", WindowsData().c_str(), "WIN.INI"));
  // The list and the answer outlive a test, so both are reset here, before the hook is set and the
  // record manager starts.
  Boxes().clear();
  AnswerBoxesWith(IDOK);
  qv::SetMessageBoxProc(&RecordBox);
  ASSERT_TRUE(btr::StartBtrieve("/m:40"));
}

void TableTest::TearDown() {
  // The record manager stops first, while its files still exist, and the folder goes last. The
  // language library is freed only after its texts and the resource module setting are released.
  btr::StopBtrieve();
  btr::FreeNetWareLibrary();
  qv::SetMessageBoxProc(nullptr);
  FreeLanguageTexts();
  qv::SetResourceModule(0);
  if (language_ > 32) FreeLibrary(language_);
  if (attached_) win::DetachModuleResources(kDescriptions);
  session_.reset();
  std::filesystem::remove_all(root_);
}

void TableTest::AttachDescriptions(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& resources) {
  std::vector<win::qvl::Entry> entries;
  // Type 10 is RCDATA, given by number, while the resource itself is found by name.
  for (const auto& [name, bytes] : resources) entries.push_back({{10, ""}, {0, name}, bytes});
  const std::vector<uint8_t> image = win::qvl::Write(entries);
  std::string error;
  ASSERT_TRUE(win::AttachModuleResources(kDescriptions, image.data(), image.size(), &error)) << error;
  attached_ = true;
}

std::string TableTest::WindowsData() const { return win::WindowsPathOf(LinuxData()); }

void TableTest::CreateFileFor(btr::BtrTable& table) {
  // The description must be loaded first, as both the structure and the path are taken from it.
  ASSERT_TRUE(table.CreateWithStructure(btr::StructureOf(table), table.GetFilePath().c_str(),
                                        btrieve::kCreateNoReplace));
}

std::string TableTest::Read(const std::string& linuxPath) {
  std::ifstream in(linuxPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Read-write, so that closing takes the WAL files away again as the record manager does.
std::vector<std::vector<uint8_t>> RecordsOf(const std::string& linuxPath) {
  std::vector<std::vector<uint8_t>> records;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(linuxPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite can hand out a handle even when opening fails, so it is closed on this path too;
    // closing null does nothing.
    sqlite3_close(db);
    return records;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT data FROM records ORDER BY position", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      // The blob pointer is valid only until the next step, so the bytes are copied into the
      // vector at once.
      const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(st, 0));
      records.emplace_back(p, p + sqlite3_column_bytes(st, 0));
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return records;
}

bool IntegrityOk(const std::string& linuxPath) {
  sqlite3* db = nullptr;
  bool ok = false;
  if (sqlite3_open_v2(linuxPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    // A sound file gives the single row ok and a damaged one gives messages instead, so the first
    // row decides. A file that cannot be opened counts as not ok.
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return ok;
}

}  // namespace btr_test
