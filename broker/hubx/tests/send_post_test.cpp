/*
 * Exercises the two ways a message travels: a send runs the receiver's gate at once and returns
 * its answer, while a post waits in a queue until DispatchPosts or QVYIELD. The tests follow the
 * PARAMSTRUCT along both paths, including who frees it after a refusal. Others change the tables
 * between posting and delivery, or in the middle of a send, to show what the broker does when a
 * receiver disappears.
 */
#include <gtest/gtest.h>

#include "broker_fixture.h"

namespace hubx_test {
namespace {

// The objects are members, not locals, so they still exist when TearDown delivers what is left in
// the queue.
class SendPost : public BrokerTest {
 protected:
  void SetUp() override {
    BrokerTest::SetUp();
    // Set before registering, because the broker asks the class object for its name during that
    // call and refuses an empty one.
    cls.name = "Test Class";
    classId = RegisterClass(cls);
    a.name = "a";
    b.name = "b";
    aId = RegisterObject(classId, a);
    bId = RegisterObject(classId, b);
    a.received.clear();
  }
  TestObject cls, a, b;
  DWORD classId = 0, aId = 0, bId = 0;
};

TEST_F(SendPost, SendCallsTheGateWithTheRegisteredPointerAndAnswersItsResult) {
  a.handler = [](TestObject&, const PARAMSTRUCT& ps) { return ps.param1 + ps.param2; };
  // A value of 2^40 would be lost if param1 or the result were cut to 32 bits anywhere on the way.
  LPARAM wide = LPARAM{1} << 40;  // param1 carries pointers: it is wider than 32 bits
  EXPECT_EQ(Send(bId, aId, 77, wide, 5), wide + 5);
  ASSERT_EQ(a.received.size(), 1u);
  const PARAMSTRUCT& got = a.received[0];
  EXPECT_EQ(got.senderId, bId);
  EXPECT_EQ(got.receiverId, aId);
  EXPECT_EQ(got.message, 77);
  EXPECT_EQ(got.reserved[0] | got.reserved[1] | got.reserved[2], 0);
}

TEST_F(SendPost, SendToAnIdNobodyHoldsAnswersMinusOne) {
  struct Case {
    const char* what;
    DWORD id;
  };
  // The last case carries a valid object number in its low word and fails because of its node bits
  // alone.
  const Case cases[] = {{"0", 0},
                        {"-1", 0xFFFFFFFFu},
                        {"a free object number", aId + 10},
                        {"an unregistered class number", classId + 1},
                        {"another node", aId | 0x00010000u}};
  for (const Case& c : cases) {
    EXPECT_EQ(Send(0, c.id, 2), -1) << c.what;
    EXPECT_EQ(ERROR_CODE(), HUBX_ERR_NO_RECEIVER) << c.what;
  }
  EXPECT_TRUE(a.received.empty());
}

TEST_F(SendPost, StructuresThatAreNotOutAreRefused) {
  // Has a valid receiver, so what gets it refused is that it does not come from the pool.
  PARAMSTRUCT foreign{};
  foreign.receiverId = aId;
  EXPECT_EQ(_PSEND_MESSAGE(&foreign), -1);
  EXPECT_EQ(ERROR_CODE(), HUBX_ERR_BAD_PARAMSTRUCT);
  EXPECT_EQ(_PSEND_MESSAGE(nullptr), -1);
  EXPECT_EQ(_PPOST_MESSAGE(&foreign), -1);

  PARAMSTRUCT* ps = HUBXGETPARAMSTRUCT();
  ps->receiverId = aId;
  HUBXFREEPARAMSTRUCT(ps);
  // The pool still knows the address, but its node is free and no longer out.
  EXPECT_EQ(_PSEND_MESSAGE(ps), -1) << "already freed";
  HUBXFREEPARAMSTRUCT(ps);
  HUBXFREEPARAMSTRUCT(&foreign);
  // One for the second free of ps and one for the foreign structure; neither changes the pool.
  EXPECT_EQ(hubx::GetReport().badFrees, 2u);
  // TearDown expects no bad frees, so the count must be cleared here.
  hubx::Reset();  // the bad frees were the point of this test
  EXPECT_TRUE(a.received.empty());
}

TEST_F(SendPost, NoStructureLeftMeansNothingIsSent) {
  hubx::FailParamStructAfter(0);
  EXPECT_EQ(HUBXGETPARAMSTRUCT(), nullptr);
  EXPECT_EQ(ERROR_CODE(), HUBX_ERR_NO_PARAMSTRUCT);
  EXPECT_NE(HUBXGETPARAMSTRUCT(), nullptr) << "only the chosen call fails";
  // The structure obtained above is not given back, and TearDown would report it without this
  // reset.
  hubx::Reset();
}

TEST_F(SendPost, PostsWaitForTheLoopAndArriveInPostingOrder) {
  for (WORD m = 100; m < 105; ++m) EXPECT_EQ(Post(bId, aId, m, m), 1);
  EXPECT_TRUE(a.received.empty()) << "a post is not a send";
  EXPECT_EQ(hubx::PostsPending(), 5u);
  EXPECT_EQ(hubx::DispatchPosts(), 5u);
  EXPECT_EQ(a.Messages(), (std::vector<WORD>{100, 101, 102, 103, 104}));
  EXPECT_EQ(a.received[2].senderId, bId);
  EXPECT_EQ(a.received[2].param1, 102);
}

TEST_F(SendPost, PostsMadeWhileDeliveringWaitForTheNextTurn) {
  int left = 3;
  a.handler = [&](TestObject&, const PARAMSTRUCT& ps) -> LRESULT {
    // Three further posts follow the first one, 102 to 104, each made during the delivery of the
    // one before.
    if (left-- > 0) Post(aId, aId, ps.message + 1);
    return 0;
  };
  Post(0, aId, 101);
  // The new post joins the queue during this turn but is not part of it; otherwise an object that
  // posts to itself could keep one turn going forever.
  EXPECT_EQ(hubx::DispatchPosts(), 1u);
  EXPECT_EQ(hubx::DispatchPosts(), 1u);
  EXPECT_EQ(a.Messages(), (std::vector<WORD>{101, 102}));
  while (hubx::DispatchPosts()) {
  }
  EXPECT_EQ(a.Messages(), (std::vector<WORD>{101, 102, 103, 104}));
}

TEST_F(SendPost, AFullQueueRefusesThePostWith0xFF0CAndARetryLoopGetsThrough) {
  hubx::SetPostLimit(3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Post(0, aId, 50 + i), 1);
  EXPECT_EQ(Post(0, aId, 53), -1);
  EXPECT_EQ(ERROR_CODE(), 0xFF0C);
  // Had the refused structure been left to the caller, it would show up here, because Call does
  // not free a post.
  EXPECT_EQ(hubx::GetReport().outstandingParamStructs, 0u) << "the broker frees a refused post";

  // The retry loop of the plug-ins: yield while the post fails.
  int tries = 0;
  while (Post(0, aId, 53) == -1 && ERROR_CODE() == 0xFF0C && ++tries < 10) QVYIELD();
  // The first attempt fails and counts one try, the yield delivers the three waiting posts, and
  // the second attempt finds room.
  EXPECT_EQ(tries, 1);
  hubx::DispatchPosts();
  EXPECT_EQ(a.Messages(), (std::vector<WORD>{50, 51, 52, 53}));
}

TEST_F(SendPost, DeferredCallsRunInOrderWithThePostsAndDoNotCountAgainstTheLimit) {
  // Static because the deferred callback has no captures; it reaches the local vector through this
  // pointer.
  static std::vector<WORD>* order;
  order = nullptr;
  a.handler = [&](TestObject&, const PARAMSTRUCT& ps) -> LRESULT {
    order->push_back(ps.message);
    return 0;
  };
  std::vector<WORD> seen;
  order = &seen;
  hubx::SetPostLimit(2);
  Post(0, aId, 201);
  HUBXDEFERCALL([](void* arg) { order->push_back(static_cast<WORD>(reinterpret_cast<uintptr_t>(arg))); },
                reinterpret_cast<void*>(uintptr_t{999}));
  // The queue already holds a post and a deferred call. If the call counted, the limit of 2 would
  // refuse this post.
  EXPECT_EQ(Post(0, aId, 202), 1);
  hubx::DispatchPosts();
  EXPECT_EQ(seen, (std::vector<WORD>{201, 999, 202}));
}

TEST_F(SendPost, APostToAnUnknownIdIsNotQueued) {
  EXPECT_EQ(Post(0, 0x7000, 1), -1);
  EXPECT_EQ(ERROR_CODE(), HUBX_ERR_NO_RECEIVER);
  EXPECT_EQ(hubx::PostsPending(), 0u);
}

TEST_F(SendPost, APostOutlivingItsReceiverIsDroppedEvenWhenTheNumberIsTakenAgain) {
  Post(0, aId, 60);
  Post(0, bId, 61);
  ToRegistry(om::registry::OM_UNREGISTER_OBJECT, aId);
  ToRegistry(om::registry::OM_UNREGISTER_OBJECT, bId);
  TestObject c;
  // The number is asked for by name because a freed one would otherwise come back last.
  EXPECT_EQ(ToRegistry(om::registry::OM_REGISTER_OBJECT_AS, MAKELONG(bId, classId), Ptr(&c)), LRESULT{bId});
  // Dropped posts are counted as dispatched too. The first has no receiver left; the second finds
  // a live entry at its number, but not the one it was posted to.
  EXPECT_EQ(hubx::DispatchPosts(), 2u);
  EXPECT_TRUE(a.received.empty());
  EXPECT_TRUE(b.received.empty());
  EXPECT_TRUE(c.received.empty()) << "the post was for the number's previous holder";
  EXPECT_EQ(hubx::GetReport().droppedPosts, 2u);
}

TEST_F(SendPost, QvYieldLetsTheSessionRunThenDeliversPosts) {
  static std::vector<std::string>* log;
  std::vector<std::string> events;
  log = &events;
  hubx::SetYieldHook([] { log->push_back("other tasks"); });
  a.handler = [&](TestObject&, const PARAMSTRUCT&) -> LRESULT {
    events.push_back("post");
    return 0;
  };
  Post(0, aId, 1);
  QVYIELD();
  // The hook runs before the delivery, so posts made by other tasks during the yield can still be
  // queued in time.
  EXPECT_EQ(events, (std::vector<std::string>{"other tasks", "post"}));
}

TEST_F(SendPost, AHandlerMaySendOnAndDestroyItsSenderMeanwhile) {
  // a's handler sends to b, whose handler unregisters a: the send still returns b's answer.
  a.handler = [&](TestObject&, const PARAMSTRUCT& ps) -> LRESULT {
    return ps.message == 1 ? Send(aId, bId, 2) + 1 : 0;
  };
  b.handler = [&](TestObject&, const PARAMSTRUCT&) -> LRESULT {
    return ToRegistry(om::registry::OM_UNREGISTER_OBJECT, aId) * 10;
  };
  // Unregistering answers 1, b makes that 10, and a adds 1. a's handler finishes normally although
  // its entry is already gone.
  EXPECT_EQ(Send(0, aId, 1), 11);
  EXPECT_EQ(Send(0, aId, 1), -1) << "a is gone";
}

TEST(GlobalId, TheLocalNodeIsNodeZero) {
  EXPECT_EQ(MAKE_GLOBAL_ID(0), 0u);
  EXPECT_EQ(MAKE_GLOBAL_ID(0x1234), 0x1234u);
  // The upper 16 bits, here 5, name the node; an id without them is left as it is, since the local
  // node is 0.
  EXPECT_EQ(MAKE_GLOBAL_ID(0x00050012), 0x00050012u) << "an id of another node keeps its node";
  EXPECT_EQ((MAKE_GLOBAL_ID(0) >> 16) & 0x3FF, 0u);
}

}  // namespace
}  // namespace hubx_test
