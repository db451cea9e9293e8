// An Xvfb server of the test's own on a free display number, and xdotool run against it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Both tools are installed by scripts/setup; a test skips without them.
  static bool Available();
  // Starts the server (640 x 480 unless given) and sets DISPLAY; false when it could not.
  bool Start(int width = 640, int height = 480);
  const std::string& Display() const { return display_; }
  // Runs xdotool with the arguments; true when it succeeded.
  bool Xdotool(const std::vector<std::string>& args) const;

 private:
  std::string display_;
  pid_t pid_ = -1;
};
