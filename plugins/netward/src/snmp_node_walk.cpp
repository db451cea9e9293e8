/*
 * Lists the children of one MIB node. Children without a syntax become entries straight from the
 * MIB, the others are read from the agent by get-next. Start finds the first child, WalkChildren
 * runs until a child needs a request, and OnDecodedReply goes on inside that child or moves to the
 * next one. The child fields carry the place in the walk from one reply to the next.
 */
#include "engine_statuses.h"
#include "mib_access.h"
#include "snmp_req.h"
#include "snmp_walks.h"
#include "tree_entry.h"

void SnmpNodeWalk::Start(DWORD parentId, LPCSTR text) {
  BeginEntries(parentId);
  // The child's identifier needs one arc more than the node's.
  if (!ParseOid(text) || arcCount_ >= kMaxArcs) {
    Finish();
    return;
  }
  childPosition_ = 0;
  if (!NextChild()) {
    Finish();
    return;
  }
  WalkChildren();
}

BOOL SnmpNodeWalk::NextChild() {
  DWORD position = childPosition_;
  SHORT syntax = 0;
  BOOL hasChildren = FALSE;
  mib_->FindChild(arcs_, arcCount_, &position, &syntax, &hasChildren);
  if (position == 0xFFFFFFFF) return FALSE;
  childArc_ = position;
  childSyntax_ = syntax;
  childHasChildren_ = hasChildren;
  // The next search starts one past the arc found: after arc 3 it begins at 4, so no child comes
  // up twice.
  childPosition_ = position + 1;
  return TRUE;
}

void SnmpNodeWalk::WalkChildren() {
  DWORD child[kMaxArcs];
  std::copy(arcs_, arcs_ + arcCount_, child);
  child[arcCount_] = childArc_;
  const WORD count = static_cast<WORD>(arcCount_ + 1);
  while (childSyntax_ == 0) {
    text_[0] = '\0';
    mib_->OidToString(child, count, text_, kTextBufferSize);
    AddEntry(new TreeEntry(++entryCounter_, childHasChildren_ ? 1 : 0, text_, 0, 0));
    if (!NextChild()) {
      Deliver();
      return;
    }
    child[arcCount_] = childArc_;
  }
  SendGetNext(child, count);
}

void SnmpNodeWalk::OnDecodedReply(const SnmpReq& reply) {
  const SnmpVar& var = *reply.GetVar(0);
  const WORD prefix = static_cast<WORD>(arcCount_ + 1);
  DWORD child[kMaxArcs];
  std::copy(arcs_, arcs_ + arcCount_, child);
  child[arcCount_] = childArc_;
  const BOOL inChild = var.GetOidLength() >= prefix && MibAccess::CompareOid(var.GetOidData(), prefix, child, prefix) == 0;
  if (!inChild) {
    if (NextChild()) WalkChildren();
    else Deliver();
    return;
  }
  // Status 2 is SNMPv1's noSuchName, the normal end of a get-next walk, so what was gathered is
  // delivered and no error is shown.
  if (reply.GetErrorStatus() == 2) {
    Deliver();
    return;
  }
  if (reply.GetErrorStatus() != 0) {
    ReportError(static_cast<DWORD>(reply.GetErrorStatus()));
    Finish();
    return;
  }
  if (!AnswerFollows(var)) {  // an agent that would keep the walk going round
    ReportError(ENGINE_NAME_OUT_OF_ORDER);
    Deliver();
    return;
  }
  AddValueEntry(var);
  SendGetNext(var.GetOidData(), static_cast<WORD>(var.GetOidLength()));
}
