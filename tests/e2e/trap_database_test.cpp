// The trap database on the whole road in the desktop session: net-snmp's snmptrap sends v1 traps to
// PORTKEP2; PORTKEEP, EVTSINK and ALERTVOY's Trap Database action hand them to LOGVIEW, which writes
// QVTRAP2.DAT through the host's database browser. sqlite3 reads the file as the session wrote it.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <filesystem>
#include <thread>

#include "peers/peers.h"
#include "session_process.h"
#include "support/snmp_units.h"

#if !defined(MODULE_DIR) || !defined(DEFAULT_BOOK)
#error MODULE_DIR names the folder of QVWINREG, DEFAULT_BOOK the default MIB
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Stored {
  std::string addressName, event, severity;
};

class TrapDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = fs::temp_directory_path() / ("trapdb-" + std::to_string(getpid()));
    fs::create_directories(data_);
  }
  void TearDown() override {
    if (session_) {
      EXPECT_EQ(session_->Stop(), 0) << session_->err();
    }
    session_.reset();
    fs::remove_all(data_);
  }
  void StartSession() {
    port_ = FreeUdpPort();
    session_ = std::make_unique<SessionProcess>(std::map<std::string, std::vector<std::string>>{
        {"PORTKEP2", {"LocalPort=" + std::to_string(port_)}},
        {"Plugins", {"Load=PORTKEEP ALERTVOY EVTSINK QVWINREG LOGVIEW"}},
        {"SNMP", {"MIB=" DEFAULT_BOOK}},
        {"LOGVIEW", {"DBPath=" + data_.string()}}});
    session_->Start({"--module-path", MODULE_DIR});
    ASSERT_TRUE(session_->WaitFor("tolvex-session: running", 10000)) << session_->err();
    ASSERT_TRUE(WaitFor([&] { return fs::exists(TrapFile()); }, 10000)) << "no trap file\n" << session_->err();
  }
  fs::path TrapFile() const { return data_ / "QVTRAP2.DAT"; }
  // The records as sqlite3 reads them, oldest first.
  std::vector<Stored> Records(const char* where = "") const {
    std::vector<Stored> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(TrapFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 2000);
      sqlite3_stmt* st = nullptr;
      const std::string sql = std::string("SELECT data FROM records ") + where + " ORDER BY position";
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
          const auto* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
          if (sqlite3_column_bytes(st, 0) != 479) continue;
          out.push_back({std::string(p + 72, strnlen(p + 72, 32)), std::string(p + 188, strnlen(p + 188, 255)),
                         std::string(p + 443, strnlen(p + 443, 32))});
        }
      }
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
  }
  size_t Count() const {
    sqlite3* db = nullptr;
    size_t n = 0;
    if (sqlite3_open_v2(TrapFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 2000);
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT count(*) FROM records", -1, &st, nullptr) == SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW)
        n = static_cast<size_t>(sqlite3_column_int64(st, 0));
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
  }
  static bool WaitFor(const std::function<bool()>& done, int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
  }
  int SendTrap(std::vector<std::string> args) {
    std::vector<std::string> command = {"snmptrap", "-v", "1", "-c", "public", "127.0.0.1:" + std::to_string(port_)};
    command.insert(command.end(), args.begin(), args.end());
    return peers::Run(command, std::chrono::seconds(10));
  }

  fs::path data_;
  int port_ = 0;
  std::unique_ptr<SessionProcess> session_;
};

TEST_F(TrapDatabase, SnmptrapTrapsAreStoredInTheTrapFile) {
  if (!peers::Installed("snmptrap")) GTEST_SKIP() << "snmptrap missing";
  StartSession();
  ASSERT_EQ(SendTrap({"", "", "0", "0", ""}), 0);                     // coldStart
  ASSERT_EQ(SendTrap({"1.3.6.1.4.1.8072.4", "", "6", "1", ""}), 0);  // nsNotifyStart of the MIB
  ASSERT_EQ(SendTrap({"1.3.6.1.4.1.99999", "", "6", "42", "", "1.3.6.1.2.1.1.5.0", "s", "road"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Count() >= 3; }, 10000)) << Count() << " records\n" << session_->err();
  const std::vector<Stored> records = Records();
  ASSERT_EQ(records.size(), 3u);
  for (const Stored& r : records) EXPECT_EQ(r.addressName, "127.0.0.1");
  EXPECT_NE(records[0].event.find("coldStart"), std::string::npos) << records[0].event;
  EXPECT_NE(records[1].event.find("nsNotifyStart"), std::string::npos) << records[1].event;
  EXPECT_NE(records[2].event.find("99999 specific 42"), std::string::npos) << records[2].event;
}

// Sends the same v1 trap at a fixed rate until told to stop; the number sent.
long SendStorm(int port, double rate, const std::atomic<bool>& stop) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const units::Bytes trap = units::Trap(4242, "public");
  const auto start = Clock::now();
  long sent = 0;
  while (!stop) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    for (const long due = static_cast<long>(elapsed * rate) + 1; sent < due; ++sent)
      if (sendto(fd, trap.data(), trap.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  close(fd);
  return sent;
}

TEST_F(TrapDatabase, ASessionKilledInAStormKeepsEveryStoredRecord) {
  StartSession();
  std::atomic<bool> stop = false;
  long sent = 0;
  std::thread sender([&] { sent = SendStorm(port_, 5000, stop); });
  ASSERT_TRUE(WaitFor([&] { return Count() >= 2000; }, 20000)) << Count() << " records\n" << session_->err();
  // What a reader saw stored while the storm went on is there after the kill.
  const size_t seen = Count();
  kill(session_->pid(), SIGKILL);
  stop = true;
  sender.join();
  session_->WaitExit(5000);
  session_.reset();
  const size_t after = Count();
  EXPECT_GE(after, seen);
  EXPECT_LE(after, static_cast<size_t>(sent));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(TrapFile().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
  sqlite3_finalize(st);
  sqlite3_close(db);
  // Every record is whole.
  for (const Stored& r : Records()) ASSERT_NE(r.event.find("specific"), std::string::npos) << r.event;
  std::cout << "killed in a storm: " << sent << " sent, " << seen << " seen stored, " << after << " in the file\n";
}

}  // namespace
