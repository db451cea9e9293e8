// "&Windows Variable": a pollable variable whose value is one figure of the local system.
#pragma once

#include "qvvariable.h"

namespace sysgauge {

inline constexpr char kWindowsVariableClassName[] = "&Windows Variable";

class WindowsVariableObject : public QVVariable {
 public:
  // type: the figure's id (figure_ids.h); 0 for a variable made for loading, until loaded.
  WindowsVariableObject(DWORD classId, const char* name, WORD type);

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

  WORD Type() const { return type_; }

 private:
  LRESULT GetValue(LPARAM valuePointer) const;

  WORD type_;
};

}  // namespace sysgauge
