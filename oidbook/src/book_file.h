// The open compiled MIB file. The book keeps it open while loaded: descriptions and references
// are read from it on demand.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace oidbook {

// Turns the path a caller gives (Windows form, "\" or "/") into the path opened here.
std::string HostPath(const char* path);

class BookFile {
 public:
  BookFile() = default;
  BookFile(const BookFile&) = delete;
  BookFile& operator=(const BookFile&) = delete;
  ~BookFile() { Close(); }

  bool Open(const std::string& path);
  void Close();
  bool is_open() const { return fd_ >= 0; }
  // Reads up to `size` bytes at `offset`; the number of bytes read (0 past the end or on error).
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;

 private:
  int fd_ = -1;
};

}  // namespace oidbook
