/*
 * Builds a complete SNMP path in one process and takes it down again: agent, INI file, session,
 * host classes, transport, plug-in. The constructor stops at the first step that fails and leaves
 * a text in error_, so callers must look at Error() before they ask anything. Ask encodes a
 * request, posts it to the server object and hands over to WaitFor, which alternates between the
 * session's tasks and the broker's queue. The destructor copes with whatever part was built.
 */
#include "road.h"

#include <unistd.h>

#include <fstream>

#include "bercode.h"
#include "far_block.h"
#include "farpool.h"
#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"
#include "snmp_settings.h"
#include "user_stat.h"
#include "win_paths.h"
#include "windows.h"

#if !defined(PORTKEEP_PATH) || !defined(PORTKEP2_MODULE)
#error PORTKEEP_PATH and PORTKEP2_MODULE name the plug-in and the transport program
#endif

Road::Road(const std::string& community, const std::string& book) {
  dir_ = std::filesystem::temp_directory_path() / ("portkeep-road-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir_);
  win::SetWindowsDirectoryFolder(dir_.string());
  agent_ = std::make_unique<peers::Snmpd>(community, "portkeep road");
  // Returning here leaves session_ null, which the destructor takes as the sign that there is
  // nothing of the broker to undo.
  if (!agent_->Started()) {
    error_ = "snmpd did not start: " + agent_->Log();
    return;
  }
  trapPort_ = peers::LoopbackSocket().Port();
  // Written before the session starts and closed at the end of the statement, so PORTKEP2 and the
  // plug-in find their ports and settings complete.
  std::ofstream(dir_ / "TOLVEX20.INI") << "[PORTKEP2]\nLocalPort=" << trapPort_ << "\nRemotePort=" << agent_->Port()
                                       << "\n[SNMP]\ncommunity=" << community << "\ntimeout=2\nretrycount=2\nMIB="
                                       << book << "\n";
  win::SessionOptions options;
  options.clock = win::ClockMode::Real;
  session_ = std::make_unique<win::Session>(options);
  hubx::Reset();
  hubx::SetYieldHook([] { Yield(); });
  if (!hostobjects::RegisterHostClasses() || !IsValidObjectId(RegisterTestClientClass())) {
    error_ = "the host's classes could not be registered";
    return;
  }
  if (WinExec(PORTKEP2_MODULE, SW_SHOWMINIMIZED) <= 31) {
    error_ = "PORTKEP2 did not start";
    return;
  }
  session_->RunUntilIdle();
  plugin_ = LoadLibrary(PORTKEEP_PATH);
  // LoadLibrary returns small error codes instead of a handle. A failed load and a missing export
  // both leave registerDll null and end in the same error as a refused registration.
  auto registerDll = plugin_ > 32 ? reinterpret_cast<DWORD (*)()>(
                                        reinterpret_cast<void*>(GetProcAddress(plugin_, "QV_REGISTERDLL")))
                                  : nullptr;
  if (!registerDll || !IsValidObjectId(registerDll())) error_ = "PORTKEEP did not register";
}

// Runs after a failed constructor as well, since that one returns rather than throws. Objects go
// first, then the plug-in, then the host's classes, then the session.
Road::~Road() {
  if (session_) {
    for (const char* name : {"SNMP Server", "Test Client"})
      if (DWORD cls = FindClass(name)) ShutDownObject(cls);
    // Shutting down may post messages, and delivering them may give tasks new work, so both are
    // run in turn before the plug-in's code is unloaded.
    for (int i = 0; i < 10; ++i) {
      session_->RunUntilIdle();
      hubx::DispatchPosts();
    }
    if (plugin_ > 32) FreeLibrary(plugin_);
    for (const char* name : {"DLL Sheet", "Help Manager Class", "Class ShutDown", "HWND Map", "Tolvex"})
      if (DWORD cls = FindClass(name)) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
    hubx::DispatchPosts();
    session_->Shutdown(2000);
    session_.reset();
    hubx::Reset();
  }
  // The agent outlives the session, so the transport has its peer until it is gone.
  agent_.reset();
  std::filesystem::remove_all(dir_);
}

DWORD Road::Server() const { return GetInstanceOfClass("SNMP Server", 0); }

const Received* Road::Ask(TestClient& c, WORD pduType, const std::vector<DWORD>& name) {
  std::unique_ptr<UserStat> stat(ReadSnmpSettings(1));
  const BYTE loopback[4] = {127, 0, 0, 1};
  stat->SetTransport(1);
  stat->SetAddress(new OctetString(loopback, 4));
  stat->SetRequester(c.ObjectId());
  SnmpReq request(++cookie_, pduType, stat.get());
  request.SetVarCount(1);
  request.ElementAt(0) = new SnmpVar(new ObjectIdentifier(name.data(), static_cast<int>(name.size())), 5, nullptr);
  LPVOID unit = nullptr;
  WORD length = 0;
  if (SNMPREQ2COMUNIT(&request, &unit, &length) != 0) return nullptr;
  void* block = CopyToFarBlock(unit, length);
  RELEASECOMUNIT(unit);
  // The count from before the post tells WaitFor what is new. The pointer returned below is good
  // only until the client's vector changes.
  const size_t before = c.received.size();
  if (c.Post(Server(), om::snmp_server::OM_SNMP_SUBMIT, cookie_, reinterpret_cast<LPARAM>(block)) == -1) {
    GLOBALFREEPOINTER(block);  // a block whose post fails stays its sender's
    return nullptr;
  }
  return WaitFor(c, before) ? &c.received.back() : nullptr;
}

bool Road::WaitFor(TestClient& c, size_t before) {
  // Whenever the session is idle the broker's queue is delivered. What a delivery posts to another
  // task is run by the next turn of the session, so a turn ends as soon as anything was delivered.
  bool delivered = false;
  // Sets delivered afresh on each call, so it tells about the latest look at the queue only.
  const auto moved = [&] {
    delivered = hubx::DispatchPosts() > 0;
    return delivered || c.received.size() > before;
  };
  const DWORD until = session_->Now() + 5000;
  // A first turn may deliver just the submit to the server: the count is unchanged, so the loop
  // goes round and the transport gets to run. It gives up early only when RunUntil fails and
  // nothing was delivered.
  while (c.received.size() == before && session_->Now() < until)
    if (!session_->RunUntil(moved, until - session_->Now()) && !delivered) break;
  return c.received.size() > before;
}

Road::Decoded Road::Decode(const Received& r) {
  SnmpReq* decoded = nullptr;
  COMUNIT2SNMPREQ(r.block.data(), static_cast<WORD>(r.block.size()), &decoded);
  return {decoded, RELEASESNMPREQ};
}
