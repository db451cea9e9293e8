// Whole-file locks between processes (flock on the .DAT file): shared while a process has the file
// open, exclusive while it has it open in exclusive mode. flock locks do not touch the fcntl locks
// SQLite takes on the same file; the descriptor is closed only after SQLite has let go of the file,
// since closing any descriptor of a file drops the process's fcntl locks on it.
#pragma once

#include <sys/types.h>

#include <string>

namespace btrieve {

class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  // Opens the file; false when it cannot be opened.
  bool Open(const std::string& path);
  // Without waiting; false when another process holds a lock that conflicts.
  bool Share();
  bool Exclude();
  bool exclusive() const { return exclusive_; }
  dev_t device() const { return device_; }
  ino_t inode() const { return inode_; }

 private:
  int fd_ = -1;
  bool exclusive_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// Whether another process has the file at path open (holds a lock on it). The caller must not have
// the file open through SQLite.
bool LockedElsewhere(const std::string& path);

}  // namespace btrieve
