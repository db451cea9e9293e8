/*
 * Makes report objects on request and runs the print job for a window object. OM_CREATE works on
 * two levels: the class object makes a named manager, and that manager passes the message on to
 * the report class whose name it bears. PrintWindowReport takes a separate path and talks to the
 * window only through GSend, with page, layout and position packed as 16-bit words in byte
 * buffers. Once the window has made its report, each way out sends OM_REPORT_END.
 */
#include "report_manager.h"

#include <new>
#include <string>

#include "commdlg.h"
#include "gsend.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvclassobject.h"

namespace rm = om::report_manager;
namespace rw = om::report_window;
using namespace om::classobj;

namespace {

// One kind of report: its name is the report class's, its label titles the reports it makes.
class ReportManager : public QVLeaf {
 public:
  explicit ReportManager(DWORD classId) : QVLeaf(classId, 0) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    switch (message) {
      case rm::OM_RM_RESET:
        return 1;
      case rm::OM_RM_SET_LABEL:
        if (!p1) return 0;
        label_ = reinterpret_cast<const char*>(p1);
        return 1;
      case rm::OM_RM_ANNOUNCE:
        return 1;
      case OM_CREATE: {
        // The report class is looked up by the manager's name at each request, so it may be
        // registered after the manager was made; until then the answer is 0.
        const DWORD reportClass = FindClass(name_.c_str());
        if (!reportClass) return 0;
        const auto id = static_cast<DWORD>(Send(reportClass, OM_CREATE, reinterpret_cast<LPARAM>(label_.c_str())));
        return IsValidObjectId(id) ? id : 0;
      }
      default:
        return QVLeaf::OnMessage(senderId, message, p1, p2);
    }
  }

 private:
  std::string label_;
};

class ReportManagerClass : public QVClassObject {
 public:
  ReportManagerClass() : QVClassObject(FindClass("QVLeaf"), reportmgr::kClassName) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    if (message == OM_CREATE) {
      if (!p1) return 0;
      auto* manager = new (std::nothrow) ReportManager(objectId_);
      if (!manager) return 0;
      // The name is more than a label: the manager later finds its report class by it.
      manager->SetName(reinterpret_cast<const char*>(p1));
      return CreateInstance(manager);
    }
    return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
};

QVClassObject* NewClass() { return new (std::nothrow) ReportManagerClass; }

// Low byte first, the order in which GetWord and the ReadWord of ReportPages take the word apart
// again.
void PutWord(BYTE* p, WORD value) {
  p[0] = static_cast<BYTE>(value);
  p[1] = static_cast<BYTE>(value >> 8);
}
WORD GetWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

}  // namespace

LRESULT REPORTMANAGERGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

namespace reportmgr {

DWORD RegisterReportManager() { return FindOrRegisterClass(kClassName, &REPORTMANAGERGATE, &NewClass); }

PrintResult PrintWindowReport(DWORD window, HWND owner) {
  PrintResult result;
  // Nothing has been acquired at this point, so there is nothing to free and no end message to
  // send; the result keeps its defaults.
  if (!IsValidObjectId(window) || GSend(0, window, rw::OM_REPORT_MAKE) != 1) return result;
  PRINTDLG pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = owner;
  pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
  // A dialog that ends without a DC is also counted as cancelled.
  if (!PrintDlg(&pd) || !pd.hDC) {
    result.cancelled = true;
    GSend(0, window, rw::OM_REPORT_END);
    // The dialog hands these two memory blocks over to its caller, so both ways out have to free
    // them.
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    return result;
  }
  const HDC dc = pd.hDC;
  // A fixed-pitch face at 10 points keeps the report's columns and indents.
  const HFONT font = CreateFont(-(10 * GetDeviceCaps(dc, LOGPIXELSY) / 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier New");
  const HGDIOBJ oldFont = font ? SelectObject(dc, font) : 0;
  BYTE page[6];
  PutWord(page, dc);
  PutWord(page + 2, static_cast<WORD>(GetDeviceCaps(dc, HORZRES)));
  PutWord(page + 4, static_cast<WORD>(GetDeviceCaps(dc, VERTRES)));
  // Zeroed, so that counts the window does not fill in read as 0 pages and the title as empty.
  BYTE layout[kLayoutSize] = {};
  if (GSend(0, window, rw::OM_REPORT_LAYOUT, reinterpret_cast<LPARAM>(page), reinterpret_cast<LPARAM>(layout)) == 1) {
    char title[51] = "";
    // The title field covers offsets 4 to 53, right before the words at 54, so at most 50
    // characters are read and title keeps room for its NUL.
    for (int i = 0; i < 50 && layout[4 + i]; ++i) title[i] = static_cast<char>(layout[4 + i]);
    DOCINFO doc{sizeof(DOCINFO), title, nullptr};
    if (StartDoc(dc, &doc) > 0) {
      const WORD down = GetWord(layout), across = GetWord(layout + 2);
      // Pages go across before down: with 2 by 2 pages the {column, page} pairs run {1,1}, {2,1},
      // {1,2}, {2,2}.
      for (WORD row = 1; row <= down; ++row)
        for (WORD column = 1; column <= across; ++column) {
          // A page that cannot be started is neither drawn nor counted.
          if (StartPage(dc) <= 0) continue;
          BYTE position[4];
          PutWord(position, column);
          PutWord(position + 2, row);
          GSend(0, window, rw::OM_REPORT_PAGE, static_cast<LPARAM>(dc), reinterpret_cast<LPARAM>(position));
          EndPage(dc);
          ++result.pages;
        }
      // When EndDoc fails, printed stays false although pages may already have been counted.
      result.printed = EndDoc(dc) > 0;
    }
  }
  // The font must be selected out of the DC before it is deleted, and both go before the DC does.
  if (oldFont) SelectObject(dc, oldFont);
  if (font) DeleteObject(font);
  DeleteDC(dc);
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  GSend(0, window, rw::OM_REPORT_END);
  return result;
}

}  // namespace reportmgr
