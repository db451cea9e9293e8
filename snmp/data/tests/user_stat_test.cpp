/*
 * These tests follow an agent's settings from the UserStat setters into an SnmpReq through
 * FillRequest, and through the archive and back. The setters take over the objects they are given,
 * while FillRequest gives the request copies of its own. The archive is checked twice, by
 * reloading the agent and by reading the stored fields one by one.
 */
#include <gtest/gtest.h>

#include "archive_helpers.h"
#include "snmp_req.h"
#include "user_stat.h"
#include "win_session.h"

namespace {

// The length comes from strlen, so a zero byte would end the text early; the addresses used here
// contain none.
OctetString* NewOctets(const char* s) { return new OctetString(reinterpret_cast<const BYTE*>(s), (int)strlen(s)); }
std::string Text(const OctetString* s) { return s ? std::string(s->GetData(), s->GetData() + s->GetLength()) : "<null>"; }

TEST(UserStat, FillRequestClampsTheTimeOutTo16Bits) {
  // The request holds 16 bits: plain truncation would turn 65536 into 0 and 70000 into 4464, so
  // larger values stop at 65535.
  const std::pair<DWORD, WORD> cases[] = {{0, 0}, {1000, 1000}, {65535, 65535}, {65536, 65535}, {70000, 65535},
                                          {0xFFFFFFFF, 65535}};
  for (auto [agentTimeout, want] : cases) {
    UserStat agent;
    agent.SetTimeout(agentTimeout);
    SnmpReq r;
    agent.FillRequest(r);
    EXPECT_EQ(r.timeout, want) << agentTimeout;
  }
}

TEST(UserStat, FillRequestCopiesAddressesAndKeepsTheCommunityWhenTheAgentHasNone) {
  UserStat agent;
  agent.SetTransport(1);
  agent.SetReplyWindow(7);
  agent.SetRequester(0x1234);
  agent.SetRetries(4);
  agent.SetAddress(NewOctets("\x0a\x09\x08\x01"));
  SnmpReq r;
  // The request starts with old contents to show what a fill does to each part when the agent has
  // nothing to give.
  r.community = NewOctets("kept");
  r.address = NewOctets("old");
  r.sourceAddress = NewOctets("old");
  win::SessionOptions options;
  options.tickOrigin = 123456;  // the session's driven clock stands still
  // The session has to exist before FillRequest, which takes the time stamp from its clock.
  win::Session session(options);
  agent.FillRequest(r);
  EXPECT_EQ(r.timeStamp, 123456u);
  EXPECT_EQ(Text(r.address), "\x0a\x09\x08\x01");
  EXPECT_NE(r.address, agent.GetAddress());
  // The agent has no source address, and that clears the old one; a missing community leaves the
  // request's own in place.
  EXPECT_EQ(r.sourceAddress, nullptr);
  EXPECT_EQ(Text(r.community), "kept");
  EXPECT_EQ(r.transport, 1);
  EXPECT_EQ(r.replyWindow, 7);
  EXPECT_EQ(r.requester, 0x1234u);
  EXPECT_EQ(r.retries, 4);

  agent.SetCommunity(NewOctets("private"));
  agent.FillRequest(r);  // the old community is replaced, not leaked
  EXPECT_EQ(Text(r.community), "private");
  EXPECT_NE(r.community, agent.GetCommunity());
}

TEST(UserStat, SettersReplaceAndTakeOwnership) {
  UserStat agent;
  agent.SetAddress(NewOctets("a"));
  agent.SetAddress(NewOctets("b"));
  // A setter that deleted the old object first would be left holding a freed pointer here.
  agent.SetAddress(agent.GetAddress());  // setting the same object keeps it
  EXPECT_EQ(Text(agent.GetAddress()), "b");
  agent.SetCommunity(nullptr);
  EXPECT_EQ(agent.GetCommunity(), nullptr);
  agent.SetName("router");
  // A null name empties the CString but keeps the object, whereas a null community is stored as
  // null.
  agent.SetName(nullptr);
  ASSERT_NE(agent.GetName(), nullptr);
  EXPECT_TRUE(agent.GetName()->IsEmpty());
}

TEST(UserStat, RoundTripsInItsArchiveOrder) {
  UserStat agent;
  agent.SetTransport(1);
  agent.SetReplyWindow(0x22);
  agent.SetRequester(0x99);  // not archived
  // 70000 exceeds 16 bits on purpose: the limit applies when a request is filled, and the archive
  // keeps the full DWORD.
  agent.SetTimeout(70000);
  agent.SetPolling(5000);
  agent.SetRefresh(3);
  agent.SetRetries(2);
  agent.SetAddress(NewOctets("\x0a\x09\x08\x01"));
  agent.SetCommunity(NewOctets("public"));
  agent.SetName("gw.example");
  auto back = RoundTrip(agent);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetTransport(), 1);
  EXPECT_EQ(back->GetReplyWindow(), 0x22);
  EXPECT_EQ(back->GetRequester(), 0u);
  EXPECT_EQ(back->GetTimeout(), 70000u);
  EXPECT_EQ(back->GetPolling(), 5000u);
  EXPECT_EQ(back->GetRefresh(), 3u);
  EXPECT_EQ(back->GetRetries(), 2);
  EXPECT_EQ(Text(back->GetAddress()), "\x0a\x09\x08\x01");
  EXPECT_EQ(back->GetSourceAddress(), nullptr);
  EXPECT_EQ(Text(back->GetCommunity()), "public");
  ASSERT_NE(back->GetName(), nullptr);
  EXPECT_EQ(CString(*back->GetName()), CString("gw.example"));

  ThroughArchive([&](CArchive& ar) { agent.Serialize(ar); },
                 [](CArchive& ar) {
                   WORD transport, replyWindow;
                   DWORD timeout, polling, refresh;
                   BYTE retries;
                   CString name;
                   // The variable types set how many bytes are taken: two WORDs, a DWORD and a
                   // BYTE, and a wrong width would shift all that follows.
                   ar >> transport >> replyWindow >> timeout >> retries;
                   std::unique_ptr<CObject> a(ar.ReadObject(RUNTIME_CLASS(OctetString)));
                   std::unique_ptr<CObject> s(ar.ReadObject(RUNTIME_CLASS(OctetString)));
                   std::unique_ptr<CObject> c(ar.ReadObject(RUNTIME_CLASS(OctetString)));
                   ar >> name >> polling >> refresh;
                   EXPECT_EQ(timeout, 70000u);
                   EXPECT_EQ(retries, 2);
                   // An address that was never set is stored as a null object, so it still takes
                   // its place in the order.
                   EXPECT_EQ(s, nullptr);
                   EXPECT_EQ(name, CString("gw.example"));
                   EXPECT_EQ(polling, 5000u);
                   EXPECT_EQ(refresh, 3u);
                 });
}

TEST(UserStat, LoadingCreatesTheNameWhenTheAgentHadNone) {
  UserStat agent;
  auto back = RoundTrip(agent);
  ASSERT_TRUE(back);
  // The name is archived as a plain CString, not as an object that may be null, so loading yields
  // an empty name.
  ASSERT_NE(back->GetName(), nullptr);
  EXPECT_TRUE(back->GetName()->IsEmpty());
}

}  // namespace
