/*
 * Turns broker messages into reads and writes of one tagged stream that is held in memory between
 * open and close. A write session gathers items in writer_ and Close stores them. A read session
 * loads the whole input first and then walks it with reader_. Objects save and load themselves by
 * sending messages back to this same archive, so WriteObject and ReadObject are entered again for
 * each nested link, and depth_, written_ and loaded_ carry the state across that recursion.
 */
#include "qvarchive_object.h"

#include <cstring>

#include "archive_file.h"
#include "farpool.h"
#include "host_messages.h"
#include "hubx_host.h"
#include "om_messages.h"

using namespace om::archive;
using namespace qvarc;

QVArchive::QVArchive(DWORD classId, std::string path) : QVLeaf(classId, 0), path_(std::move(path)) {}
// Keeps the address of the caller's variable, not the block in it, so the variable must stay valid
// for as long as the archive is opened and closed.
QVArchive::QVArchive(DWORD classId, void** memory) : QVLeaf(classId, 0), memory_(memory) {}

LRESULT QVArchive::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_ARC_OPEN_WRITE:
      return OpenWrite();
    case OM_ARC_OPEN_READ:
      return OpenRead();
    case OM_ARC_CLOSE:
      return Close();
    case OM_ARC_WRITE_BYTES:
    case OM_ARC_WRITE_STRING:
    case OM_ARC_WRITE_REFERENCE:
    case OM_ARC_WRITE_WORD:
    case OM_ARC_WRITE_BYTE:
      return Write(message, p1, p2);
    case OM_ARC_READ_BYTES:
    case OM_ARC_READ_STRING:
    case OM_ARC_READ_REFERENCE:
    case OM_ARC_READ_WORD:
    case OM_ARC_READ_BYTE:
      return Read(message, p1, p2);
    case OM_ARC_WRITE_OBJECT:
      return WriteObject(static_cast<DWORD>(p1));
    case OM_ARC_READ_OBJECT:
      return ReadObject();
    case OM_ARC_AT_END:
      // Also true when the archive is not reading or the next item is no object, so a loop that
      // reads until the end stops there.
      return !(mode_ == Mode::Reading && reader_->NextIsObject());
    default:
      // An archive destroyed while open for writing stores nothing: only OM_ARC_CLOSE commits.
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

LRESULT QVArchive::OpenWrite() {
  if (mode_ != Mode::Closed) return kNotOpen;
  writer_.emplace();
  written_.clear();
  writeFailed_ = false;
  depth_ = 0;
  mode_ = Mode::Writing;
  return kOk;
}

Status QVArchive::LoadInput() {
  input_.clear();
  // A null memory_ is what marks a file archive; Close makes the same choice.
  if (!memory_) return ReadArchiveFile(path_, input_);
  const void* block = *memory_;
  if (IsNullObjectId(block)) return kDamaged;
  uint32_t size;
  std::memcpy(&size, block, 4);
  DWORD held = FarBlockSize(block);
  // The prefix counts itself: 24 means 20 stream bytes, and 4 an empty stream. Testing for less
  // than 4 first keeps size - 4 from wrapping round.
  if (size < 4 || (held != 0xFFFFFFFFu && size > held) || size - 4 > kMaxStreamSize) return kDamaged;
  const auto* bytes = static_cast<const uint8_t*>(block) + 4;
  input_.assign(bytes, bytes + (size - 4));
  return kOk;
}

LRESULT QVArchive::OpenRead() {
  if (mode_ != Mode::Closed) return kNotOpen;
  if (Status s = LoadInput(); s != kOk) return s;
  // The reader points into input_, so input_ must not change while reader_ exists.
  reader_.emplace(input_.data(), input_.size());
  if (Status s = reader_->HeaderStatus(); s != kOk) {
    reader_.reset();
    return s;
  }
  loaded_.clear();
  depth_ = 0;
  mode_ = Mode::Reading;
  return kOk;
}

LRESULT QVArchive::Close() {
  Mode was = mode_;
  // Closed before anything below can fail, so the archive can be opened again whatever the reply
  // is.
  mode_ = Mode::Closed;
  reader_.reset();
  input_.clear();
  if (was == Mode::Reading) return kOk;
  if (was != Mode::Writing) return kNotOpen;
  std::vector<uint8_t> data = writer_->Data();
  writer_.reset();
  // Leaves before the file or the caller's block is touched, so the earlier archive survives an
  // incomplete save.
  if (writeFailed_) return kIncomplete;
  if (!memory_) return ReplaceArchiveFile(path_, data);
  if (data.size() > kMaxStreamSize) return kIoError;
  auto* block = static_cast<uint8_t*>(GLOBALALLOCPOINTER(static_cast<DWORD>(data.size() + 4)));
  if (!block) return kIoError;
  auto size = static_cast<uint32_t>(data.size() + 4);
  std::memcpy(block, &size, 4);
  std::memcpy(block + 4, data.data(), data.size());
  // The old block is freed only once the new one is allocated and filled; a failed allocation
  // leaves the caller's data in place.
  if (!IsNullObjectId(*memory_)) GLOBALFREEPOINTER(*memory_);
  *memory_ = block;
  return kOk;
}

LRESULT QVArchive::Write(WORD message, LPARAM p1, LPARAM p2) {
  if (mode_ != Mode::Writing) return kNotOpen;
  switch (message) {
    case OM_ARC_WRITE_BYTES:
      if (p2 < 0 || static_cast<uint64_t>(p2) > kMaxStreamSize || (p2 && IsNullObjectId(reinterpret_cast<void*>(p1))))
        return kBadArgument;
      writer_->Bytes(reinterpret_cast<const void*>(p1), static_cast<uint32_t>(p2));
      return kOk;
    case OM_ARC_WRITE_STRING: {
      const auto* text = reinterpret_cast<const char*>(p1);
      if (IsNullObjectId(text)) return kBadArgument;
      size_t n = std::strlen(text);
      if (n > kMaxStreamSize) return kBadArgument;
      writer_->String(text, static_cast<uint32_t>(n));
      return kOk;
    }
    case OM_ARC_WRITE_REFERENCE:
      writer_->Reference(static_cast<uint32_t>(p1));
      return kOk;
    case OM_ARC_WRITE_WORD:
      writer_->Word(static_cast<uint16_t>(p1));
      return kOk;
    default:
      writer_->Byte(static_cast<uint8_t>(p1));
      return kOk;
  }
}

LRESULT QVArchive::Read(WORD message, LPARAM p1, LPARAM p2) {
  if (mode_ != Mode::Reading) return kNotOpen;
  void* target = reinterpret_cast<void*>(p1);
  // A null target is accepted only for a read of zero bytes, as an empty vector may have no data
  // pointer.
  if (IsNullObjectId(target) && !(message == OM_ARC_READ_BYTES && p2 == 0)) return kBadArgument;
  switch (message) {
    case OM_ARC_READ_BYTES:
      if (p2 < 0 || p2 > 0xFFFFFFFF) return kBadArgument;
      return reader_->Bytes(target, static_cast<uint32_t>(p2));
    case OM_ARC_READ_STRING:
      // Size 0 is refused because the text needs room for at least its NUL.
      if (p2 <= 0 || p2 > 0xFFFFFFFF) return kBadArgument;
      return reader_->String(static_cast<char*>(target), static_cast<uint32_t>(p2));
    case OM_ARC_READ_REFERENCE: {
      uint32_t v;
      Status s = reader_->Reference(v);
      // The target is written only on success; after a failed read the caller still has its old
      // value.
      if (s == kOk) std::memcpy(target, &v, 4);
      return s;
    }
    case OM_ARC_READ_WORD: {
      uint16_t v;
      Status s = reader_->Word(v);
      if (s == kOk) std::memcpy(target, &v, 2);
      return s;
    }
    default: {
      uint8_t v;
      Status s = reader_->Byte(v);
      if (s == kOk) std::memcpy(target, &v, 1);
      return s;
    }
  }
}

LRESULT QVArchive::WriteObject(DWORD id) {
  // Object messages reply 1 or an id for success and 0 for failure, the reverse of the Status
  // replies elsewhere.
  if (mode_ != Mode::Writing || !hubx::IdInUse(id) || id == HUBX_REGISTRY_ID) return 0;
  // An object is written once; later mentions refer back to it, so cycles end.
  if (written_.count(id)) {
    writer_->ObjectRef(id);
    return 1;
  }
  // Tested after the back-reference case, so a known object can still be mentioned at full depth.
  // With 256 records open, a new one is refused.
  if (depth_ >= kMaxDepth) {
    writeFailed_ = true;
    return 0;
  }
  // Entered before OM_SAVE, since the object may be reached again during its own save. If 5 links
  // to 6 and 6 back to 5, the stream holds Object 5, Object 6, ObjectRef 5 and two ends.
  written_.insert(id);
  writer_->ObjectBegin(id);
  ++depth_;
  LRESULT saved = Send(id, OM_SAVE, objectId_);
  --depth_;
  // Written even after a failed save, so that each begin has its end.
  writer_->ObjectEnd();
  if (saved == 1) return 1;
  // Stays set until the next OpenWrite, so Close refuses the archive even if the object holding
  // the link ignores the 0.
  writeFailed_ = true;
  return 0;
}

LRESULT QVArchive::ReadObject() {
  if (mode_ != Mode::Reading) return 0;
  bool isReference;
  uint32_t storedId;
  if (reader_->ObjectBegin(isReference, storedId) != kOk) return 0;
  if (isReference) {
    auto it = loaded_.find(storedId);
    return it != loaded_.end() && hubx::IdInUse(it->second) ? it->second : 0;
  }
  // A failure here does not return at once: the rest of the record must still be skipped for the
  // next read to start at the following item.
  DWORD id = LoadRecord(storedId);
  // Whatever the object did not read of its record is skipped; a record it overran has already
  // failed the stream.
  if (reader_->ObjectEnd() != kOk) return 0;
  return id;
}

DWORD QVArchive::LoadRecord(DWORD storedId) {
  // The record starts with the class's own record, its name, which chooses the class.
  char className[256];
  if (reader_->String(className, sizeof className) != kOk) return 0;
  DWORD classId = static_cast<DWORD>(Send(HUBX_REGISTRY_ID, om::registry::OM_FIND_CLASS,
                                          reinterpret_cast<LPARAM>(className)));
  if (!IsValidObjectId(classId) || depth_ >= kMaxDepth) return 0;
  // The object gets its stored id back when that is free, so references between saved objects
  // stay right; the number is known before the load, for back-references inside it.
  DWORD number = hubx::ReserveObjectId(LOWORD(storedId) <= HUBX_LAST_OBJECT_ID ? LOWORD(storedId) : 0);
  if (!number) return 0;
  DWORD id = MAKE_GLOBAL_ID(number);
  // Entered before the load so that links back to this object resolve during it. If stored id 5
  // gets the new number 9, a later ObjectRef 5 yields the global id made from 9.
  loaded_[storedId] = id;
  ++depth_;
  LRESULT reply = Send(classId, om::object::OM_LOAD, objectId_, number);
  --depth_;
  hubx::ReleaseReservation(number);
  // The reply alone is not enough: an object of the chosen class must really exist under the
  // reserved number.
  if (reply != 0 && reply != -1 && hubx::IdInUse(id) && hubx::ClassOf(id) == classId) return id;
  loaded_.erase(storedId);
  return 0;
}
