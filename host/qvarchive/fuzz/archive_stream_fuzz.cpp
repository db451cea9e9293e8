// Any byte string read as an archive stream: reads stay inside the data and never crash.
#include <cstddef>
#include <cstdint>

#include "archive_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvarc::Reader r(data, size);
  char text[16];
  uint8_t bytes[8];
  for (size_t step = 0; step < 4096 && !r.Failed(); ++step) {
    uint8_t choice = static_cast<uint8_t>(step * 7 + size);
    bool isRef;
    uint32_t id;
    uint16_t w;
    uint8_t b;
    switch (choice % 7) {
      case 0: r.String(text, sizeof text); break;
      case 1: r.Bytes(bytes, choice % 9); break;
      case 2: r.Reference(id); break;
      case 3: r.Word(w); break;
      case 4: r.Byte(b); break;
      case 5: if (r.NextIsObject()) r.ObjectBegin(isRef, id); break;
      default: r.ObjectEnd(); break;
    }
  }
  return 0;
}
