// Opening, creating and deleting the table's files. Paths are Windows paths; the record manager
// takes them mapped to the Linux file system.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "btr_table.h"
#include "byte_order.h"
#include "win_paths.h"

namespace btr {
namespace {

// The parts of a structure block that say nothing about the layout: sizes, counts, flags.
std::vector<BYTE> LayoutOf(std::vector<BYTE> block) {
  if (block.size() < 16) return block;
  // The file part takes 16 bytes and each key entry 16 more: a 48-byte block has (48 - 16) / 16 =
  // 2 entries.
  const size_t keys = (block.size() - 16) / 16;
  std::fill_n(block.begin() + 2, 2, 0);   // page size
  std::fill_n(block.begin() + 6, 10, 0);  // record count, file flags, reserved word, unused pages
  for (size_t k = 0; k < keys; ++k) {
    BYTE* key = block.data() + 16 + 16 * k;
    std::fill_n(key + 6, 4, 0);   // key count
    key[11] = 0;                   // null value
    std::fill_n(key + 12, 4, 0);   // reserved
  }
  // Still compared are bytes 0-1 and 4-5 of the file part, and bytes 0-5 and 10 of each key entry.
  return block;
}

// A colon also ends the directory, so "C:LOG.DAT" gives "LOG.DAT".
std::string FileNamePart(const std::string& path) {
  const size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Keeps the separator, so a file name can be appended directly.
std::string DirectoryPart(const std::string& path) {
  const size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

std::string BtrTable::LinuxPath(const std::string& path) const { return win::MapPath(path); }

BOOL BtrTable::OpenFile(void* data, WORD length, signed char mode, LPCSTR path) {
  // An open table ignores the path given; callers that want another file must Close first.
  if (isOpen_) return TRUE;
  std::string file = path && *path ? std::string(path) : GetFilePath();
  if (!ResolveNetWarePath(&file)) return FALSE;
  std::string key = LinuxPath(file);
  key.push_back('\0');
  WORD n = length;
  isOpen_ = Call(btrieve::kOpen, data, &n, key.data(), mode);
  // Kept as resolved, since DeleteFile compares against it to see whether the file is the open
  // one.
  if (isOpen_) openPath_ = file;
  return isOpen_;
}

// With an owner name set, the data buffer of the open call carries that name and its terminating
// zero; otherwise it is the record buffer.
BOOL BtrTable::Open(signed char mode, LPCSTR path) {
  if (!ownerName_.empty()) {
    std::string owner = ownerName_;
    owner.push_back('\0');
    return OpenFile(owner.data(), static_cast<WORD>(owner.size()), mode, path);
  }
  return OpenFile(dataBuffer_.data(), recordLength_, mode, path);
}

BOOL BtrTable::CreateWithStructure(const std::vector<BYTE>& structure, LPCSTR path, signed char keyNumber) {
  std::string file = path ? path : "";
  if (!ResolveNetWarePath(&file)) {
    ShowRecordManagerError(btrieve::kCreate, kStatusNotResolved, file.c_str());
    return FALSE;
  }
  std::vector<BYTE> block = structure;
  std::string key = LinuxPath(file);
  key.push_back('\0');
  WORD length = static_cast<WORD>(block.size());
  const SHORT s = Raw(btrieve::kCreate, block.data(), &length, key.data(), keyNumber);
  if (s != btrieve::kOk) {
    // A taken name is an expected answer when replacing is not allowed: no box, and
    // CreateUnderFreshName reads it from status_ to go on.
    if (!(keyNumber == btrieve::kCreateNoReplace && s == btrieve::kFileExists)) ReportCreateStep(btrieve::kCreate, s, file);
    return FALSE;
  }
  return TRUE;
}

BOOL BtrTable::ReportCreateStep(WORD operation, SHORT status, const std::string& path) {
  ShowRecordManagerError(operation, status, path.c_str());
  return FALSE;
}

// Uses the structure of the table's own file as the model, then either opens a target of the same
// layout or creates one. Boxes are off meanwhile, so that a failed probe stays silent; fail and
// the last lines put the caller's setting back.
BOOL BtrTable::CreateOrReplace(LPCSTR path, BOOL overwrite, BOOL mustExist, BOOL storePath, signed char mode) {
  const std::string target = path ? path : "";
  const BOOL report = reportErrors_;
  // Closes whatever is open and reopens the table's own file, so a failed switch leaves the table
  // where it was if that open succeeds. A status of 0 means no box.
  auto fail = [&](WORD operation, SHORT status, const std::string& name) {
    reportErrors_ = report;
    if (status) ShowRecordManagerError(operation, status, name.c_str());
    reportErrors_ = FALSE;
    Close();
    reportErrors_ = report;
    Open();
    return FALSE;
  };
  reportErrors_ = FALSE;
  if (!isOpen_ && !Open()) {
    const SHORT s = status_;
    reportErrors_ = report;
    ShowRecordManagerError(lastOperation_, s);
    ShowRecordManagerError(btrieve::kCreate, kStatusNoModel);
    return FALSE;
  }
  std::vector<BYTE> model = GetStat();
  if (model.empty()) return fail(lastOperation_, status_, GetFilePath());
  // Must come before the next Open, which would otherwise return TRUE at once and have the model
  // compared with itself.
  Close();
  bool opened = false;
  if (!overwrite && Open(mode, target.c_str())) {
    opened = true;
    const std::vector<BYTE> theirs = GetStat();
    if (theirs.empty() || LayoutOf(theirs) != LayoutOf(model)) return fail(btrieve::kOpen, kStatusOtherStructure, target);
  }
  if (!opened) {
    // Saved because later calls overwrite status_ and lastOperation_.
    const SHORT openStatus = status_;
    const WORD openOperation = lastOperation_;
    if (mustExist && !overwrite) return fail(openOperation, openStatus, target);
    // The new file gets the table's record length, whatever length the model file reports.
    put16(model.data(), recordLength_);
    if (!CreateWithStructure(model, target.c_str(), overwrite ? btrieve::kCreateReplace : btrieve::kCreateNoReplace)) {
      return fail(0, 0, target);
    }
    if (!Open(mode, target.c_str())) return fail(lastOperation_, status_, target);
  }
  reportErrors_ = report;
  if (storePath) StoreFilePath(target.c_str());
  fileName_ = FileNamePart(target);
  if (opened) directory_ = DirectoryPart(target);
  return TRUE;
}

// Only the structure is copied, no records. A given path is overwritten; without one a new name in
// directory_ is used.
BOOL BtrTable::CreateCopyFile(LPCSTR path, signed char mode) {
  if (path && *path) return CreateOrReplace(path, TRUE, FALSE, FALSE, mode);
  if (!isOpen_ && !Open()) return FALSE;
  std::vector<BYTE> model = GetStat();
  if (model.empty()) return FALSE;
  put16(model.data(), recordLength_);
  return CreateUnderFreshName(model, mode);
}

BOOL BtrTable::CreateUnderFreshName(const std::vector<BYTE>& structure, signed char mode) {
  // The create refuses a name that exists, and the next name is tried: nothing is overwritten.
  std::string name = TempFileName();
  // The serial wraps at 1000, so a thousand attempts try each extension from 000 to 999 once.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string target = directory_ + name;
    if (CreateWithStructure(structure, target.c_str(), btrieve::kCreateNoReplace)) {
      const BOOL report = SetReportErrors(FALSE);
      Close();
      SetReportErrors(report);
      // The file just created is removed again if it cannot be opened.
      if (!Open(mode, target.c_str())) {
        DeleteFile(target.c_str());
        return FALSE;
      }
      fileName_ = name;
      return TRUE;
    }
    // Only a name already in use leads to another attempt; other errors would come back for the
    // next name too.
    if (status_ != btrieve::kFileExists) return FALSE;
    // Needs an 8.3 name: eight characters and the dot precede index 9. Extension 041 becomes 042,
    // and 999 becomes 000. On a name shorter than nine characters the replace below would throw.
    const int serial = (std::atoi(name.c_str() + 9) + 1) % 1000;
    char extension[8];
    std::snprintf(extension, sizeof extension, "%3.3d", serial);
    name.replace(9, 3, extension);
  }
  return FALSE;
}

BOOL BtrTable::DeleteFile(LPCSTR path) {
  const std::string file = path && *path ? std::string(path) : GetFilePath();
  // The file must be closed before it is unlinked, be it named by default or by its path.
  if (isOpen_ && (!path || !*path || file == openPath_)) Close();
  const std::string linux = LinuxPath(file);
  if (linux.empty()) return FALSE;
  // A file that does not exist counts as deleted.
  const bool gone = ::unlink(linux.c_str()) == 0 || errno == ENOENT;
  // The record manager's log and index of a file that could not be closed cleanly go with it.
  if (gone) {
    ::unlink((linux + "-wal").c_str());
    ::unlink((linux + "-shm").c_str());
  }
  return gone;
}

}  // namespace btr
