// mibc: compiles MIB modules (SMIv1 and SMIv2) into a compiled MIB file, "OIDBOOK.BIN".
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "book_assembly.h"
#include "mib_reader.h"

namespace {

int Usage() {
  std::cerr << "usage: mibc [-o OIDBOOK.BIN] [-p FOLDER]... [-l LEVEL] [-q] [-k] MODULE-FILE...\n"
               "  -o  the file to write (default OIDBOOK.BIN)\n"
               "  -p  a folder where imported modules are looked for (the module files' folders are searched first)\n"
               "  -l  which parser diagnostics to report, 0 (none) to 9 (all); default 3\n"
               "  -q  report only what the compiler itself leaves out\n"
               "  -k  keep going: write the book from what compiled when a named module could not be\n"
               "      compiled whole (by default nothing is written and the exit status is 1)\n"
               "Where two modules define the same thing, the one named later wins.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  mibc::ReadOptions options;
  std::string output = "OIDBOOK.BIN";
  std::vector<std::string> extraPath;
  bool keepGoing = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "-o" || a == "-p" || a == "-l") && i + 1 < argc) {
      std::string v = argv[++i];
      if (a == "-o") output = v;
      else if (a == "-p") extraPath.push_back(v);
      else options.errorLevel = std::atoi(v.c_str());
    } else if (a == "-q") {
      options.errorLevel = 0;
    } else if (a == "-k") {
      keepGoing = true;
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      options.files.push_back(a);
    }
  }
  if (options.files.empty()) return Usage();
  for (const std::string& f : options.files) {
    std::size_t slash = f.rfind('/');
    std::string folder = slash == std::string::npos ? "." : f.substr(0, slash);
    if (std::find(options.path.begin(), options.path.end(), folder) == options.path.end())
      options.path.push_back(folder);
  }
  options.path.insert(options.path.end(), extraPath.begin(), extraPath.end());

  auto report = [](const std::string& line) { std::cerr << "mibc: " << line << "\n"; };
  mibc::Mibs mibs = mibc::ReadMibs(options, report);
  if (mibs.modules.size() == mibs.firstNamed) {
    std::cerr << "mibc: no module could be loaded; nothing written\n";
    return 1;
  }
  if (!mibs.incomplete.empty() && !keepGoing) {
    std::string names;
    for (const std::string& m : mibs.incomplete) names += (names.empty() ? "" : ", ") + m;
    std::cerr << "mibc: not compiled whole: " << names << "; " << output << " not written (-k writes what compiled)\n";
    return 1;
  }
  try {
    mibc::AssembleBook(std::move(mibs), report).Write(output);
  } catch (const oidbook_writer::BookError& e) {
    std::cerr << "mibc: error: " << e.what() << "; " << output << " not written\n";
    return 1;
  }
  return 0;
}
