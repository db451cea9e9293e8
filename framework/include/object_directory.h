// Finding classes and objects by name through object 1, id lists, and shutting objects down
// safely. Every helper sends with GSend and sender id 0, answers 0 rather than failing, and
// frees every block it got from the host.
#pragma once

#include <vector>

#include "hubx.h"

using IdArray = std::vector<DWORD>;

DWORD FindClass(const char* className);
DWORD GetInstanceOfClass(const char* className, WORD index);
// A FARPOOL copy of the name of the object's class (the caller frees it); 0 on failure.
char* GetObjectClassName(DWORD objectId);
BOOL ListInstances(const char* className, IdArray& ids);
BOOL ListInstancesOfKind(const char* className, IdArray& ids);
DWORD FindInstanceByName(const char* className, const char* objectName);
DWORD FindInstanceByNameInClass(DWORD classId, const char* objectName);
// Closes an object or class at once when it may close, else hands it to a "Class ShutDown"
// object that retries later. 1 done or handed over; 0 for an invalid id or no helper.
BOOL ShutDownObject(DWORD id);

// Appends the ids of a valid list in order; frees the list when asked (an invalid pointer is
// never freed). 0 for an invalid list.
BOOL AppendIdList(void* list, IdArray& ids, BOOL freeList);
// A new FARPOOL id list of the array; 0 when out of memory.
void* MakeIdList(const IdArray& ids);
