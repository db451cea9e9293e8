/*
 * Turns the printer's description between its three forms: the WIN.INI line, the PrinterSetup
 * structure and the DEVMODE and DEVNAMES memory blocks that callers of PrintDlg hold.
 * DefaultPrinter builds the structure, ReadPrinterBlocks lays a caller's blocks over it, and
 * WritePrinterBlocks writes it out again. Reading needs the default in place first, because the
 * device name in the block is compared with it. Nothing is kept between calls; the blocks belong
 * to the caller.
 */
#include "printer_setup.h"

#include <cstring>

#include "win_paths.h"
#include "win_profile.h"

namespace win::user {
namespace {

// A string of blanks becomes empty: the first erase removes it all, and in the second npos + 1
// wraps to 0, a valid position in an empty string.
std::string Trim(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A file named in Windows form ("C:\reports\x.pdf", "out.pdf") goes through the drive mapping.
std::string LinuxOutput(const std::string& output) {
  if (!output.empty() && output[0] == '/') return output;
  return MapPath(output);
}

// Reads a string from a block that may be too short or lack its terminator: an offset past the end
// gives "", and the length stops at the block's end.
std::string StringAt(const char* base, size_t size, size_t offset) {
  if (offset >= size) return "";
  return std::string(base + offset, strnlen(base + offset, size - offset));
}

bool Resize(HGLOBAL* h, DWORD size) {
  if (*h && GlobalSize(*h) >= size) return true;
  // The new handle is stored only on success, so after a failure the caller still holds the old
  // block.
  HGLOBAL n = *h ? GlobalReAlloc(*h, size, GMEM_MOVEABLE) : GlobalAlloc(GMEM_MOVEABLE, size);
  if (!n) return false;
  *h = n;
  return true;
}

}  // namespace

PrinterSetup DefaultPrinter() {
  PrinterSetup p;
  char line[512] = "";
  GetProfileString("windows", "device", "", line, sizeof line);
  const std::string s = line;
  // For "PDF Printer,PDF,C:\A.PDF" a is 11 and b is 15, so the driver is the 3 characters from 12
  // and the file starts at 16. Later commas stay in the file name. With fewer than two commas, or
  // a blank file, the whole line is ignored and the structure's own names stand.
  const size_t a = s.find(','), b = a == std::string::npos ? a : s.find(',', a + 1);
  if (b != std::string::npos && Trim(s.substr(b + 1)).size() > 0) {
    p.device = Trim(s.substr(0, a));
    p.driver = Trim(s.substr(a + 1, b - a - 1));
    p.output = LinuxOutput(Trim(s.substr(b + 1)));
  }
  if (p.output.empty()) p.output = WindowsDirectoryFolder() + "/PRINT.PDF";
  return p;
}

bool ReadPrinterBlocks(HGLOBAL devMode, HGLOBAL devNames, PrinterSetup* setup) {
  if (devNames) {
    const char* p = static_cast<const char*>(GlobalLock(devNames));
    if (!p) return false;
    const size_t size = GlobalSize(devNames);
    bool ours = size >= sizeof(DEVNAMES);
    if (ours) {
      DEVNAMES dn;
      std::memcpy(&dn, p, sizeof dn);
      ours = StringAt(p, size, dn.wDeviceOffset) == setup->device;
      const std::string output = StringAt(p, size, dn.wOutputOffset);
      if (ours && !output.empty()) setup->output = output;
    }
    GlobalUnlock(devNames);
    if (!ours) return false;
  }
  if (devMode) {
    const char* p = static_cast<const char*>(GlobalLock(devMode));
    if (!p) return false;
    DEVMODE dm{};
    // A block shorter than DEVMODE leaves the rest zero, so missing dmFields read as no copies
    // given.
    std::memcpy(&dm, p, std::min<size_t>(GlobalSize(devMode), sizeof dm));
    GlobalUnlock(devMode);
    if ((dm.dmFields & DM_COPIES) && dm.dmCopies >= 1) setup->copies = dm.dmCopies;
  }
  return true;
}

bool WritePrinterBlocks(const PrinterSetup& setup, HGLOBAL* devMode, HGLOBAL* devNames) {
  if (!Resize(devMode, sizeof(DEVMODE))) return false;
  // The 3 counts the strings' terminators. The offsets in DEVNAMES are 16 bits wide, hence the
  // limit of 0xFFFF.
  const DWORD namesSize = static_cast<DWORD>(sizeof(DEVNAMES) + setup.driver.size() + setup.device.size() +
                                             setup.output.size() + 3);
  if (namesSize > 0xFFFF || !Resize(devNames, namesSize)) return false;
  DEVMODE dm{};
  // dm is zeroed, so copying at most CCHDEVICENAME - 1 characters leaves a long name terminated.
  std::strncpy(dm.dmDeviceName, setup.device.c_str(), CCHDEVICENAME - 1);
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmSize = sizeof(DEVMODE);
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_COLOR;
  dm.dmOrientation = DMORIENT_PORTRAIT;  // GDI's pages are portrait A4
  dm.dmPaperSize = DMPAPER_A4;
  dm.dmPaperLength = 2970;
  dm.dmPaperWidth = 2100;
  dm.dmScale = 100;
  dm.dmCopies = static_cast<SHORT>(setup.copies);
  dm.dmPrintQuality = 300;
  dm.dmYResolution = 300;
  dm.dmColor = DMCOLOR_COLOR;
  if (void* p = GlobalLock(*devMode)) {
    std::memcpy(p, &dm, sizeof dm);
    GlobalUnlock(*devMode);
  }
  char* p = static_cast<char*>(GlobalLock(*devNames));
  if (!p) return false;
  DEVNAMES dn;
  // The strings follow the 8-byte header back to back. With driver "PDF" and device "PDF Printer"
  // the offsets are 8, 12 and 24.
  dn.wDriverOffset = sizeof(DEVNAMES);
  dn.wDeviceOffset = static_cast<WORD>(dn.wDriverOffset + setup.driver.size() + 1);
  dn.wOutputOffset = static_cast<WORD>(dn.wDeviceOffset + setup.device.size() + 1);
  dn.wDefault = DN_DEFAULTPRN;
  std::memcpy(p, &dn, sizeof dn);
  std::memcpy(p + dn.wDriverOffset, setup.driver.c_str(), setup.driver.size() + 1);
  std::memcpy(p + dn.wDeviceOffset, setup.device.c_str(), setup.device.size() + 1);
  std::memcpy(p + dn.wOutputOffset, setup.output.c_str(), setup.output.size() + 1);
  GlobalUnlock(*devNames);
  return true;
}

}  // namespace win::user
