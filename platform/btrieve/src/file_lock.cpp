/*
 * Holds a flock lock through one open descriptor, which Open must obtain before Share or Exclude
 * is called. Either may be called again to convert the lock, and the destructor's close releases
 * it.
 */
#include "file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace btrieve {

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileLock::Open(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return false;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  return true;
}

bool FileLock::Share() {
  if (::flock(fd_, LOCK_SH | LOCK_NB) != 0) return false;
  exclusive_ = false;
  return true;
}

bool FileLock::Exclude() {
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // A failed conversion may have dropped the shared lock; take it back.
    if (!exclusive_) ::flock(fd_, LOCK_SH | LOCK_NB);
    return false;
  }
  exclusive_ = true;
  return true;
}

bool LockedElsewhere(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // An exclusive request conflicts even with a shared lock; if it is granted, the close below
  // gives it up again.
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return locked;
}

}  // namespace btrieve
