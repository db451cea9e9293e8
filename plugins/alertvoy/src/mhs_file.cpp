#include "mhs_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace alertvoy {

namespace {

constexpr int kNameTries = 86400;  // one name per second of a day
constexpr int kTemporaryTries = 100;

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A new file of the folder for the text, under a name no message has ("~MHxxxxx.TMP"); -1 when
// none can be made.
int CreateTemporary(int dir, std::string& name) {
  static unsigned serial = 0;
  for (int i = 0; i < kTemporaryTries; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "~MH%05u.TMP", (static_cast<unsigned>(getpid()) + serial++) % 100000);
    const int fd = openat(dir, text, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      name = text;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

std::string MhsFileName(const std::tm& t) {
  char name[16];
  std::snprintf(name, sizeof name, "%c%02d%02d%02d%c", 'A' + t.tm_hour, t.tm_min, t.tm_sec, t.tm_mday,
                'A' + t.tm_mon + 1);
  return name;
}

std::string HeaderValue(const std::string& value) {
  std::string clean = value;
  std::erase_if(clean, [](char c) { return c == '\r' || c == '\n'; });
  return clean;
}

MhsWrite WriteMhsMessage(const std::string& folder, std::time_t when, const MhsMessage& message) {
  std::tm local{};
  localtime_r(&when, &local);
  MhsWrite out{MhsResult::CannotCreate, MhsFileName(local)};
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return out;
  std::string temporary;
  const int fd = CreateTemporary(dir, temporary);
  if (fd < 0) {
    close(dir);
    return out;
  }
  const std::string text = "SMF-70\nTo : " + HeaderValue(message.to) + "\nFrom : " + HeaderValue(message.from) +
                           "\nSubject : " + HeaderValue(message.subject) + "\n\n" + message.body;
  const bool written = WriteAll(fd, text);
  const bool closed = close(fd) == 0;
  if (!written || !closed) {
    unlinkat(dir, temporary.c_str(), 0);
    close(dir);
    out.result = MhsResult::CannotWrite;
    return out;
  }
  // link() never replaces what is there, a symbolic link included, so a taken name moves on.
  for (int i = 0; i < kNameTries; ++i) {
    const std::time_t at = when + i;
    std::tm t{};
    localtime_r(&at, &t);
    const std::string name = MhsFileName(t);
    if (linkat(dir, temporary.c_str(), dir, name.c_str(), 0) == 0) {
      out = {MhsResult::Written, name};
      break;
    }
    if (errno != EEXIST) break;
  }
  unlinkat(dir, temporary.c_str(), 0);
  close(dir);
  return out;
}

}  // namespace alertvoy
