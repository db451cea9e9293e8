// The table of open files, for the debug report.
#pragma once

#include <sys/types.h>

#include <string>

#include "handle_table.h"

namespace win::kernel {

struct OpenedFile {
  int fd = -1;          // -1: the reserved number 0xFFFF, which is HFILE_ERROR
  dev_t dev = 0;
  ino_t ino = 0;
  int access = 0;       // OF_READ, OF_WRITE or OF_READWRITE
  int share = 0;        // OF_SHARE_* bits
  ~OpenedFile();
};

HandleTable<OpenedFile>& Files();
void CloseAllFiles();

}  // namespace win::kernel
