// A compiled MIB cut into its parts, for tests that damage one part and put the file together
// again, with checksums that agree (so the damage reaches the structural checks) or not.
#pragma once
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "oidbook_format.h"

namespace oidbook_test {

namespace fmt = oidbook::format;

// From cuts a file up and Bytes joins the parts again, so a test edits the members in between. A
// Block value indexes both blocks and kFields, so the order of the enumerators and of kFields must
// stay the same.
struct RawBook {
  enum Block { kNodes, kNames, kTraps, kTrapStrings };
  std::vector<std::uint8_t> header;
  std::array<std::vector<std::uint8_t>, 4> blocks;
  std::vector<std::uint8_t> descrs, refers;

  static constexpr const fmt::BlockFields* kFields[4] = {&fmt::kNodeBlock, &fmt::kNameBlock, &fmt::kTrapBlock,
                                                          &fmt::kTrapStringBlock};

  // Takes offsets and sizes from the header without bounds checks, so the file must be well
  // formed.
  static RawBook From(const std::vector<std::uint8_t>& file) {
    RawBook r;
    r.header.assign(file.begin(), file.begin() + fmt::kHeaderSize);
    for (int b = 0; b < 4; ++b) {
      std::size_t at = fmt::Get32(&file[kFields[b]->offset]);
      r.blocks[b].assign(file.begin() + at, file.begin() + at + fmt::Get16(&file[kFields[b]->size]));
    }
    auto area = [&](std::size_t offsetField, std::size_t sizeField) {
      std::size_t at = fmt::Get32(&file[offsetField]);
      return std::vector<std::uint8_t>(file.begin() + at, file.begin() + at + fmt::Get32(&file[sizeField]));
    };
    r.descrs = area(fmt::kDescrAreaOffset, fmt::kDescrAreaSize);
    r.refers = area(fmt::kReferAreaOffset, fmt::kReferAreaSize);
    return r;
  }

  // Lays the parts out back to back and recomputes each block's offset, size and checksum, so
  // earlier edits to those header fields are lost; a checksum meant to disagree has to be patched
  // into the result. The two text areas get new offsets only: their size fields stay as header
  // holds them.
  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> file = header;
    for (int b = 0; b < 4; ++b) {
      // The size before the insert is where the block will start, so the first one lands right
      // after the header.
      fmt::Put32(&file[kFields[b]->offset], static_cast<std::uint32_t>(file.size()));
      fmt::Put16(&file[kFields[b]->size], static_cast<std::uint16_t>(blocks[b].size()));
      fmt::Put16(&file[kFields[b]->checksum], fmt::Checksum(blocks[b].data(), blocks[b].size()));
      file.insert(file.end(), blocks[b].begin(), blocks[b].end());
    }
    fmt::Put32(&file[fmt::kDescrAreaOffset], static_cast<std::uint32_t>(file.size()));
    file.insert(file.end(), descrs.begin(), descrs.end());
    fmt::Put32(&file[fmt::kReferAreaOffset], static_cast<std::uint32_t>(file.size()));
    file.insert(file.end(), refers.begin(), refers.end());
    return file;
  }

  // A 16-bit field of node k.
  void SetNode16(std::size_t k, std::size_t field, std::uint16_t v) {
    // Unchecked: k counts from 0 and must be below NodeRecords(); field is a byte offset within
    // the record.
    fmt::Put16(&blocks[kNodes][k * fmt::kNodeSize + field], v);
  }
  std::uint16_t Node16(std::size_t k, std::size_t field) const {
    return fmt::Get16(&blocks[kNodes][k * fmt::kNodeSize + field]);
  }
  // Integer division: a partial record at the end of a cut block is not counted.
  std::size_t NodeRecords() const { return blocks[kNodes].size() / fmt::kNodeSize; }
};

inline std::string WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace oidbook_test
