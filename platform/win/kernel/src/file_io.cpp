/*
 * Reads a regular file into memory up to a size limit, and replaces a file by renaming a finished
 * temporary file over it. Both functions work on host paths, retry calls that a signal interrupts,
 * and close the descriptors they open.
 */
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace win::kernel {

ReadResult ReadWholeFile(const std::string& path, size_t limit, std::string* out) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
  struct stat st;
  std::string text;
  // The size test refuses big files early; the loop tests again, because the file may grow while
  // it is being read.
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= limit;
  char buf[65536];
  while (ok) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    text.append(buf, static_cast<size_t>(n));
    ok = text.size() <= limit;
  }
  close(fd);
  if (!ok) return ReadResult::Failed;
  *out = std::move(text);
  return ReadResult::Ok;
}

bool ReplaceFileAtomically(const std::string& path, const std::string& content) {
  std::string target = path;
  char real[PATH_MAX];
  // Resolving links first makes the rename replace the file a link points to, not the link. For a
  // path that does not exist yet this fails and the path is used as given.
  if (realpath(path.c_str(), real)) target = real;
  mode_t mode = 0;
  struct stat st;
  if (stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
    mode = st.st_mode & 07777;
  } else {
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 a new
    // file gets 0644.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  // Being in the same directory keeps both names on one file system, which rename needs.
  std::string tmp = target + ".XXXXXX";
  const int fd = mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < content.size()) {
    const ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // mkostemp creates the file with mode 0600, hence the fchmod. The data must reach the disk
  // before the rename, or a crash could leave the new name on incomplete content.
  ok = ok && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok || rename(tmp.c_str(), target.c_str()) != 0) {
    unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  if (const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return true;
}

}  // namespace win::kernel
