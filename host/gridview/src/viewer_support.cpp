#include "viewer_support.h"

#include <new>

#include "farpool.h"
#include "grid_viewer.h"
#include "host_messages.h"
#include "hubx_host.h"

namespace gridview {

using namespace om::view;

ViewerSupport::ViewerSupport(DWORD classId, LPARAM table, LPARAM) : QVLeaf(classId, 0) {
  Follow(static_cast<DWORD>(table));
}

void ViewerSupport::Follow(DWORD table) {
  table_ = 0;
  tableObject_ = nullptr;
  if (!IsValidObjectId(table) || !hubx::IdInUse(table)) return;
  table_ = table;
  tableObject_ = hubx::ObjectPointer(table);
  auto* name = reinterpret_cast<char*>(Send(table_, om::object::OM_GET_NAME));
  if (!IsNullObjectId(name)) {
    SetName(name);
    GLOBALFREEPOINTER(name);
  }
}

DWORD ViewerSupport::Table() {
  if (table_ && (!hubx::IdInUse(table_) || hubx::ObjectPointer(table_) != tableObject_)) {
    table_ = 0;
    tableObject_ = nullptr;
  }
  return table_;
}

LRESULT ViewerSupport::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_VIEW_GET_CELL_TEXT:
    case OM_VIEW_GET_ROW_NUMBER:
    case OM_VIEW_GET_COLUMN_COUNT:
    case OM_VIEW_GET_COLUMN_TITLE:
    case OM_VIEW_GET_ROW_COUNT:
    case OM_VIEW_FIRST_ROW:
    case OM_VIEW_LAST_ROW:
    case OM_VIEW_NEXT_ROW:
    case OM_VIEW_PREV_ROW:
    case OM_VIEW_GOTO_ROW:
    case OM_VIEW_IS_IDLE:
    case OM_VIEW_BEGIN_EDIT:
    case OM_VIEW_CANCEL_EDIT:
    case OM_VIEW_START:
    case OM_VIEW_GET_COLOR:
    case OM_VIEW_GET_TITLE: {
      const DWORD table = Table();
      if (!table) return 0;
      const LRESULT r = Send(table, message, p1, p2);
      return r == -1 ? 0 : r;  // not delivered: as an empty table
    }
    case om::viewer::OM_VIEWER_153:
    case om::viewer::OM_VIEWER_154:
    case om::viewer::OM_VIEWER_155:
    case om::viewer::OM_VIEWER_HOLD:
    case om::viewer::OM_VIEWER_HOLD_GRID:
      return 0;
    case om::object::OM_QUERY_CLOSE:
      return 1;
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

SHORT ViewerSupport::Store(DWORD a) {
  if (!QVLeaf::Store(a)) return 0;
  return Send(a, om::archive::OM_ARC_WRITE_OBJECT, Table()) == 1;
}

SHORT ViewerSupport::Load(DWORD a) {
  if (!QVLeaf::Load(a)) return 0;
  const auto table = static_cast<DWORD>(Send(a, om::archive::OM_ARC_READ_OBJECT));
  if (!IsValidObjectId(table)) return 0;
  table_ = table;
  tableObject_ = hubx::ObjectPointer(table);
  return 1;
}

ViewerSupportClass::ViewerSupportClass() : QVClassObject(0, kViewerClass) {}

LRESULT ViewerSupportClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::classobj::OM_CREATE: {
      auto* viewer = new (std::nothrow) ViewerSupport(objectId_, p1, p2);
      if (viewer && !viewer->Ok()) {
        delete viewer;
        return 0;
      }
      return CreateInstance(viewer);
    }
    case om::classobj::OM_LOAD:
      return LoadInstance(new (std::nothrow) ViewerSupport(objectId_, 0, 0), p1, p2);
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

}  // namespace gridview
