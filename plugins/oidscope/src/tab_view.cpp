// What the host's grid viewer asks the table: cell texts, column titles and colours. Every text
// handed out lives in the table's text buffer until the next one.
#include <cstring>

#include "language_texts.h"
#include "oidscope_messages.h"
#include "snmp_tab.h"
#include "snmp_var.h"
#include "stored_objects.h"
#include "tab_texts.h"

namespace gets = om::gets;

LRESULT SnmpTabObject::ReturnText(const std::string& text) {
  const size_t n = text.size() < kTextBufferSize - 1 ? text.size() : kTextBufferSize - 1;
  std::memcpy(text_.get(), text.data(), n);
  text_[n] = 0;
  return reinterpret_cast<LRESULT>(text_.get());
}

namespace {
std::string Text(WORD n) {
  const char* t = GetLanguageText(n);
  return t ? t : "";
}
}  // namespace

// column counts from 0, in the viewer's current row.
LRESULT SnmpTabObject::CellText(WORD column) {
  const size_t cell = column + static_cast<size_t>(currentRow_) * columns_.size();
  if (column < columns_.size() && cell >= cellStatus_.size() && newRowLines_ &&
      currentRow_ == rows_.size())
    return ReturnText(newRowTexts_[column]);
  if (column >= columns_.size() || cell >= cellStatus_.size()) return ReturnText(Text(kTextBeyondGrid));
  const DWORD poller = cellPollers_[cell];
  WORD status = static_cast<WORD>(cellStatus_[cell]);
  HGLOBAL value = 0;
  if (poller) {
    // The binding of this cell in its poller's request: the cells before it with the same poller.
    WORD index = 0;
    for (size_t c = cell; c-- > static_cast<size_t>(currentRow_) * columns_.size();) {
      if (!cellPollers_[c]) continue;
      if (cellPollers_[c] != poller) break;
      ++index;
    }
    const auto answer = static_cast<DWORD>(Send(poller, gets::OM_GETS_VALUE_AT, index));
    status = HIWORD(answer);
    value = static_cast<HGLOBAL>(LOWORD(answer));
  }
  if (status != 0) {
    if (value) GlobalFree(value);
    return ReturnText(Text(CellStatusText(status)));
  }
  if (!value) return ReturnText(Text(kTextEmptyCell));
  const std::unique_ptr<SnmpVar> binding = LoadStored<SnmpVar>(value);
  if (!binding) return ReturnText(Text(CellStatusText(kCellUnreadable)));
  switch (binding->GetSyntax()) {
    case SNMP_SYNTAX_NULL:
      return ReturnText(Text(kTextNullValue));
    case SNMP_SYNTAX_INTEGER:
    case SNMP_SYNTAX_OCTETS:
    case SNMP_SYNTAX_OID:
    case SNMP_SYNTAX_IPADDRESS:
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_TIMETICKS:
    case SNMP_SYNTAX_OPAQUE:
      mib_->FormatValue(*binding, text_.get(), kTextBufferSize);
      return reinterpret_cast<LRESULT>(text_.get());
    default:
      return ReturnText(Text(kTextOtherSyntax));
  }
}

LRESULT SnmpTabObject::ColumnTitle(WORD column) {
  if (column >= columns_.size()) return ReturnText("");
  Arcs name = entry_;
  name.push_back(columns_[column]);
  mib_->OidToString(name.data(), static_cast<WORD>(name.size()), text_.get(), static_cast<WORD>(kTextBufferSize));
  return reinterpret_cast<LRESULT>(text_.get());
}

// kind 1 foreground, 2 background, 3 and 4 the same highlighted; *row is the row from 1 and gets
// the colour. The new-row line after the data rows has colours of its own.
LRESULT SnmpTabObject::Colour(WORD kind, DWORD* row) {
  if (IsNullObjectId(row) || kind < 1 || kind > 4) return 0;
  if (*row == 0 || *row > rows_.size() + newRowLines_) return 0;
  const DWORD colour = colours_[kind - 1 + (*row > rows_.size() ? 4 : 0)];
  if (colour == kNoColour) return 0;
  *row = colour;
  return 1;
}
