// An archive object: one stream on a file or a far block, opened for writing or reading.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "archive_stream.h"
#include "qvleaf.h"

class QVArchive : public QVLeaf {
 public:
  QVArchive(DWORD classId, std::string path);
  QVArchive(DWORD classId, void** memory);

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  enum class Mode { Closed, Writing, Reading };

  LRESULT OpenWrite();
  LRESULT OpenRead();
  LRESULT Close();
  LRESULT Write(WORD message, LPARAM p1, LPARAM p2);
  LRESULT Read(WORD message, LPARAM p1, LPARAM p2);
  LRESULT WriteObject(DWORD id);
  LRESULT ReadObject();
  DWORD LoadRecord(DWORD storedId);
  qvarc::Status LoadInput();

  std::string path_;
  void** memory_ = nullptr;  // the caller's far-block variable of a memory archive
  Mode mode_ = Mode::Closed;
  std::optional<qvarc::Writer> writer_;
  std::vector<uint8_t> input_;
  std::optional<qvarc::Reader> reader_;
  std::unordered_set<DWORD> written_;         // objects with a record in this stream
  bool writeFailed_ = false;
  std::unordered_map<DWORD, DWORD> loaded_;   // stored id -> id of the re-created object
  int depth_ = 0;
};
