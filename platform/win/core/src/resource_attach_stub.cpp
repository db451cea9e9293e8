// Stand-in for the resource manager until KERNEL's lands: accepts any image and any readable file.
#include <fcntl.h>
#include <unistd.h>

#include "win_resources.h"

namespace win {

bool AttachModuleResources(HINSTANCE, const uint8_t*, size_t, std::string*) { return true; }

bool AttachModuleResourceFile(HINSTANCE, const std::string& path, std::string* error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = "cannot open the file";
    return false;
  }
  close(fd);
  return true;
}

void DetachModuleResources(HINSTANCE) {}

}  // namespace win
