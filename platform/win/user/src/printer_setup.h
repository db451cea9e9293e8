// The session's one printer as the Print dialogs describe it: the PDF device of GDI's printer DC.
// WIN.INI's [windows] device= ("PDF Printer,PDF,<file>") names the file; without it the pages go
// to PRINT.PDF in the Windows directory. DEVNAMES holds the file as a Linux path, the form
// CreateDC takes.
#pragma once

#include <string>

#include "commdlg.h"

namespace win::user {

struct PrinterSetup {
  std::string device = "PDF Printer";
  std::string driver = "PDF";
  std::string output;   // the PDF file (Linux path)
  int copies = 1;
};

PrinterSetup DefaultPrinter();
// The setup the caller's blocks describe (bounded by their sizes), over the default; false when a
// block is not a live handle or names another device.
bool ReadPrinterBlocks(HGLOBAL devMode, HGLOBAL devNames, PrinterSetup* setup);
// Writes the setup into the caller's blocks, making or growing them as needed; false when memory
// cannot be had.
bool WritePrinterBlocks(const PrinterSetup& setup, HGLOBAL* devMode, HGLOBAL* devNames);

}  // namespace win::user
