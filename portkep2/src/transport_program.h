// The transport program: its window of class "SnmpClass", the client table, the request engine and
// the transports, from start-up to shut-down.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "client_table.h"
#include "program_port.h"
#include "request_engine.h"
#include "transport.h"
#include "transport_settings.h"

inline constexpr char kWindowClass[] = "SnmpClass";
inline constexpr char kWindowTitle[] = "PORTKEP 2.0";
inline constexpr char kFatalCaption[] = "PORTKEEP.EXE fatal error";

// Start-up failures, by the code the start-up answers.
enum StartupFailure {
  STARTUP_OK = 0,
  STARTUP_NO_QUEUE = 1,
  STARTUP_NO_TCPIP = 2,
  STARTUP_NO_RESOURCES = 3,
  STARTUP_NO_TIMER = 4,
};
const char* StartupText(int code);

class TransportProgram {
 public:
  TransportProgram();
  ~TransportProgram();

  // The program's state as start-up leaves it; a code other than 0 undid everything again.
  int StartUp(HINSTANCE instance, const TransportSettings& settings);
  void ShutDown();
  // After a failed start-up: what failed, for the log (the port, address and error, say).
  const std::string& FailureCause() const { return failureCause_; }

  HWND Window() const { return window_; }
  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Tick();

  // The program whose window procedure runs (one instance per system).
  static TransportProgram* current;

 private:
  LRESULT Address(const std::vector<uint8_t>& address, LPARAM out);
  void Undo();
  void ShowClosable();
  void UpdateTimer();

  HINSTANCE instance_ = 0;
  HWND window_ = 0;
  bool closing_ = true;
  bool classRegistered_ = false;
  std::string failureCause_;
  UINT timer_ = 0;  // set while a request waits for its deadline
  ClientTable clients_;
  TransportList transports_;
  std::unique_ptr<ProgramPort> port_;
  std::unique_ptr<RequestEngine> engine_;
  // The address queries answer a pointer to this copy; the caller copies it at once.
  std::array<uint8_t, 16> addressBuffer_{};
};
