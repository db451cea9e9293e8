// A table as the host's database browser knows it, from the definition text a plug-in gives:
//   table id;physical object name;browser name;file name;record length;INI file;INI section;INI key;
//   key number of the selection;column;column...
// where a column is "name,offset,length,type code,width" (type codes as in the plug-in's table
// description; width in characters, 0 for a column not shown).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "wintypes.h"

namespace dbbrowser {

struct ColumnDefinition {
  std::string name;
  WORD offset = 0, length = 0, type = 0, width = 0;
};

struct TableDefinition {
  std::string tableId, physName, browserName, fileName, iniFile, iniSection, iniKey;
  WORD recordLength = 0;
  int selectionKey = 0;
  std::vector<ColumnDefinition> columns;

  // The file's Windows path: the INI entry named after the file, else the directory entry + name.
  std::string FilePath() const;
};

// nullopt for a text that does not follow the form or whose columns lie outside the record.
std::optional<TableDefinition> ParseDefinition(const std::string& text);

// The column's text in a record, as the plug-in's field types show it.
std::string FormatColumn(const ColumnDefinition& column, const BYTE* record);

}  // namespace dbbrowser
