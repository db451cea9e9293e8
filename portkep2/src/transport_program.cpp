#include "transport_program.h"

#include <cstring>
#include <random>

#include "srvm.h"
#include "startup_cause.h"
#include "udp_transport.h"
#include "windows.h"

TransportProgram* TransportProgram::current = nullptr;

namespace {

constexpr WORD kTransportId = 1;
constexpr UINT kTimerId = 1;
constexpr UINT kCloseItem = 2;  // Close in the trimmed system menu

LRESULT CALLBACK SnmpWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TransportProgram* p = TransportProgram::current;
  if (!p) return DefWindowProc(hwnd, message, wParam, lParam);
  return p->OnMessage(hwnd, message, wParam, lParam);
}

void CALLBACK TimerProc(HWND, UINT, UINT, DWORD) {
  if (TransportProgram* p = TransportProgram::current) p->Tick();
}

// Request ids start at a random value, so that a restarted program does not take the answers meant
// for the ids of its previous run.
uint32_t FirstRequestId() {
  std::random_device random;
  return static_cast<uint32_t>(random());
}

}  // namespace

const char* StartupText(int code) {
  switch (code) {
    case STARTUP_NO_QUEUE: return "Internall queue cannot be initialized";
    case STARTUP_NO_TCPIP: return "TCP/IP stack cannot be initialized";
    case STARTUP_NO_RESOURCES: return "Lack of system resources";
    case STARTUP_NO_TIMER: return "Timer system cannot be initialized";
    default: return "";
  }
}

TransportProgram::TransportProgram() : clients_([](HWND w) { return IsWindow(w) != 0; }) {}

TransportProgram::~TransportProgram() {
  if (window_) ShutDown();
  if (current == this) current = nullptr;
}

int TransportProgram::StartUp(HINSTANCE instance, const TransportSettings& settings) {
  current = this;
  instance_ = instance;
  failureCause_.clear();
  closing_ = true;
  clients_.Clear();

  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = SnmpWndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(10));
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kWindowClass;
  classRegistered_ = RegisterClass(&wc) != 0;
  if (classRegistered_)
    window_ = CreateWindow(kWindowClass, kWindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0,
                           instance, nullptr);
  if (!window_) {
    Undo();
    failureCause_ = "the program's window cannot be made";
    return STARTUP_NO_RESOURCES;
  }

  port_ = std::make_unique<ProgramPort>(window_);
  EngineSettings engineSettings;
  engineSettings.remotePort = settings.remotePort;
  engineSettings.matchAnyAgentAddress = settings.matchAnyAgentAddress;
  engine_ = std::make_unique<RequestEngine>(*port_, clients_, [] { return GetTickCount(); }, engineSettings,
                                            FirstRequestId());

  timer_ = SetTimer(0, kTimerId, 1, TimerProc);
  if (!timer_) {
    Undo();
    failureCause_ = "the session refused a 1 ms timer";
    return STARTUP_NO_TIMER;
  }

  UdpTransport::Options options;
  options.id = kTransportId;
  options.window = window_;
  options.message = SRVM_SOCKET_EVENT;
  options.localPort = settings.localPort;
  options.bindAddress = settings.bindAddress;
  HWND window = window_;
  WORD status = 0;
  int socketError = 0;
  auto udp = UdpTransport::Create(
      options,
      [window](WORD id, Packet& packet) { SendMessage(window, SRVM_DATAGRAM, id, reinterpret_cast<LPARAM>(&packet)); },
      &status, &socketError);
  if (status != UDP_OK) {
    Undo();
    failureCause_ = TransportFailureCause(status, socketError, settings);
    return STARTUP_NO_TCPIP;
  }
  transports_.Add(std::move(udp));
  closing_ = false;
  UpdateTimer();
  return STARTUP_OK;
}

// The 1 ms timer runs only while a request waits for its deadline: an idle program is never woken.
// Start-up sets it once, so that a timer system that refuses it is found there.
void TransportProgram::UpdateTimer() {
  const bool waiting = !closing_ && engine_ && engine_->NextDue() >= 0;
  if (waiting && !timer_) {
    timer_ = SetTimer(0, kTimerId, 1, TimerProc);
  } else if (!waiting && timer_) {
    KillTimer(0, timer_);
    timer_ = 0;
  }
}

// Takes back what a start-up did. The window handle is forgotten before the window goes, so that its
// destruction does not end the message loop.
void TransportProgram::Undo() {
  // Set first, so messages arriving during the teardown no longer reach the engine or the
  // transports.
  closing_ = true;
  // Transports go before the engine, so no datagram comes in for it any more; the engine goes
  // before port_, to which it holds a reference.
  transports_.DeleteAll();
  if (timer_) KillTimer(0, timer_);
  timer_ = 0;
  if (engine_) engine_->DropAll();
  engine_.reset();
  port_.reset();
  HWND window = window_;
  window_ = 0;
  if (window && IsWindow(window)) DestroyWindow(window);
  // A class can be unregistered only once its windows are gone.
  if (classRegistered_) UnregisterClass(kWindowClass, instance_);
  classRegistered_ = false;
}

void TransportProgram::ShutDown() { Undo(); }

// Close is greyed while clients keep the program open.
void TransportProgram::ShowClosable() {
  if (HMENU menu = GetSystemMenu(window_, FALSE))
    EnableMenuItem(menu, kCloseItem, MF_BYPOSITION | (clients_.Count() ? MF_GRAYED : MF_ENABLED));
}

void TransportProgram::Tick() {
  if (!closing_ && engine_) engine_->Tick();
  UpdateTimer();
}

// Copies the address into the shared buffer and returns its length, 4 for an IPv4 address. An
// empty address, or one over 16 bytes, gives 0 and a null pointer. The next successful query
// overwrites the buffer.
LRESULT TransportProgram::Address(const std::vector<uint8_t>& address, LPARAM out) {
  auto** target = reinterpret_cast<uint8_t**>(out);
  if (address.empty() || address.size() > addressBuffer_.size()) {
    if (target) *target = nullptr;
    return 0;
  }
  std::memcpy(addressBuffer_.data(), address.data(), address.size());
  if (target) *target = addressBuffer_.data();
  return static_cast<LRESULT>(address.size());
}

LRESULT TransportProgram::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_QUERYOPEN:
      return 0;  // the window stays an icon
    case WM_CLOSE:
      if (clients_.Count()) return 0;
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE && clients_.Count()) return 0;
      break;
    case WM_DESTROY:
      if (clients_.Count() == 0 && window_) PostQuitMessage(1);
      return 0;
    case SRVM_SUBMIT:
      if (closing_ || !engine_)
        GlobalFree(LOWORD(lParam));
      else
        engine_->Submit(LOWORD(lParam), LOWORD(wParam));
      UpdateTimer();
      return 0;
    case SRVM_DATAGRAM:
      if (!closing_ && engine_ && lParam) engine_->Datagram(LOWORD(wParam), *reinterpret_cast<Packet*>(lParam));
      UpdateTimer();
      return 0;
    case SRVM_REGISTER_CLIENT: {
      LRESULT r = clients_.Register(LOWORD(wParam));
      ShowClosable();
      return r;
    }
    case SRVM_UNREGISTER_CLIENT: {
      LRESULT r = clients_.Unregister(LOWORD(wParam));
      ShowClosable();
      return r;
    }
    case SRVM_QUERY:
      return SRVM_QUERY_ANSWER;
    case SRVM_SEND_PACKET:
      if (!closing_ && lParam) transports_.Send(*reinterpret_cast<Packet*>(lParam));
      return 0;
    case SRVM_GET_LOCAL_ADDRESS:
      return Address(wParam == kTransportId ? transports_.LocalAddress(kTransportId) : std::vector<uint8_t>{}, lParam);
    case SRVM_GET_DEFAULT_ADDRESS:
      return Address(transports_.LocalAddress(kTransportId), lParam);
    case SRVM_PING:
      return 1;
    case SRVM_SOCKET_EVENT:
      if (!closing_) transports_.SocketEvent(static_cast<SOCKET>(wParam), WSAGETSELECTERROR(lParam),
                                             WSAGETSELECTEVENT(lParam));
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
