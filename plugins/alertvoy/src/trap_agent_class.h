#pragma once

#include "qvclassobject.h"

namespace alertvoy {

// The class object of "Trap Agent": makes empty agents, agents filled from a language library's
// trap-table resource or from a TrapTableBlock, and agents loaded from archives.
class TrapAgentClass : public QVClassObject {
 public:
  TrapAgentClass();
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  LRESULT Create(LPARAM module, LPARAM resource);
  LRESULT CreateFromBlock(LPARAM block);
};

}  // namespace alertvoy
