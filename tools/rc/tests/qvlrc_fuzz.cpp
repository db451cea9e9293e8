// Any script text: the compiler must compile it or stop with an error, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "compiler.h"
#include "preprocessor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    qvlrc::Preprocessor pre({});
    const std::string text(reinterpret_cast<const char*>(data), size);
    const qvlrc::Script s = qvlrc::Compile(pre.RunText("fuzz.rc", text));
    win::qvl::Write(s.entries);
  } catch (const qvlrc::CompileError&) {
  }
  return 0;
}
