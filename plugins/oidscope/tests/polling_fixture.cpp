#include "polling_fixture.h"

#include "bercode.h"
#include "far_block.h"
#include "farpool.h"
#include "ini_access.h"
#include "language_texts.h"
#include "object_directory.h"
#include "oidscope_classes.h"
#include "oidscope_messages.h"
#include "qvl_container.h"
#include "qvobjectfile.h"
#include "qvvariable.h"
#include "snmp_server_messages.h"
#include "timer_service.h"
#include "win_resource_layouts.h"
#include "win_resources.h"
#include "windows.h"

namespace oidscope_test {

namespace {
const BYTE kLoopback[4] = {127, 0, 0, 1};
constexpr HINSTANCE kTexts = 0x4F51;
}

void UseOidscopeTexts(const std::map<WORD, std::string>& texts) {
  std::map<WORD, win::res::StringBlock> blocks;  // string n lives in block n / 16 + 1
  for (const auto& [n, text] : texts) blocks[static_cast<WORD>(n / 16 + 1)][n % 16] = text;
  blocks[400 / 16 + 1][400 % 16] = "Too many timers.";
  std::vector<win::qvl::Entry> entries{{{10, ""}, {0, "TMQ_ERR_SCRIPT"}, {0x90, 0x01}}};
  for (const auto& [number, block] : blocks) entries.push_back({{6, ""}, {number, ""}, win::res::EncodeStringBlock(block)});
  const std::vector<uint8_t> image = win::qvl::Write(entries);
  FreeLanguageTexts();
  win::DetachModuleResources(kTexts);
  std::string error;
  ASSERT_TRUE(win::AttachModuleResources(kTexts, image.data(), image.size(), &error)) << error;
  qv::SetResourceModule(kTexts);
}

void DropOidscopeTexts() {
  FreeLanguageTexts();
  qv::SetResourceModule(0);
  win::DetachModuleResources(kTexts);
}

SnmpVar* Binding(const Arcs& name, WORD syntax, CObject* value) {
  return new SnmpVar(new ObjectIdentifier(name.data(), static_cast<int>(name.size())), syntax, value);
}

SnmpVar* NullBinding(const Arcs& name) { return Binding(name, SNMP_SYNTAX_NULL, nullptr); }

std::unique_ptr<SnmpReq> GetRequest(const std::vector<Arcs>& names) {
  auto r = std::make_unique<SnmpReq>();
  r->pduType = SNMP_PDU_GET;
  r->transport = 1;
  r->address = new OctetString(kLoopback, 4);
  r->community = new OctetString(reinterpret_cast<const BYTE*>("public"), 6);
  r->timeout = 1000;
  r->retries = 2;
  r->SetVarCount(static_cast<int>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) r->ElementAt(static_cast<int>(i)) = NullBinding(names[i]);
  return r;
}

HGLOBAL Stored(CObject& object) { return StoreObjectToMemory(&object); }

void PollingTest::SetUp() {
  FrameworkTest::SetUp();
  session = std::make_unique<win::Session>();
  UseTexts({});
  SetTimerPlatform(nullptr);
  WORD registered = 0;
  GetTimerQueObj(timer, registered);
  ASSERT_TRUE(IsValidObjectId(timer));
  fw_test::ThingClass* cls = MakeClass("SNMP Server");
  serverClass = cls->ObjectId();
  cls->onMake = [this](fw_test::Thing& t) {
    t.onMessage = [this](fw_test::Thing&, DWORD sender, WORD m, LPARAM p1, LPARAM p2, LRESULT& r) {
      if (m == om::object::OM_GET_VERSION) {
        r = 0x20000;
        return true;
      }
      if (m != om::snmp_server::OM_SNMP_SUBMIT) return false;
      auto* block = reinterpret_cast<BYTE*>(p2);
      SnmpReq* decoded = nullptr;
      const DWORD size = FarBlockSize(block);
      if (block && size > 4)
        COMUNIT2SNMPREQ(block + 4, static_cast<WORD>(size - 4), &decoded);
      GLOBALFREEPOINTER(block);  // the server's once posted
      submitted.push_back({sender, LOWORD(p1), std::unique_ptr<SnmpReq>(decoded)});
      r = 0;
      return true;
    };
  };
  server = static_cast<DWORD>(To(serverClass, om::classobj::OM_CREATE));
  ASSERT_TRUE(IsValidObjectId(server));
  ASSERT_TRUE(IsValidObjectId(RegisterClassQVVariable()));
  ASSERT_TRUE(IsValidObjectId(REGISTERCLASSSNMPGETS()));
  ASSERT_TRUE(IsValidObjectId(REGISTERCLASSSNMPVARIABLE()));
}

void PollingTest::TearDown() {
  for (const char* name : {"SNMP TAB", "Snmp Var", "SNMP GETS", "QVVariable", "QV Timer Class"})
    if (DWORD cls = FindClass(name)) To(cls, om::classobj::OM_SHUT_DOWN_CLASS);
  submitted.clear();
  FrameworkTest::TearDown();
  DropOidscopeTexts();
  win::user::UnregisterStandardClasses();
  EXPECT_EQ(farpool::LiveBlocks(), 0u) << "far blocks not given back";
  EXPECT_EQ(session->HandleReport(), "") << "handles not given back";
  session.reset();
}

void PollingTest::Run(DWORD ms) {
  for (DWORD t = 0; t < ms; t += 55) {
    session->RunFor(ms - t < 55 ? ms - t : 55);
    Settle();
  }
}

void PollingTest::Settle() {
  while (hubx::DispatchPosts()) {
  }
}

void PollingTest::ReplyWithoutBindings(size_t i) { Reply(i, {}, 0, 0, {}, true); }

void PollingTest::Reply(size_t i, std::vector<SnmpVar*> bindings, LONG errorStatus, LONG errorIndex,
                        const std::vector<BYTE>& from, bool none) {
  const SnmpReq& asked = *submitted.at(i).request;
  SnmpReq reply;
  reply.pduType = SNMP_PDU_RESPONSE;
  reply.transport = 1;
  reply.requestId = asked.requestId;
  reply.errorStatus = errorStatus;
  reply.errorIndex = errorIndex;
  reply.community = new OctetString(*asked.community);
  reply.address = new OctetString(kLoopback, 4);
  // The agent of GetRequest, unless the test says otherwise.
  reply.sourceAddress = from.empty() ? new OctetString(kLoopback, 4)
                                     : new OctetString(from.data(), static_cast<int>(from.size()));
  reply.requester = asked.requester;
  reply.cookie = asked.cookie;
  if (none) {
    reply.SetVarCount(0);
  } else if (bindings.empty()) {
    reply.SetVarCount(asked.GetVarCount());
    for (int k = 0; k < asked.GetVarCount(); ++k) {
      const ObjectIdentifier& name = *asked.GetVar(k)->GetOid();
      reply.ElementAt(k) = new SnmpVar(new ObjectIdentifier(name), SNMP_SYNTAX_NULL, nullptr);
    }
  } else {
    reply.SetVarCount(static_cast<int>(bindings.size()));
    for (size_t k = 0; k < bindings.size(); ++k) reply.ElementAt(static_cast<int>(k)) = bindings[k];
  }
  LPVOID unit = nullptr;
  WORD length = 0;
  ASSERT_EQ(SNMPREQ2COMUNIT(&reply, &unit, &length), 0u);
  void* block = CopyToFarBlock(unit, length);
  RELEASECOMUNIT(unit);
  ASSERT_EQ(GPost(server, submitted[i].sender, om::snmp_client::OM_SNMP_REPLY, submitted[i].cookie,
                  reinterpret_cast<LPARAM>(block)),
            1);
  Settle();
}

void PollingTest::Fail(size_t i, WORD status) {
  GPost(server, submitted.at(i).sender, om::snmp_client::OM_SNMP_FAILED, submitted[i].cookie, status);
  Settle();
}

void RegisterTableClasses(const std::map<WORD, std::string>& texts, DWORD& timer) {
  UseOidscopeTexts(texts);
  SetTimerPlatform(nullptr);
  WORD registered = 0;
  GetTimerQueObj(timer, registered);
  RegisterClassQVVariable();
  REGISTERCLASSSNMPGETS();
  REGISTERCLASSSNMPVARIABLE();
  REGISTERCLASSSNMPTAB();
  for (const char* name : {"Viewer data support", "SNMP browser", "Agent window"}) {
    auto* cls = new fw_test::ThingClass(0, name, nullptr, nullptr);
    cls->Register(&fw_test::THINGGATE);
  }
}

}  // namespace oidscope_test
