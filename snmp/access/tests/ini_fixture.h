// A Windows directory of the test's own, with the product INI file the test writes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "win_paths.h"

class IniFixture {
 public:
  IniFixture() {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("snmpaccess-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(dir_);
    win::SetWindowsDirectoryFolder(dir_.string());
  }
  ~IniFixture() { std::filesystem::remove_all(dir_); }
  void WriteIni(const std::string& text) const { std::ofstream(dir_ / "TOLVEX20.INI", std::ios::binary) << text; }
  std::filesystem::path Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};
