// The table's own requests: building, submitting, their replies and failures, the watchdog, and
// the boxes that report what could not be sent.
#include <string>

#include "farpool.h"
#include "host_messages.h"
#include "language_texts.h"
#include "message_box.h"
#include "message_boxes.h"
#include "module_help.h"
#include "object_directory.h"
#include "oidscope_messages.h"
#include "server_lookup.h"
#include "snmp_server_messages.h"
#include "snmp_tab.h"
#include "tab_texts.h"

using namespace om::tab;
namespace srv = om::snmp_server;

namespace {
constexpr DWORD kWatchdogMs = 60000;
}

std::unique_ptr<SnmpReq> SnmpTabObject::NewRequest(WORD pduType, const std::vector<Arcs>& names) const {
  if (!settings_) return nullptr;
  auto request = std::make_unique<SnmpReq>(cookie_, pduType, settings_.get());
  request->retries = Retries();
  request->SetVarCount(static_cast<int>(names.size()));
  for (size_t i = 0; i < names.size(); ++i)
    request->ElementAt(static_cast<int>(i)) =
        new SnmpVar(new ObjectIdentifier(names[i].data(), static_cast<int>(names[i].size())), SNMP_SYNTAX_NULL, nullptr);
  return request;
}

bool SnmpTabObject::Submit(SnmpReq& request) {
  outstandingCookie_ = request.cookie;
  if (!IsValidObjectId(server_)) server_ = FindSnmpServer(*this, context_ != 0);
  if (!IsValidObjectId(server_)) {
    server_ = 0;
    Box(kTextNoServer, 0x8902);
    return false;
  }
  request.requester = MAKE_GLOBAL_ID(objectId_);
  void* block = EncodeRequestBlock(request);
  if (!block) {
    ErrorBox(kCellNoMemory);
    return false;
  }
  if (Post(server_, srv::OM_SNMP_SUBMIT, request.cookie, reinterpret_cast<LPARAM>(block)) == -1) {
    GLOBALFREEPOINTER(block);  // a block whose post fails stays its sender's
    ErrorBox(337);
    server_ = 0;
    return false;
  }
  inFlight_ = 1;
  sendTime_ = GetTickCount();
  return true;
}

void SnmpTabObject::ErrorBox(WORD status) {
  const ::ErrorBox box = ErrorBoxOf(status);
  Box(box.text, box.helpContext);
}

void SnmpTabObject::Box(WORD text, DWORD helpContext) {
  const char* message = GetLanguageText(text);
  BoxText(message ? message : "", helpContext);
}

// Boxes are owned by the host's main window and captioned with the table's name.
void SnmpTabObject::BoxText(const char* message, DWORD helpContext) {
  const DWORD host = GetInstanceOfClass("Tolvex", 0);
  const HWND owner = host ? static_cast<HWND>(Send(host, om::host::OM_HOST_GET_WINDOW)) : 0;
  const char* caption = name_.empty() ? GetLanguageText(kTextCaption) : name_.c_str();
  const oidscope::ModuleHelp& help = oidscope::Help();
  MessageBoxWithHelp(help.helpObject, help.helpId, helpContext, owner, message, caption ? caption : "",
                     qv::kIconExclamation | qv::kOk);
}

// The reply block is the table's in every case. Only the current cookie's reply from the agent of
// the settings is taken.
LRESULT SnmpTabObject::OnReply(LPARAM cookie, void* block) {
  if (static_cast<DWORD>(cookie) != cookie_) {
    if (!IsNullObjectId(block)) GLOBALFREEPOINTER(block);
    return 0;
  }
  DWORD status = 0;
  std::unique_ptr<SnmpReq> reply(DecodeReplyBlock(block, &status));
  if (!reply) {
    Post(objectId_, OM_SNMP_FAILED, cookie_, status == 257 ? 257 : static_cast<WORD>(status));
    return 0;
  }
  SnmpReq asked;
  asked.address = settings_ && settings_->GetAddress() ? new OctetString(*settings_->GetAddress()) : nullptr;
  if (!FromAgentOf(*reply, asked)) return 0;
  ++cookie_;
  inFlight_ = 0;
  if (state_ == TabState::Sweeping)
    OnSweepReply(*reply);
  else if (state_ == TabState::Discovering)
    OnDiscoveryReply(*reply);
  else if (state_ == TabState::Editing)
    OnSetReply(*reply);
  return 0;
}

LRESULT SnmpTabObject::OnFailed(LPARAM cookie, WORD status) {
  if (static_cast<DWORD>(cookie) != cookie_) return 0;
  ++cookie_;
  inFlight_ = 0;
  if (state_ == TabState::Sweeping)
    SweepFailed(status);
  else if (state_ == TabState::Discovering)
    Post(objectId_, OM_TAB_ROWS_DONE, 0, status);
  else if (state_ == TabState::Editing)
    SetFailed(status);
  return 0;
}

LRESULT SnmpTabObject::Watchdog() {
  if (!inFlight_) return 0;
  const DWORD now = GetTickCount();
  if (now < sendTime_) sendTime_ = now;  // the counter wrapped
  if (now - sendTime_ > kWatchdogMs) Send(objectId_, OM_SNMP_FAILED, outstandingCookie_, kCellTimeOut);
  return 0;
}
