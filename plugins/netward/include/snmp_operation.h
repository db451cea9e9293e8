// The request engine: each SNMP operation of an agent view is an object that the view creates,
// feeds with items and answers, and that reports through the view's callbacks. One request is
// out per operation at a time; replies and failures are matched by the request's cookie.
#pragma once

#include "afx.h"
#include "operation_client.h"
#include "windows.h"

class MibAccess;
class SnmpReq;
class SnmpVar;
class UserStat;

inline constexpr WORD kMaxArcs = 256;
inline constexpr UINT kTextBufferSize = 1024;

class SnmpOperation {
 public:
  // ok is 0 when the MIB cannot be loaded for the operation.
  SnmpOperation(BOOL& ok, OperationClient* client, UserStat* agent);
  virtual ~SnmpOperation();
  SnmpOperation(const SnmpOperation&) = delete;
  SnmpOperation& operator=(const SnmpOperation&) = delete;

  // The reply to the request out: the handle is always consumed. One with another cookie, or
  // arriving when no request is out, is dropped.
  void OnReply(WORD cookie, HGLOBAL reply);
  // The request out failed: the status is reported and the operation ends.
  void OnFailure(WORD cookie, DWORD status);

  BOOL Waiting() const { return waiting_; }
  WORD Cookie() const { return cookie_; }

  // Shows the status's text through the client; a status without one is an internal error.
  void ReportError(DWORD status);

 protected:
  // A decoded reply of the matching request; the operation goes on or ends.
  virtual void OnDecodedReply(const SnmpReq& reply) = 0;
  // Ends the operation: the client is told.
  virtual void Finish();

  // The first blank-delimited word of the text as the arc buffer; FALSE for no word or no arcs.
  BOOL ParseOid(LPCSTR text);
  // A request of the agent with one binding of that name, NULL-valued, and a new view-wide cookie.
  SnmpReq* BuildRequest(WORD pduType, const DWORD* arcs, WORD count);
  // Encodes and hands the request to the client (the request is deleted). FALSE when it did not
  // go: the failure is reported and the operation finished.
  BOOL Submit(SnmpReq* request);
  // The binding's name into the text buffer, then two blanks and its value text.
  void FormatBinding(const SnmpVar& var);
  // Two blanks and the value text of the binding, within the text buffer.
  void AppendValueText(const SnmpVar& var);

  WORD arcCount_ = 0;
  DWORD arcs_[kMaxArcs] = {};
  char text_[kTextBufferSize] = "";
  OperationClient* client_;
  MibAccess* mib_ = nullptr;
  WORD cookie_ = 0;
  UserStat* agent_;  // not owned
  BOOL waiting_ = FALSE;
};

// Strictly after in the walk's (lexicographic) order: a get-next must answer such a name.
BOOL NameFollows(const DWORD* name, WORD count, const DWORD* asked, WORD askedCount);
