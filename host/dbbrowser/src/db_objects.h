// The objects of the host's database browser.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser_view.h"
#include "qvleaf.h"
#include "table_definition.h"
#include "table_file.h"

namespace dbbrowser {

// A table known to the browser: its definition, its file and the objects made for it.
struct Table {
  TableDefinition definition;
  std::unique_ptr<TableFile> file;
  DWORD definitionId = 0, physId = 0, supportId = 0;
};

// "DB Table Definition": made by "Datab. browser" 82 for one table, with the table's "ID DB Phys
// Object" and "DB Browser Support"; destroying it takes them and the table away.
class TableDefinitionObject : public QVLeaf {
 public:
  TableDefinitionObject(DWORD classId, LPARAM definition, LPARAM);
  ~TableDefinitionObject() override;
  // Once registered: the table's physical object and browser support.
  bool MakeTableObjects();

 private:
  Table* table_ = nullptr;
};

class PhysObject : public QVLeaf {
 public:
  PhysObject(DWORD classId, LPARAM table, LPARAM);
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  LRESULT NewRecord(DWORD* handle);
  LRESULT SetField(const BYTE* block, const BYTE* bytes);
  LRESULT Commit(DWORD handle);
  Table* table_;
  static constexpr size_t kMaxPending = 64;
  std::map<DWORD, std::vector<BYTE>> pending_;
  DWORD nextHandle_ = 1;
};

class Selection : public QVLeaf {
 public:
  Selection(DWORD classId, LPARAM, LPARAM) : QVLeaf(classId, 0) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  std::vector<BYTE> value;
  DWORD kind = 0;
};

class BrowserSupport : public QVLeaf {
 public:
  BrowserSupport(DWORD classId, LPARAM table, LPARAM);
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  Table* table_;
};

class Browser : public QVLeaf {
 public:
  Browser(DWORD classId, LPARAM table, LPARAM);
  ~Browser() override;
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  Table& GetTable() { return *table_; }
  BrowserView& View() { return view_; }
  HWND Window() const { return window_; }
  // Opens the window (or shows it again), at `place` in the MDI client when given, else where a new
  // browser window opens.
  bool OpenWindow(const RECT* place = nullptr);
  // The window's painting and keys.
  LRESULT OnWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint(HWND hwnd);
  void UpdateScrollBar(HWND hwnd);
  Table* table_;
  BrowserView view_;
  HWND window_ = 0;
};

class WindowCollection : public QVLeaf {
 public:
  WindowCollection(DWORD classId, LPARAM name, LPARAM);
  ~WindowCollection() override;
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  // Schema 2 stores the table's id and its browser window, open or not and where, so that the
  // desktop's next start shows it again; a record of schema 1 (the collection alone) still loads.
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

 private:
  Table* table_ = nullptr;
  DWORD browserId_ = 0;
};

inline constexpr char kDefinitionClass[] = "DB Table Definition";

// The tables by table id, and every browser of a table (told when records come).
Table* FindTable(const std::string& tableId);
Table* AddTable(TableDefinition definition);
void RemoveTable(Table* table);
bool IsTable(const Table* table);
std::vector<Browser*>& Browsers();
Browser* BrowserOf(const Table* table);

}  // namespace dbbrowser
