/*
 * Sets up a desktop session with an agent, the transport program and a host task, and lets a test
 * run code inside that task. The constructor writes the settings file, starts the programs and
 * waits until HostTask has registered the classes and the plug-in. Do then posts work to the host
 * task's message loop, where Ask encodes a request, posts it to the server object and pumps
 * messages until the client has received something. The flags hostReady_ and hostDone_ and the
 * text error_ carry the host task's state back to the constructor and to Close. Close ends the
 * host task before the session, and counts what is left only after both have cleaned up.
 */
#include "road.h"

#include <unistd.h>

#include <fstream>

#include "bercode.h"
#include "far_block.h"
#include "farpool.h"
#include "farpool_debug.h"
#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "snmp_server_messages.h"
#include "snmp_settings.h"
#include "user_stat.h"
#include "win_paths.h"
#include "windows.h"

#if !defined(PORTKEEP_PATH) || !defined(PORTKEP2_MODULE) || !defined(LANG_DIR)
#error PORTKEEP_PATH, PORTKEP2_MODULE and LANG_DIR name the plug-in, the transport program and the language libraries
#endif

namespace {
constexpr UINT kWork = WM_USER + 1;  // lParam: the std::function to run; wParam: its done flag
}

Road::Road(const std::string& community, const std::string& book, RoadOptions options)
    : book_(book), options_(options) {
  // The process id keeps test programs that run side by side out of each other's folder.
  dir_ = std::filesystem::temp_directory_path() / ("portkeep-road-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir_);
  win::SetWindowsDirectoryFolder(dir_.string());
  // With a port given by the caller no agent is started, and AgentPort() answers with that port.
  if (!options.agentPort) {
    agent_ = std::make_unique<peers::Snmpd>(community, "portkeep road");
    if (!agent_->Started()) {
      error_ = "snmpd did not start: " + agent_->Log();
      // An early return leaves session_ null, which Close accepts, so the object can still be
      // destroyed normally.
      return;
    }
  }
  // The temporary socket lives to the end of this statement; its port number is then written to
  // the settings for the transport to listen on.
  trapPort_ = peers::LoopbackSocket().Port();
  // Written before WinExec and the host task, which depend on these ports and settings.
  std::ofstream(dir_ / "TOLVEX20.INI") << "[PORTKEP2]\nLocalPort=" << trapPort_ << "\nRemotePort=" << AgentPort()
                                       << "\n[SNMP]\ncommunity=" << community << "\ntimeout=" << options.timeoutSeconds
                                       << "\nretrycount=" << options.retries << "\nMIB=" << book
                                       << "\n[Language]\nPath=" << LANG_DIR << "\n";
  win::SessionOptions sessionOptions;
  sessionOptions.clock = win::ClockMode::Real;
  session_ = std::make_unique<win::Session>(sessionOptions);
  // WinExec reports failure by a value of 31 or less.
  if (WinExec(PORTKEP2_MODULE, SW_SHOWMINIMIZED) <= 31) {
    error_ = "PORTKEP2 did not start";
    return;
  }
  host_ = session_->StartTask("TOLVEX", [this] { return HostTask(); });
  // When registration fails, hostReady_ stays false, so the wait runs to its limit; the text
  // HostTask wrote is then kept in place of the general one.
  if (!RunUntil(hostReady_, 10000))
    error_ = error_.empty() ? "the host task did not start" : error_;
}

Road::~Road() {
  // Does nothing when the test has already called Close.
  Close();
  agent_.reset();
  std::filesystem::remove_all(dir_);
}

std::vector<std::string> Road::Close() {
  // Null after a first Close, or when the constructor gave up before making the session.
  if (!session_) return {};
  if (host_ && session_->TaskAlive(host_)) {
    // The quit message ends HostTask's loop; the wait gives it time to shut the classes down and
    // free the plug-in, which would otherwise be counted as leaks.
    PostAppMessage(host_, WM_QUIT, 0, 0);
    RunUntil(hostDone_, 10000);
  }
  session_->Shutdown(2000);
  win::user::UnregisterStandardClasses();  // USER's own, registered as the transport's window went iconic
  // The report comes from the session and must be taken before the session goes.
  std::vector<std::string> leaks = session_->LeakReport();
  session_.reset();
  const hubx::Report broker = hubx::GetReport();
  if (broker.outstandingParamStructs)
    leaks.push_back("PARAMSTRUCTs not freed: " + std::to_string(broker.outstandingParamStructs));
  if (broker.registeredObjects)
    leaks.push_back("objects still registered: " + std::to_string(broker.registeredObjects));
  if (const size_t blocks = farpool::LiveBlocks()) leaks.push_back("far blocks not freed: " + std::to_string(blocks));
  // Last, because it clears the counts read above; the next road starts with an empty broker.
  hubx::Reset();
  return leaks;
}

// Runs as the task "TOLVEX": registers the host's classes and the plug-in, serves messages until
// WM_QUIT, then takes everything down in reverse.
int Road::HostTask() {
  hubx::Reset();
  hubx::SetYieldHook([] { Yield(); });
  if (!hostobjects::RegisterHostClasses() || !IsValidObjectId(RegisterTestClientClass())) {
    error_ = "the host's classes could not be registered";
    hostDone_ = true;
    return 1;
  }
  // LoadLibrary answers with a value of 32 or less on failure, hence the same test here and before
  // FreeLibrary.
  plugin_ = LoadLibrary(PORTKEEP_PATH);
  auto registerDll = plugin_ > 32 ? reinterpret_cast<DWORD (*)()>(
                                        reinterpret_cast<void*>(GetProcAddress(plugin_, "QV_REGISTERDLL")))
                                  : nullptr;
  // Even after a failure the task goes on into its loop, so that Close can end it by WM_QUIT and
  // the cleanup below still runs.
  if (!registerDll || !IsValidObjectId(registerDll())) error_ = "PORTKEEP did not register";
  hostReady_ = error_.empty();
  // The host's message loop: window messages, and the broker's posts once per turn.
  MSG m;
  // With posts pending the loop must not block in GetMessage, or they would lie there until some
  // window message came. It therefore empties the message queue with PeekMessage and then
  // dispatches the posts. A WM_QUIT seen on the way sets the flag, and the turn is finished first.
  for (bool quit = false; !quit;) {
    if (hubx::PostsPending()) {
      while (PeekMessage(&m, 0, 0, 0, PM_REMOVE))
        if (m.message == WM_QUIT) quit = true;
        else if (m.message == kWork && !m.hwnd) {
          (*reinterpret_cast<const std::function<void()>*>(m.lParam))();
          *reinterpret_cast<bool*>(m.wParam) = true;
        } else DispatchMessage(&m);
      hubx::DispatchPosts();
    } else if (!GetMessage(&m, 0, 0, 0)) {
      // GetMessage answers 0 for WM_QUIT.
      quit = true;
    } else if (m.message == kWork && !m.hwnd) {
      (*reinterpret_cast<const std::function<void()>*>(m.lParam))();
      *reinterpret_cast<bool*>(m.wParam) = true;
    } else {
      DispatchMessage(&m);
    }
  }
  agentRecord_.reset();
  // The server's class goes while the plug-in is loaded, because its code lives there.
  for (const char* name : {"SNMP Server", "Test Client"})
    if (DWORD cls = FindClass(name)) ShutDownObject(cls);
  // Shutting down posts notices, such as the closing message to clients; they are delivered before
  // the library is freed.
  hubx::DispatchPosts();
  if (plugin_ > 32) FreeLibrary(plugin_);
  hostobjects::ShutDownHostClasses();
  hubx::DispatchPosts();
  hostDone_ = true;
  return 0;
}

// Called from outside the host task. The message has no window, and the loop tests for that, since
// a window may use the same WM_USER number for itself. The loop runs the function first and sets
// the flag after it, so true means the work has ended.
bool Road::Do(const std::function<void()>& work, DWORD limitMs) {
  bool done = false;
  PostAppMessage(host_, kWork, reinterpret_cast<WPARAM>(&done), reinterpret_cast<LPARAM>(&work));
  return RunUntil(done, limitMs);
}

// The flag is taken by reference because another task changes it while the session runs.
bool Road::RunUntil(const bool& flag, DWORD limitMs) {
  return session_->RunUntil([&] { return flag; }, limitMs);
}

// Without a message the task waits, as a GetMessage loop would: a PeekMessage that yields first would
// hand PORTKEP2 the processor and take it back only to wait. With the broker's posts pending the
// other tasks still get a turn first.
void Road::Pump() {
  MSG m;
  if (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
    // PeekMessage has removed the quit message from the queue; posting it again lets HostTask's
    // loop see it once the work returns.
    if (m.message == WM_QUIT) PostQuitMessage(static_cast<int>(m.wParam));  // for the outer loop
    else DispatchMessage(&m);
  } else if (hubx::PostsPending()) {
    Yield();
  } else {
    WaitMessage();
  }
  hubx::DispatchPosts();
}

DWORD Road::Server() const { return GetInstanceOfClass("SNMP Server", 0); }

// The request is encoded to a unit, copied to a far block and posted; the answer comes back as a
// message to c.
const Received* Road::Ask(TestClient& c, WORD pduType, const std::vector<DWORD>& name) {
  if (!agentRecord_) {
    agentRecord_.reset(ReadSnmpSettings(1));
    if (!agentRecord_) return nullptr;
    const BYTE loopback[4] = {127, 0, 0, 1};
    agentRecord_->SetTransport(1);
    agentRecord_->SetAddress(new OctetString(loopback, 4));
  }
  // The requester travels inside the unit, and the server sends the answer to the object named
  // there. It is set anew for each call because the record is shared by all clients.
  agentRecord_->SetRequester(c.ObjectId());
  // The cookie is raised before use, so the first request carries 1.
  SnmpReq request(++cookie_, pduType, agentRecord_.get());
  request.SetVarCount(1);
  request.ElementAt(0) = new SnmpVar(new ObjectIdentifier(name.data(), static_cast<int>(name.size())), 5, nullptr);
  LPVOID unit = nullptr;
  WORD length = 0;
  if (SNMPREQ2COMUNIT(&request, &unit, &length) != 0) return nullptr;
  void* block = CopyToFarBlock(unit, length);
  // The block is a copy, so the encoder's unit can go before the post.
  RELEASECOMUNIT(unit);
  // Counted before the post, so an answer that arrives early still counts as new.
  const size_t before = c.received.size();
  if (c.Post(Server(), om::snmp_server::OM_SNMP_SUBMIT, cookie_, reinterpret_cast<LPARAM>(block)) == -1) {
    GLOBALFREEPOINTER(block);  // a block whose post fails stays its sender's
    return nullptr;
  }
  // The newest message is returned whatever its kind; a failure notice comes the same way as a
  // reply, so callers look at its message number first.
  return WaitFor(c, before) ? &c.received.back() : nullptr;
}

bool Road::WaitFor(TestClient& c, size_t before) {
  const DWORD until = GetTickCount() + 5000;
  while (c.received.size() == before && GetTickCount() < until) Pump();
  // The count decides, not the clock: a message that came in the last pump before the limit still
  // gives true.
  return c.received.size() > before;
}

bool Road::PumpUntil(const std::function<bool()>& done, DWORD ms) {
  const DWORD until = GetTickCount() + ms;
  while (!done() && GetTickCount() < until) Pump();
  // Asked once more after the loop, so a condition met just at the limit is not reported as
  // missed.
  return done();
}

Road::Decoded Road::Decode(const Received& r) {
  SnmpReq* decoded = nullptr;
  COMUNIT2SNMPREQ(r.block.data(), static_cast<WORD>(r.block.size()), &decoded);
  // The deleter is BERCODE's own release function; unique_ptr does not call it for a null pointer.
  return {decoded, RELEASESNMPREQ};
}
