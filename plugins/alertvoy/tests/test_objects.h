// Broker objects of the tests that stand where other modules' objects would: recorders that note the
// messages the trap manager sends them, an address finder, and a stand-in of the trap browser that
// keeps the records handed to it.
#pragma once

#include <string>
#include <vector>

#include "qvclassobject.h"
#include "trap_db_record.h"

namespace alertvoy_test {

struct Seen {
  DWORD object;
  WORD message;
  LPARAM p1, p2;
};

// Every recorder appends to one log, so the order across objects shows.
std::vector<Seen>& Log();

// "Test Recorder": answers 1 to everything it is sent beyond the object messages.
DWORD RegisterRecorderClass();
DWORD NewRecorder(const char* name = "");

// "Test Finder": the objects it answers for any address (asked with message 82 by "IP Address").
DWORD RegisterFinderClass(std::vector<DWORD>* objects);

// "Trap Browser" stand-in: instance 0 keeps a copy of every record appended and answers `answer`.
struct BrowserStandIn {
  std::vector<TrapDbRecord> records;
  LRESULT answer = 1;
};
DWORD RegisterBrowserStandIn(BrowserStandIn* state);

// Shuts every class of this header down.
void ShutDownTestClasses();

}  // namespace alertvoy_test
