#include "engine_statuses.h"
#include "mib_access.h"
#include "snmp_req.h"
#include "snmp_walks.h"

void SnmpSubtreeWalk::Start(DWORD parentId, LPCSTR text) {
  BeginEntries(parentId);
  if (!ParseOid(text)) {
    Finish();
    return;
  }
  // The first get-next asks for the root itself: asking from root.0 would skip the instance of a
  // scalar object (sysName.0 under sysName), the one name between the two.
  SendGetNext(arcs_, arcCount_);
}

void SnmpSubtreeWalk::OnDecodedReply(const SnmpReq& reply) {
  const SnmpVar& var = *reply.GetVar(0);
  const BOOL inRoot =
      var.GetOidLength() >= arcCount_ && MibAccess::CompareOid(var.GetOidData(), arcCount_, arcs_, arcCount_) == 0;
  if (!inRoot) {
    Deliver();
    return;
  }
  if (reply.GetErrorStatus() == 2) {
    Deliver();
    return;
  }
  if (reply.GetErrorStatus() != 0) {
    ReportError(static_cast<DWORD>(reply.GetErrorStatus()));
    Finish();
    return;
  }
  if (!AnswerFollows(var)) {
    ReportError(ENGINE_NAME_OUT_OF_ORDER);
    Deliver();
    return;
  }
  AddValueEntry(var);
  SendGetNext(var.GetOidData(), static_cast<WORD>(var.GetOidLength()));
}
