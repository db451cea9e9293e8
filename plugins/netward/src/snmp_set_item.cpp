/*
 * Changes the value of one tree item on the agent. RequestItem asks for the current item, SetItems
 * accepts exactly one id, EditItem opens the in-place editor, SendSet turns the edited text into a
 * set request, and OnDecodedReply writes the result into the tree. The item's id, its syntax and
 * withList_ are kept from EditItem for the later steps.
 */
#include "afxcoll.h"
#include "engine_statuses.h"
#include "mib_access.h"
#include "snmp_items.h"
#include "snmp_req.h"
#include "text_to_snmpvar.h"
#include "tree_entry.h"

void SnmpSetItem::RequestItem() { client_->GetCurrentItems(); }

void SnmpSetItem::SetItems(const CDWordArray& ids) {
  if (ids.GetSize() != 1) {
    Finish();
    return;
  }
  client_->SelectNextItem(ids[0]);
}

void SnmpSetItem::EditItem(TreeEntry* entry, BOOL plain) {
  // Takes over the entry and deletes it on every path. Syntax 0 marks a node without a value,
  // which cannot be edited.
  if (!entry || entry->GetSyntax() == 0 || !ParseOid(entry->text)) {
    delete entry;
    Finish();
    return;
  }
  itemId_ = entry->GetId();
  itemSyntax_ = static_cast<BYTE>(entry->GetSyntax());
  const int blank = entry->text.Find(' ');
  // The value starts after two blanks: in "sysName.0  lab" the blank is at 9 and the value at 11.
  const CString value = blank < 0 ? CString() : entry->text.Mid(blank + 2);
  delete entry;

  CStringArray* labels = nullptr;
  if (!plain && itemSyntax_ == SNMP_SYNTAX_INTEGER)
    labels = mib_->GetEnumLabels(arcs_, arcCount_, text_, kTextBufferSize);
  if (labels && labels->GetSize() == 0) {
    delete labels;
    labels = nullptr;
  }
  withList_ = labels != nullptr;
  WORD busy = 0;
  if (labels) {
    WORD initial = 0;
    for (int i = 0; i < labels->GetSize(); ++i)
      if (labels->GetAt(i) == value) {
        initial = static_cast<WORD>(i);
        break;
      }
    busy = client_->EditItemWithList(initial, labels);
  } else {
    busy = client_->EditItem();
  }
  if (busy) Finish();  // an editor of another request is still open
}

void SnmpSetItem::SendSet(LPCSTR text) {
  CString error;
  auto* name = new ObjectIdentifier(arcs_, arcCount_);
  SnmpVar* var = TextToSnmpVar(text ? text : "", withList_, itemSyntax_, name, error);
  if (!var) {
    // The name is still owned here when no variable was made from it.
    delete name;
    if (!error.IsEmpty()) client_->ShowMessage(error);
    Finish();
    return;
  }
  auto* request = new SnmpReq(client_->NextCookie(), SNMP_PDU_SET, agent_);
  request->SetVarCount(1);
  request->ElementAt(0) = var;
  Submit(request);
}

void SnmpSetItem::OnDecodedReply(const SnmpReq& reply) {
  if (reply.GetErrorStatus() != 0) {
    ReportError(static_cast<DWORD>(reply.GetErrorStatus()));
  } else {
    // The tree shows the value from the agent's reply, not the text that was typed.
    FormatBinding(*reply.GetVar(0));
    client_->SetItemText(itemId_, new CString(text_));
  }
  Finish();
}
