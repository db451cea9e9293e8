/*
 * Registers each temporary table as it is constructed, so that one call can empty them all,
 * whatever their class.
 */
#include "handle_maps.h"

#include <vector>

namespace afx_detail {
namespace {
std::vector<TempTableBase*>& Tables() {
  static std::vector<TempTableBase*> tables;
  return tables;
}
}  // namespace

TempTableBase::TempTableBase() { Tables().push_back(this); }

void EmptyTempTables() {
  for (TempTableBase* t : Tables()) t->Empty();
}

}  // namespace afx_detail
