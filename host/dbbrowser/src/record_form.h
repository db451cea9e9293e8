// A record of the browser in a read-only form: every column of the table, its name and its text as
// the browser formats it, in edit controls that show it whole but take no change.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "table_definition.h"
#include "wintypes.h"

namespace dbbrowser {

// The form's lines: each column's name and text, in the table's order.
std::vector<std::pair<std::string, std::string>> RecordFormLines(const TableDefinition& definition, const BYTE* record);

// Shows the form, owned by `owner`, until the operator closes it.
void ShowRecordForm(HWND owner, const TableDefinition& definition, const BYTE* record);

}  // namespace dbbrowser
