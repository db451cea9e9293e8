// The parameters of one managed agent, from which its requests are filled.
#pragma once

#include "snmp_values.h"

class SnmpReq;

class UserStat : public CObject {
  DECLARE_SERIAL(UserStat)
 public:
  UserStat() = default;
  UserStat(const UserStat&) = delete;
  UserStat& operator=(const UserStat&) = delete;
  ~UserStat() override;

  // Each setter deletes the old object and takes ownership of the new one (null allowed).
  void SetAddress(OctetString* a);
  void SetSourceAddress(OctetString* a);
  void SetCommunity(OctetString* c);
  void SetName(const char* text);
  void SetTransport(WORD t) { transport = t; }
  void SetReplyWindow(WORD w) { replyWindow = w; }
  void SetRequester(DWORD id) { requester = id; }
  void SetTimeout(DWORD ms) { timeout = ms; }
  void SetPolling(DWORD ms) { polling = ms; }
  void SetRefresh(DWORD r) { refresh = r; }
  void SetRetries(BYTE r) { retries = r; }

  OctetString* GetAddress() const { return address; }
  OctetString* GetSourceAddress() const { return sourceAddress; }
  OctetString* GetCommunity() const { return community; }
  CString* GetName() const { return name; }
  WORD GetTransport() const { return transport; }
  WORD GetReplyWindow() const { return replyWindow; }
  DWORD GetRequester() const { return requester; }
  DWORD GetTimeout() const { return timeout; }
  DWORD GetPolling() const { return polling; }
  DWORD GetRefresh() const { return refresh; }
  BYTE GetRetries() const { return retries; }

  // Gives the request this agent's transport, window, requester, time-out, tries, addresses and
  // (when the agent has one) community, and stamps it with the tick count. A time-out above what
  // the request's 16 bits hold becomes 65,535 ms.
  void FillRequest(SnmpReq& request) const;

  void Serialize(CArchive& ar) override;

  WORD transport = 0;
  WORD replyWindow = 0;
  DWORD requester = 0;  // not archived
  DWORD timeout = 0;
  DWORD polling = 0;
  DWORD refresh = 0;
  BYTE retries = 0;
  OctetString* address = nullptr;
  OctetString* sourceAddress = nullptr;
  OctetString* community = nullptr;
  CString* name = nullptr;
};
