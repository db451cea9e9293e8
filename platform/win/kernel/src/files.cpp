/*
 * Implements the Windows 3.1 file calls on POSIX descriptors. Windows names are mapped to host
 * paths, OpenMapped opens them, and Register applies the DOS sharing rules and enters the
 * descriptor in the table from Files(), whose 16-bit number the program gets as its HFILE.
 * Reading, writing and seeking go back through Live() to the descriptor. Errors become DOS codes,
 * which OpenFile passes on in its OFSTRUCT, while _lopen and _lcreat report just HFILE_ERROR.
 */
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "paths_state.h"
#include "win_files.h"
#include "win_paths.h"
#include "win_profile.h"

namespace win::kernel {

// The entry owns its descriptor; -1 marks one that has none.
OpenedFile::~OpenedFile() {
  if (fd >= 0) close(fd);
}

HandleTable<OpenedFile>& Files() {
  static HandleTable<OpenedFile> table("file");
  return table;
}

void CloseAllFiles() { Files().Clear(); }

namespace {

constexpr UINT kErrNotFound = 2, kErrNoPath = 3, kErrTooMany = 4, kErrDenied = 5,
               kErrShared = 32, kErrExists = 80;

// The error number comes in as a value because the stat below may change errno. For "/a/b/c.txt"
// the answer is "no path" if "/a/b" cannot be examined, otherwise "not found".
UINT DosError(int e, const std::string& path) {
  switch (e) {
    case ENOENT: {
      // Distinguish a missing file from a missing directory, as DOS did.
      const size_t slash = path.rfind('/');
      struct stat st;
      // A slash at position 0 means the root directory, which needs no check.
      return slash != std::string::npos && slash > 0 && stat(path.substr(0, slash).c_str(), &st) != 0
                 ? kErrNoPath
                 : kErrNotFound;
    }
    case ENOTDIR: return kErrNoPath;
    case EMFILE: case ENFILE: return kErrTooMany;
    case EEXIST: return kErrExists;
    default: return kErrDenied;
  }
}

bool Reads(int access) { return access == OF_READ || access == OF_READWRITE; }
bool Writes(int access) { return access == OF_WRITE || access == OF_READWRITE; }

// DOS sharing between two opens of one file; compatibility mode acts as deny-none.
bool Compatible(const OpenedFile& a, int access, int share) {
  auto allows = [](int s, int acc) {
    switch (s) {
      case OF_SHARE_EXCLUSIVE: return false;
      case OF_SHARE_DENY_WRITE: return !Writes(acc);
      case OF_SHARE_DENY_READ: return !Reads(acc);
      default: return true;
    }
  };
  return allows(a.share, access) && allows(share, a.access);
}

// Takes over the descriptor: it is closed when the open is refused, and belongs to the table entry
// on success.
HFILE Register(int fd, int access, int share, UINT* err) {
  struct stat st;
  // A host open for reading succeeds on a directory, so directories are turned away here.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    *err = kErrDenied;
    return HFILE_ERROR;
  }
  bool clash = false;
  Files().ForEach([&](uint16_t, const OpenedFile& f) {
    // Device and inode identify the file, so two different names or links for it still meet the
    // sharing rules. The entry without a descriptor is passed over.
    if (f.fd >= 0 && f.dev == st.st_dev && f.ino == st.st_ino && !Compatible(f, access, share))
      clash = true;
  });
  if (clash) {
    close(fd);
    *err = kErrShared;
    return HFILE_ERROR;
  }
  auto make = [&] {
    auto f = std::make_unique<OpenedFile>();
    f->fd = fd;
    f->dev = st.st_dev;
    f->ino = st.st_ino;
    f->access = access;
    f->share = share;
    return f;
  };
  HFILE h = Files().Add(make());
  if (h == 0xFFFF) {
    // 0xFFFF is HFILE_ERROR: keep that number out of use and take the next.
    Files().Get(h)->fd = -1;
    h = Files().Add(make());
  }
  if (!h) {
    close(fd);
    *err = kErrTooMany;
    return HFILE_ERROR;
  }
  return h;
}

HFILE OpenMapped(const std::string& path, int mode, bool create, UINT* err) {
  // A file being created is opened for writing as well, whatever the mode says.
  const int access = create && (mode & 3) == OF_READ ? OF_READWRITE : mode & 3;
  // The mode carries access in its low two bits and sharing in bits 4 to 6: 0x42 splits into
  // access 2 and sharing 0x40.
  const int share = mode & 0x70;
  if (access > OF_READWRITE) {
    *err = kErrDenied;
    return HFILE_ERROR;
  }
  int flags = O_CLOEXEC | (access == OF_READ ? O_RDONLY : access == OF_WRITE ? O_WRONLY : O_RDWR);
  if (create) flags |= O_CREAT | O_TRUNC;
  if (path.empty()) {
    *err = kErrNoPath;
    return HFILE_ERROR;
  }
  const int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) {
    *err = DosError(errno, path);
    return HFILE_ERROR;
  }
  return Register(fd, access, share, err);
}

// Hides the placeholder entry at 0xFFFF as well as unknown handles, so callers have just one null
// test to make.
OpenedFile* Live(HFILE h) {
  OpenedFile* f = Files().Get(h);
  return f && f->fd >= 0 ? f : nullptr;
}

// Where OpenFile finds a bare file name: the current directory, the Windows directory and the
// system directory, in that order.
std::string Search(const std::string& name) {
  // The empty first prefix leaves the name relative, and FullWindowsPath completes it.
  const std::string windir = WindowsPathOf(WindowsDirectoryFolder());
  for (const std::string& dir : {std::string(), windir + "\\", windir + "\\SYSTEM\\"}) {
    const std::string full = FullWindowsPath(dir + name);
    struct stat st;
    if (!full.empty() && stat(MapPath(full).c_str(), &st) == 0) return full;
  }
  // With no match, the plain full path is returned, so that the open that follows fails and
  // supplies the error code.
  return FullWindowsPath(name);
}

UINT g_errorMode = 0;

}  // namespace

}  // namespace win::kernel

using namespace win::kernel;

HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT style) {
  OFSTRUCT local{};
  // A caller may pass no structure; the local one then takes the results and is dropped.
  if (!of) of = &local;
  // The name is copied before szPathName is overwritten below. strnlen bounds the read in case the
  // stored path has no terminator.
  std::string given = (style & OF_REOPEN) ? std::string(of->szPathName, strnlen(of->szPathName, OFS_MAXPATHNAME))
                                          : std::string(name ? name : "");
  of->cBytes = static_cast<BYTE>(sizeof(OFSTRUCT));
  of->fFixedDisk = 1;
  of->nErrCode = 0;
  // Creating and parsing must refer to the name as given, not to a file of that name found in a
  // system directory.
  const bool searches = IsBareFileName(given) && !(style & (OF_CREATE | OF_PARSE));
  const std::string full = searches ? Search(given) : win::FullWindowsPath(given);
  // A path of exactly OFS_MAXPATHNAME characters is refused too, because the terminating NUL needs
  // a place.
  if (given.empty() || full.empty() || full.size() >= OFS_MAXPATHNAME) {
    of->nErrCode = kErrNoPath;
    return HFILE_ERROR;
  }
  std::memcpy(of->szPathName, full.c_str(), full.size() + 1);
  // Parsing just fills in the structure; the file need not exist and no handle is made.
  if (style & OF_PARSE) return 0;
  const std::string path = win::MapPath(full);
  if (style & OF_DELETE) {
    if (unlink(path.c_str()) != 0) {
      of->nErrCode = DosError(errno, path);
      return HFILE_ERROR;
    }
    return 1;
  }
  UINT err = 0;
  // The mask 0x73 keeps the access and sharing bits and drops the OF_ action flags. An existence
  // test needs no more than read access.
  const HFILE h = OpenMapped(path, (style & OF_EXIST) ? OF_READ : static_cast<int>(style & 0x73),
                             (style & OF_CREATE) != 0, &err);
  if (h == HFILE_ERROR) {
    of->nErrCode = err;
    return HFILE_ERROR;
  }
  // OF_EXIST answers a handle that is already closed, as Windows did.
  if (style & OF_EXIST) Files().Remove(h);
  return h;
}

// A null path becomes an empty one, which OpenMapped refuses.
HFILE _lopen(LPCSTR path, int mode) {
  UINT err;
  return OpenMapped(path ? win::MapPath(path) : "", mode, false, &err);
}

HFILE _lcreat(LPCSTR path, int attribute) {
  UINT err;
  const std::string p = path ? win::MapPath(path) : "";
  const HFILE h = OpenMapped(p, OF_READWRITE, true, &err);
  // Bit 0 of the attribute means read-only. Permissions are checked when a file is opened, so this
  // handle can still write while later opens for writing are subject to the new mode.
  if (h != HFILE_ERROR && (attribute & 1)) fchmod(Live(h)->fd, 0444);
  return h;
}

// Repeats short reads until the count is met or the file ends, so a result below count means end
// of file. Failure is -1 as a UINT, that is 0xFFFFFFFF.
UINT _lread(HFILE h, void* buffer, UINT count) {
  OpenedFile* f = Live(h);
  if (!f || !Reads(f->access) || (!buffer && count)) return static_cast<UINT>(-1);
  UINT done = 0;
  while (done < count) {
    const ssize_t n = read(f->fd, static_cast<char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return static_cast<UINT>(-1);
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

UINT _lwrite(HFILE h, const void* buffer, UINT count) {
  OpenedFile* f = Live(h);
  if (!f || !Writes(f->access) || (!buffer && count)) return static_cast<UINT>(-1);
  if (count == 0) {
    // A write of nothing cuts the file at the current position, as under DOS.
    const off_t at = lseek(f->fd, 0, SEEK_CUR);
    // With the position at 100, the file becomes 100 bytes long; if it was shorter, it is extended
    // with zeros.
    return at >= 0 && ftruncate(f->fd, at) == 0 ? 0 : static_cast<UINT>(-1);
  }
  UINT done = 0;
  while (done < count) {
    const ssize_t n = write(f->fd, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return static_cast<UINT>(-1);
    done += static_cast<UINT>(n);
  }
  return done;
}

LONG _llseek(HFILE h, LONG offset, int origin) {
  OpenedFile* f = Live(h);
  if (!f || origin < 0 || origin > 2) return -1;
  const off_t at = lseek(f->fd, offset, origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END);
  // The new position has to fit a LONG, so anything above 0x7FFFFFFF is answered with -1.
  return at < 0 || at > 0x7FFFFFFF ? -1 : static_cast<LONG>(at);
}

HFILE _lclose(HFILE h) {
  // The placeholder that Register keeps at this number must stay, or a later open could be given
  // HFILE_ERROR as its handle.
  if (h == 0xFFFF) return HFILE_ERROR;
  return Files().Remove(h) ? 0 : static_cast<HFILE>(HFILE_ERROR);
}

// Returns the previous mode, so that a caller can restore it afterwards.
UINT SetErrorMode(UINT mode) {
  const UINT old = g_errorMode;
  g_errorMode = mode;
  return old;
}
