#include "archive_io.h"

#include <vector>

#include "host_messages.h"
#include "om_messages.h"

namespace alertvoy {

using namespace om::archive;

bool ArchiveIo::Word(WORD value) { return self_.Send(archive_, OM_ARC_WRITE_WORD, value) == 0; }

bool ArchiveIo::String(const std::string& text) {
  return self_.Send(archive_, OM_ARC_WRITE_STRING, reinterpret_cast<LPARAM>(text.c_str())) == 0;
}

bool ArchiveIo::Bytes(const void* data, size_t length) {
  return self_.Send(archive_, OM_ARC_WRITE_BYTES, reinterpret_cast<LPARAM>(data), static_cast<LPARAM>(length)) == 0;
}

bool ArchiveIo::Object(DWORD id) { return self_.Send(archive_, OM_ARC_WRITE_OBJECT, id) == 1; }

bool ArchiveIo::ReadWord(WORD& value) {
  return self_.Send(archive_, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&value)) == 0;
}

bool ArchiveIo::ReadString(std::string& text, size_t bufferSize) {
  std::vector<char> buffer(bufferSize, 0);
  if (self_.Send(archive_, OM_ARC_READ_STRING, reinterpret_cast<LPARAM>(buffer.data()),
                 static_cast<LPARAM>(bufferSize)) != 0)
    return false;
  buffer.back() = 0;
  text = buffer.data();
  return true;
}

bool ArchiveIo::ReadBytes(void* data, size_t length) {
  return self_.Send(archive_, OM_ARC_READ_BYTES, reinterpret_cast<LPARAM>(data), static_cast<LPARAM>(length)) == 0;
}

bool ArchiveIo::ReadObject(DWORD& id) {
  id = static_cast<DWORD>(self_.Send(archive_, OM_ARC_READ_OBJECT));
  return IsValidObjectId(id);
}

}  // namespace alertvoy
