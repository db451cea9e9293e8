// The archive messages as an object of this module sends them to an archive object: each call
// answers whether the archive did it (0 for the plain writes and reads, exactly 1 for an object
// written, a valid id for an object read).
#pragma once

#include <string>

#include "qvleaf.h"

namespace alertvoy {

class ArchiveIo {
 public:
  ArchiveIo(QVLeaf& self, DWORD archiveId) : self_(self), archive_(archiveId) {}

  bool Word(WORD value);
  bool String(const std::string& text);
  bool Bytes(const void* data, size_t length);
  bool Object(DWORD id);

  bool ReadWord(WORD& value);
  // At most bufferSize - 1 characters, as a buffer of that size holds them.
  bool ReadString(std::string& text, size_t bufferSize);
  bool ReadBytes(void* data, size_t length);
  bool ReadObject(DWORD& id);

 private:
  QVLeaf& self_;
  DWORD archive_;
};

}  // namespace alertvoy
