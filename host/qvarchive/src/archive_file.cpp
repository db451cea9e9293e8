/*
 * Moves whole archive streams between memory and disk. Reading fills a buffer sized by fstat;
 * writing fills a temporary file and renames it over the target. System errors come back as
 * kIoError, an oversized file as kDamaged.
 */
#include "archive_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qvarc {
namespace {

// write may accept fewer bytes than offered, so the rest is offered again.
bool WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

Status ReadArchiveFile(const std::string& path, std::vector<uint8_t>& data) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return kIoError;
  struct stat st {};
  Status status = kOk;
  // Only a regular file has a size that tells how much to read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    status = kIoError;
  } else if (static_cast<uint64_t>(st.st_size) > kMaxStreamSize) {
    status = kDamaged;
  } else {
    data.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < data.size()) {
      ssize_t r = ::read(fd, data.data() + got, data.size() - got);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
    // The file became shorter while it was being read.
    if (got != data.size()) status = kIoError;
  }
  ::close(fd);
  return status;
}

Status ReplaceArchiveFile(const std::string& path, const std::vector<uint8_t>& data) {
  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return kIoError;
  // mkstemp makes the file private; the archive keeps the mode of the file it replaces.
  struct stat old {};
  ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 0777) : 0644);
  // Flushed before the rename, so the new name does not precede its data.
  bool ok = WriteAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
  // close stands first so that it runs even after a failed write.
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return kOk;
  ::unlink(temp.c_str());
  return kIoError;
}

}  // namespace qvarc
