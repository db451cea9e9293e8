// The trap road in the desktop session as an operator runs it: PORTKEP2, PORTKEEP, ALERTVOY and EVTSINK
// from the session executable, with TRAPSTND standing in for the trap browser and reporting what reached
// the actions. Traps come from net-snmp's snmptrap and, for the storm, from a paced sender of the test.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "peers/peers.h"
#include "session_process.h"
#include "support/snmp_units.h"

#if !defined(STAND_IN_DIR) || !defined(DEFAULT_BOOK) || !defined(SHOT_DIR)
#error STAND_IN_DIR names the folder of TRAPSTND, DEFAULT_BOOK the default MIB
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Tick {
  unsigned long ms = 0, records = 0, beeps = 0, lines = 0, bytes = 0;
};

class TrapRoad : public ::testing::Test {
 protected:
  void StartSession(const std::vector<std::string>& standIn, const std::string& screenshot = "") {
    port_ = FreeUdpPort();
    report_ = fs::temp_directory_path() / ("trapstnd-" + std::to_string(getpid()) + ".log");
    std::vector<std::string> lines = {"File=" + report_.string()};
    lines.insert(lines.end(), standIn.begin(), standIn.end());
    session_ = std::make_unique<SessionProcess>(std::map<std::string, std::vector<std::string>>{
        {"PORTKEP2", {"LocalPort=" + std::to_string(port_)}},
        {"Plugins", {"Load=PORTKEEP ALERTVOY EVTSINK TRAPSTND"}},
        {"SNMP", {"MIB=" DEFAULT_BOOK}},
        {"TrapStandIn", lines}});
    std::vector<std::string> args = {"--module-path", STAND_IN_DIR};
    if (!screenshot.empty()) args.insert(args.end(), {"--screenshot", screenshot});
    session_->Start(args);
    ASSERT_TRUE(session_->WaitFor("tolvex-session: running", 10000)) << session_->err();
    ASSERT_TRUE(WaitTick([](const Tick&) { return true; }, 10000)) << "the stand-in reports: " << session_->err();
  }
  void TearDown() override {
    if (session_) {
      EXPECT_EQ(session_->Stop(), 0) << session_->err();
    }
    fs::remove(report_);
  }
  std::vector<std::string> Lines(const std::string& kind) const {
    std::ifstream in(report_);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
      if (line.rfind(kind, 0) == 0) out.push_back(line);
    return out;
  }
  std::vector<Tick> Ticks() const {
    std::vector<Tick> ticks;
    for (const std::string& line : Lines("tick ")) {
      Tick t;
      std::istringstream(line.substr(5)) >> t.ms >> t.records >> t.beeps >> t.lines >> t.bytes;
      ticks.push_back(t);
    }
    return ticks;
  }
  bool WaitTick(const std::function<bool(const Tick&)>& done, int ms) const {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      const std::vector<Tick> ticks = Ticks();
      if (!ticks.empty() && done(ticks.back())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  long RssKb() const {
    std::ifstream status("/proc/" + std::to_string(session_->pid()) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
  }
  int SendTrap(std::vector<std::string> args) {
    std::vector<std::string> command = {"snmptrap", "-v", "1", "-c", "public", "127.0.0.1:" + std::to_string(port_)};
    command.insert(command.end(), args.begin(), args.end());
    return peers::Run(command, std::chrono::seconds(10));
  }

  int port_ = 0;
  fs::path report_;
  std::unique_ptr<SessionProcess> session_;
};

TEST_F(TrapRoad, GenericNamedAndUnknownTrapsReachTheirActions) {
  if (!peers::Installed("snmptrap")) GTEST_SKIP() << "snmptrap missing";
  // The desktop as the operator sees it at the end, its trap window showing the three lines (written to
  // the build folder; docs/reference-look keeps the copy that was looked at).
  const std::string shot = SHOT_DIR "/trap-road-desktop.png";
  fs::remove(shot);
  StartSession({"Records=1", "Severity=2"}, shot);
  ASSERT_EQ(SendTrap({"", "", "0", "0", ""}), 0);                                // coldStart
  ASSERT_EQ(SendTrap({"1.3.6.1.4.1.8072.4", "", "6", "1", ""}), 0);             // nsNotifyStart of the MIB
  ASSERT_EQ(SendTrap({"1.3.6.1.4.1.99999", "", "6", "42", "", "1.3.6.1.2.1.1.5.0", "s", "road; `id` $(id)"}), 0);
  ASSERT_TRUE(WaitTick([](const Tick& t) { return t.records >= 3 && t.beeps >= 3 && t.lines >= 3; }, 10000))
      << session_->err();
  const std::vector<std::string> records = Lines("record|");
  ASSERT_EQ(records.size(), 3u);
  for (const std::string& r : records) {
    EXPECT_EQ(r.rfind("record|Critical|127.0.0.1|255|", 0), 0u) << "severity 2, its name and colour: " << r;
  }
  EXPECT_NE(records[0].find("|coldStart"), std::string::npos) << records[0];
  EXPECT_NE(records[1].find("|nsNotifyStart"), std::string::npos) << records[1];
  EXPECT_NE(records[2].find("99999 specific 42 - "), std::string::npos) << records[2];
  EXPECT_NE(records[2].find(" = road; `id` $(id)"), std::string::npos) << records[2];
  const Tick last = Ticks().back();
  EXPECT_EQ(last.bytes, 3u * 471u) << "three 471-byte records";
  EXPECT_EQ(last.beeps, 3u) << "Warning Sounds reached the sound back end's recorder";
  EXPECT_EQ(last.lines, 3u) << "one trap window line a trap";
  EXPECT_NE(Lines("line|").back().find("99999 specific 42"), std::string::npos);
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  session_.reset();
  EXPECT_TRUE(fs::exists(shot));
}

// Sends the same v1 trap at a fixed rate for a time; the number sent.
long SendStorm(int port, double rate, double seconds) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const units::Bytes trap = units::Trap(4242, "public");
  const auto start = Clock::now();
  long sent = 0;
  const long total = static_cast<long>(rate * seconds);
  while (sent < total) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const long due = std::min(total, static_cast<long>(elapsed * rate) + 1);
    for (; sent < due; ++sent)
      if (sendto(fd, trap.data(), trap.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  close(fd);
  return sent;
}

TEST_F(TrapRoad, AStormOfTenThousandTrapsASecondForTenSeconds) {
  StartSession({});
  const long before = RssKb();
  const long sent = SendStorm(port_, 10000, 10);
  ASSERT_TRUE(WaitTick([&](const Tick& t) { return t.records >= static_cast<unsigned long>(sent); }, 20000))
      << "records: " << Ticks().back().records << " of " << sent << "\n" << session_->err();
  const std::vector<Tick> ticks = Ticks();
  unsigned long longestGap = 0;
  for (size_t i = 1; i < ticks.size(); ++i) longestGap = std::max(longestGap, ticks[i].ms - ticks[i - 1].ms);
  const long after = RssKb();
  EXPECT_EQ(ticks.back().records, static_cast<unsigned long>(sent)) << "every trap reached the trap manager";
  EXPECT_LE(longestGap, 1000u) << "the session's message loop kept turning";
  EXPECT_LE(after - before, 64 * 1024) << "memory stays bounded: " << before << " kB before, " << after << " kB after";
  std::cout << "storm: " << sent << " traps, " << ticks.back().records << " records, longest tick gap " << longestGap
            << " ms, RSS " << before << " -> " << after << " kB\n";
}

}  // namespace
