// The "SNMP Server" object: relays the requests of broker objects to the transport program
// PORTKEP2 as ComUnit handles, and its replies, failures and traps back as broker messages.
#pragma once

#include <vector>

#include "qvleaf.h"
#include "windows.h"

// How the construction of the last server object ended.
enum class ServerStatus : WORD {
  Ok = 0,
  NoTransport = 1,     // the transport program's window was not found
  NoWindow = 2,        // the hidden window could not be created
  Refused = 3,         // the transport program refused the client registration
};

class SnmpServer : public QVLeaf {
 public:
  SnmpServer(DWORD classId, HINSTANCE instance);
  ~SnmpServer() override;

  ServerStatus Status() const { return status_; }

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  // The hidden window's messages from the transport program.
  LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT Submit(DWORD senderId, WORD cookie, void* block);
  LRESULT AddressQuery(UINT query, WPARAM transportId);
  void Destroying();

  void OnReply(WORD cookie, HGLOBAL unit);
  void OnFailed(WORD cookie, HGLOBAL unit);
  void OnTrap(HGLOBAL unit);

  // A synchronous call to the transport; when its task ended or its window went away meanwhile,
  // the transport is gone (see TransportGone) and the answer is 0.
  LRESULT SendToTransport(UINT message, WPARAM wParam, LPARAM lParam);
  // Posts, retrying through the broker's yield while the window exists and the queue is full.
  // False when the message could not be posted; the caller still owns what it carries.
  bool PostToTransport(UINT message, WPARAM wParam, LPARAM lParam);
  // Posts a notice without a block to a client, waiting out a full broker queue.
  void PostToClient(DWORD client, WORD message, LPARAM p1, LPARAM p2);
  // The transport program is no more: nothing more is submitted, and every client hears
  // OM_SNMP_SERVER_CLOSING once.
  void TransportGone();
  void TellClientsClosing();

  HWND hiddenWindow_ = 0;
  HWND transportWindow_ = 0;
  HINSTANCE instance_;
  std::vector<DWORD> clients_;
  std::vector<DWORD> subscribers_;
  WORD closing_ = 1;

  ServerStatus status_ = ServerStatus::Ok;
  bool classRegistered_ = false;
  bool clientsTold_ = false;
};
