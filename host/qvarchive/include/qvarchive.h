// The host archive class "QVArchive": archive objects through which broker objects save and
// load themselves (OM_ARC_... messages). OM_CREATE to the class makes one:
//   param2 = QVARCHIVE_ON_FILE (0): param1 = far string, the path of the archive file. Written
//     archives replace the file only when OM_ARC_CLOSE finds every object written.
//   param2 = QVARCHIVE_ON_MEMORY (1): param1 = far pointer to a variable holding a far block
//     (32-bit size prefix that counts itself, then the stream) or null. Reading takes the block
//     that the variable holds; a completed write frees that block and stores a new one there.
#pragma once

#include "hubx.h"
#include "qvexport.h"

#define QVARCHIVE_ON_FILE 0
#define QVARCHIVE_ON_MEMORY 1

// The id of the class "QVArchive", registering it when it is missing; 0 on failure.
QV_EXPORT DWORD REGISTERCLASSQVARCHIVE(void);

QV_EXPORT LRESULT QVARCHIVEGATE(void* object, PARAMSTRUCT* ps);
