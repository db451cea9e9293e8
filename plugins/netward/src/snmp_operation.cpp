/*
 * Carries one SNMP request at a time from a parsed name to a decoded reply. Submit encodes the
 * request and hands it to the client, OnReply or OnFailure comes back with the same cookie, and
 * OnDecodedReply lets the concrete operation decide what follows. The pair waiting_ and cookie_
 * tells the awaited answer from a late one. Failures are shown through ReportError and then end in
 * Finish, which notifies the client.
 */
#include "snmp_operation.h"

#include <algorithm>
#include <cstring>

#include "bercode.h"
#include "engine_statuses.h"
#include "far_block.h"
#include "farpool.h"
#include "language_texts.h"
#include "mib_access.h"
#include "qvmtools.h"
#include "snmp_req.h"
#include "user_stat.h"

namespace {
constexpr char kModuleTag[] = "NETWARD";
}

BOOL NameFollows(const DWORD* name, WORD count, const DWORD* asked, WORD askedCount) {
  return std::lexicographical_compare(asked, asked + askedCount, name, name + count);
}

SnmpOperation::SnmpOperation(BOOL& ok, OperationClient* client, UserStat* agent) : client_(client), agent_(agent) {
  WORD status = 0;
  mib_ = new MibAccess(status);
  ok = status == 0;
}

SnmpOperation::~SnmpOperation() { delete mib_; }

BOOL SnmpOperation::ParseOid(LPCSTR text) {
  if (!text) return FALSE;
  while (*text == ' ') ++text;
  // Only the first word is parsed, so the text of a tree line, name, two blanks and value, can be
  // passed in whole.
  const size_t length = std::strcspn(text, " ");
  if (length == 0 || length >= kTextBufferSize) return FALSE;
  char word[kTextBufferSize];
  std::memcpy(word, text, length);
  word[length] = '\0';
  arcCount_ = mib_->StringToOid(word, arcs_, kMaxArcs);
  return arcCount_ != 0;
}

SnmpReq* SnmpOperation::BuildRequest(WORD pduType, const DWORD* arcs, WORD count) {
  auto* request = new SnmpReq(client_->NextCookie(), pduType, agent_);
  request->SetVarCount(1);
  // Requests carry NULL values on the wire whatever the variable's syntax.
  request->ElementAt(0) = new SnmpVar(new ObjectIdentifier(arcs, count), SNMP_SYNTAX_NULL, nullptr);
  return request;
}

BOOL SnmpOperation::Submit(SnmpReq* request) {
  // The request is deleted below whether or not it could be encoded, so its cookie is read first.
  const WORD cookie = request->cookie;
  LPVOID unit = nullptr;
  WORD length = 0;
  void* block = nullptr;
  if (SNMPREQ2COMUNIT(request, &unit, &length) == BERCODE_OK) {
    block = CopyToFarBlock(unit, length);
    RELEASECOMUNIT(unit);
  }
  delete request;
  if (!block) {
    ReportError(ENGINE_NO_MEMORY);
    Finish();
    return FALSE;
  }
  cookie_ = cookie;
  // Set before the submit, so that an answer arriving during the call is already recognised as
  // awaited.
  waiting_ = TRUE;
  const LRESULT result = client_->SubmitRequest(cookie, block);
  if (result == -1 || result == -2) {
    waiting_ = FALSE;
    // A refused block was not taken over and is still this method's to free.
    GLOBALFREEPOINTER(block);
    ReportError(result == -1 ? ENGINE_NO_SERVER : ENGINE_NOT_CURRENT);
    Finish();
    return FALSE;
  }
  return TRUE;
}

void SnmpOperation::OnReply(WORD cookie, HGLOBAL reply) {
  if (!waiting_ || cookie != cookie_) {
    if (reply) GlobalFree(reply);
    return;
  }
  // Cleared before the reply is handled, because OnDecodedReply may submit the next request and
  // set it again.
  waiting_ = FALSE;
  SnmpReq* decoded = nullptr;
  if (reply && GlobalSize(reply) != 0) {
    if (const void* unit = GlobalLock(reply)) {
      const DWORD size = GlobalSize(reply);
      if (COMUNIT2SNMPREQ(unit, static_cast<WORD>(std::min<DWORD>(size, 0xFFFF)), &decoded) != BERCODE_OK)
        decoded = nullptr;
      GlobalUnlock(reply);
    }
  }
  if (reply) GlobalFree(reply);
  if (!decoded || !decoded->GetVar(0)) {
    if (decoded) RELEASESNMPREQ(decoded);
    ReportError(ENGINE_NO_MEMORY);
    Finish();
    return;
  }
  OnDecodedReply(*decoded);
  RELEASESNMPREQ(decoded);
}

void SnmpOperation::OnFailure(WORD cookie, DWORD status) {
  if (!waiting_ || cookie != cookie_) return;
  waiting_ = FALSE;
  ReportError(status);
  Finish();
}

void SnmpOperation::ReportError(DWORD status) {
  if (const WORD number = StatusTextNumber(status)) {
    const LPCSTR text = GetLanguageText(number);
    client_->ShowMessage(text ? text : "");
    return;
  }
  INTERNALERROR(kModuleTag, kInternalErrorCode, GetLanguageText(kInternalErrorText));
}

void SnmpOperation::Finish() {
  waiting_ = FALSE;
  client_->NotifyDone(1);
}

void SnmpOperation::FormatBinding(const SnmpVar& var) {
  text_[0] = '\0';
  mib_->OidToString(var.GetOidData(), static_cast<WORD>(std::min(var.GetOidLength(), 0xFFFF)), text_,
                    kTextBufferSize);
  AppendValueText(var);
}

void SnmpOperation::AppendValueText(const SnmpVar& var) {
  const size_t used = std::strlen(text_);
  // Two blanks and the terminator need three bytes. With exactly three left, FormatValue gets a
  // buffer of one byte, enough for the terminator alone.
  if (used > kTextBufferSize - 3) return;
  std::memcpy(text_ + used, "  ", 3);
  mib_->FormatValue(var, text_ + used + 2, static_cast<UINT>(kTextBufferSize - used - 2));
}
