// One MHS message file: an SMF-70 text (lines ended by LF) dropped into the mail system's folder
// under an 8-character name made from the clock. The file is written under a temporary name and
// linked into place, so the mail system never sees a partial message, an existing file is never
// replaced and a symbolic link at the name is never followed.
#pragma once

#include <ctime>
#include <string>

namespace alertvoy {

struct MhsMessage {
  std::string to, from, subject;  // CR and LF are taken out of each
  std::string body;
};

// 'A' + hour, minute, second, day of the month (two digits each), 'A' + month (1-12).
std::string MhsFileName(const std::tm& local);

enum class MhsResult { Written, CannotCreate, CannotWrite };

struct MhsWrite {
  MhsResult result;
  std::string name;  // the message's file name when written, else the name that was tried first
};

// Writes the message into the Linux folder `folder`. A name taken already (in the same second)
// steps to the name of the next second, as often as needed within a day.
MhsWrite WriteMhsMessage(const std::string& folder, std::time_t when, const MhsMessage& message);

// The header line's value without CR and LF.
std::string HeaderValue(const std::string& value);

}  // namespace alertvoy
