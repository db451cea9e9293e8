// Writes the fuzzer's seed books into the folder given: small books of the writer and a copy
// of the default book.
#include <filesystem>
#include <iostream>

#include "raw_book.h"
#include "sample_books.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_seeds FOLDER DEFAULT-BOOK\n";
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  // Byte 0 set asks the fuzzer to keep the checksums agreeing (the loader does not read it).
  for (std::uint8_t fix : {0, 1}) {
    std::string suffix = fix ? "-fixed.bin" : ".bin";
    std::vector<std::uint8_t> mini = oidbook_test::MiniMib().Build(), repeated = oidbook_test::RepeatedNames().Build();
    mini[0] = repeated[0] = fix;
    oidbook_test::WriteFile((dir / ("mini-mib" + suffix)).string(), mini);
    oidbook_test::WriteFile((dir / ("repeated-names" + suffix)).string(), repeated);
  }
  std::filesystem::copy_file(argv[2], dir / "default-book.bin", std::filesystem::copy_options::overwrite_existing);
  return 0;
}
