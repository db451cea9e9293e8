// Structure blocks and extended-get descriptors come from callers: parse any bytes as both, and use
// what parses to encode keys and run filters over a record.
#include <cstddef>
#include <cstdint>

#include "extended_get.h"
#include "file_structure.h"
#include "key_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace btrieve;
  if (size < 2) return 0;
  const size_t split = data[0] % size;
  FileStructure fs;
  if (ParseStructure(data + 1, split, &fs) != kOk) return 0;
  Bytes record(fs.recordLength, 0xA5);
  Bytes key;
  for (const Key& k : fs.keys) {
    EncodeRecordKey(fs, k, record.data(), &key);
    Bytes value(k.length, 0x5A);
    EncodeKeyValue(fs, k, value.data());
  }
  const size_t rest = size - 1 - split;
  ExtendedDescriptor d;
  if (ParseExtended(data + 1 + split, static_cast<uint16_t>(rest > 0xFFFF ? 0xFFFF : rest), fs, &d) == kOk) {
    Bytes reply;
    if (PassesFilter(d, fs, record)) AppendExtracted(d, 1, record, &reply);
  }
  return 0;
}
