// A class-library record that the test host and the test plug-in both compile in, as the SNMP
// requests travel between plug-ins.
#pragma once

#include "afx.h"

class SharedRecord : public CObject {
  DECLARE_SERIAL(SharedRecord)

 public:
  DWORD value = 0;
  CString text;
  void Serialize(CArchive& ar) override;
};
