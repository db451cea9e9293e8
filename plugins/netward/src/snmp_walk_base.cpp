/*
 * Collects the tree entries of a walk and sends its get-next requests. BeginEntries must come
 * first, as AddEntry and Deliver use the list it makes. The list belongs to the walk until Deliver
 * passes it to the client or Finish deletes it with its entries.
 */
#include <algorithm>
#include <cstring>

#include "engine_statuses.h"
#include "mib_access.h"
#include "snmp_req.h"
#include "snmp_walks.h"
#include "tree_entry.h"

namespace {
void DeleteEntries(CObArray* entries) {
  if (!entries) return;
  for (int i = 0; i < entries->GetSize(); ++i) delete static_cast<TreeEntry*>(entries->GetAt(i));
  delete entries;
}
}  // namespace

SnmpWalkBase::~SnmpWalkBase() { DeleteEntries(entries_); }

void SnmpWalkBase::Finish() {
  DeleteEntries(entries_);
  entries_ = nullptr;
  entryCount_ = 0;
  SnmpOperation::Finish();
}

void SnmpWalkBase::BeginEntries(DWORD parentId) {
  DeleteEntries(entries_);
  entries_ = new CObArray;
  entries_->SetSize(0, 20);
  entryCount_ = 0;
  parentId_ = parentId;
}

void SnmpWalkBase::AddEntry(TreeEntry* entry) {
  entries_->Add(entry);
  ++entryCount_;
}

void SnmpWalkBase::AddValueEntry(const SnmpVar& var) {
  FormatBinding(var);
  AddEntry(new TreeEntry(++entryCounter_, 0, text_, var.GetSyntax(), 0));
}

void SnmpWalkBase::Deliver() {
  CObArray* entries = entries_;
  // Let go before the client gets the list, so that a later Finish or the destructor cannot delete
  // it again.
  entries_ = nullptr;
  entryCount_ = 0;
  waiting_ = FALSE;
  entries->FreeExtra();
  client_->AddEntries(parentId_, entries);
}

BOOL SnmpWalkBase::SendGetNext(const DWORD* name, WORD count) {
  if (name != asked_) std::memmove(asked_, name, count * sizeof(DWORD));
  askedCount_ = count;
  return Submit(BuildRequest(SNMP_PDU_GETNEXT, asked_, askedCount_));
}

BOOL SnmpWalkBase::AnswerFollows(const SnmpVar& var) const {
  const int count = var.GetOidLength();
  // Names must grow strictly, or an agent repeating itself would keep the walk running. The length
  // limit is tested before the count is narrowed to a WORD.
  return count <= kMaxArcs && NameFollows(var.GetOidData(), static_cast<WORD>(count), asked_, askedCount_);
}
