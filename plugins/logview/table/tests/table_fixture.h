// A Windows directory, the trap database's data folder and LOGVIEW's language library for each test;
// the record manager started; the boxes the table layer shows recorded and answered.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "btr_table.h"
#include "win_session.h"

namespace btr_test {

struct SeenBox {
  std::string caption, text;
  UINT style = 0;
};

// Records every box and answers it with answer (IDOK unless a test says otherwise).
std::vector<SeenBox>& Boxes();
void AnswerBoxesWith(int answer);

// A table description built in memory.
class Description {
 public:
  Description& Word(uint16_t w);
  Description& Long(uint32_t v);
  Description& Text(const std::string& s);
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class TableTest : public ::testing::Test {
 public:
  static constexpr HINSTANCE kDescriptions = 0x5ABC;
  void SetUp() override;
  void TearDown() override;

  // Attaches RCDATA resources (name, bytes) to kDescriptions.
  void AttachDescriptions(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& resources);
  // The data folder as a Windows path ("C:\tmp\...\data") and as a Linux one.
  std::string WindowsData() const;
  std::string LinuxData() const { return root_ + "/data"; }
  std::string TrapFile() const { return LinuxData() + "/QVTRAP2.DAT"; }
  // Creates a file for the table's description with StructureOf.
  void CreateFileFor(btr::BtrTable& table);
  static std::string Read(const std::string& linuxPath);

  std::string root_;
  std::unique_ptr<win::Session> session_;
  HINSTANCE language_ = 0;
  bool attached_ = false;
};

// The record manager's answer to a record's bytes read with sqlite3's help-free path: the whole
// records table of a file, in physical order.
std::vector<std::vector<uint8_t>> RecordsOf(const std::string& linuxPath);

// SQLite's integrity check of a record-manager file answers "ok".
bool IntegrityOk(const std::string& linuxPath);

}  // namespace btr_test
