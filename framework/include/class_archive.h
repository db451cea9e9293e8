// Saving all instances of a class through an archive object, and re-creating the objects of an
// archive. The archive parameter is what "QVArchive" takes with OM_CREATE (a far file path).
#pragma once

#include "hubx.h"

BOOL WriteClassInstances(const char* className, DWORD archiveId);
BOOL SaveClassInstances(const char* className, LPARAM archiveParameter);
BOOL ReadArchiveObjects(DWORD archiveId);
BOOL LoadArchive(LPARAM archiveParameter);
