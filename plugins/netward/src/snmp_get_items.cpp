#include <algorithm>
#include <cstring>

#include "engine_statuses.h"
#include "mib_access.h"
#include "snmp_items.h"
#include "snmp_req.h"
#include "tree_entry.h"

void SnmpGetItems::RequestItems() { client_->GetSelectedItems(); }

void SnmpGetItems::SetItems(const CDWordArray& ids) {
  items_.RemoveAll();
  itemCount_ = 0;
  itemIndex_ = 0;
  if (ids.GetSize() == 0) {
    Finish();
    return;
  }
  items_.Copy(ids);
  itemCount_ = static_cast<WORD>(ids.GetSize());
  client_->SelectNextItem(items_[0]);
}

void SnmpGetItems::NextItem() {
  if (++itemIndex_ >= itemCount_) {
    Finish();
    return;
  }
  client_->SelectNextItem(items_[itemIndex_]);
}

void SnmpGetItems::GetItem(TreeEntry* entry) {
  const BOOL usable = entry && entry->GetSyntax() != 0 && ParseOid(entry->text);
  delete entry;
  if (!usable) {
    NextItem();
    return;
  }
  Submit(BuildRequest(SNMP_PDU_GET, arcs_, arcCount_));
}

void SnmpGetItems::OnDecodedReply(const SnmpReq& reply) {
  if (reply.GetErrorStatus() != 0) {
    ReportError(static_cast<DWORD>(reply.GetErrorStatus()));
    Finish();
    return;
  }
  FormatBinding(*reply.GetVar(0));
  client_->SetItemText(items_[itemIndex_], new CString(text_));
  NextItem();
}

void SnmpGetItems::ToggleOctets(TreeEntry* entry) {
  if (entry && (entry->GetSyntax() == SNMP_SYNTAX_OCTETS || entry->GetSyntax() == SNMP_SYNTAX_OPAQUE)) {
    // name, two blanks, value: the value starts after the first blank and one more character.
    const int blank = entry->text.Find(' ');
    if (blank >= 0 && blank + 2 <= entry->text.GetLength()) {
      const CString name = entry->text.Left(blank + 2);
      const CString value = entry->text.Mid(blank + 2);
      BYTE bytes[kTextBufferSize];
      char shown[kTextBufferSize] = "";
      UINT count = MibAccess::IsHexOctetText(value) ? MibAccess::ParseHexOctets(value, bytes, kTextBufferSize) : 0;
      if (count > 0) {
        MibAccess::FormatOctets(bytes, count, shown, sizeof shown, 2);
      } else {
        count = std::min<UINT>(static_cast<UINT>(value.GetLength()), kTextBufferSize);
        std::memcpy(bytes, static_cast<LPCSTR>(value), count);
        MibAccess::FormatOctets(bytes, count, shown, sizeof shown, 1);
      }
      client_->SetItemText(entry->GetId(), new CString(name + shown));
    }
  }
  delete entry;
  NextItem();
}
