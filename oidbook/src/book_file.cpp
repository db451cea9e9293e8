/*
 * Wraps one read-only descriptor, -1 when closed, and reads at absolute offsets, so calls share no
 * file position.
 */
#include "book_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace oidbook {

std::string HostPath(const char* path) {
  std::string p(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

bool BookFile::Open(const std::string& path) {
  // Reopening must release the old descriptor first, or it would leak.
  Close();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd_ >= 0 && (fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode))) Close();  // a folder opens but is no book
  return fd_ >= 0;
}

void BookFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::size_t BookFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  if (fd_ < 0 || offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return 0;
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  // pread may deliver less than asked, so the loop continues until the size is reached, the file
  // ends or an error other than an interrupting signal occurs.
  while (done < size) {
    ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace oidbook
