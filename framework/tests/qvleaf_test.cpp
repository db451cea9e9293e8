/*
 * Checks what a single object does with standard messages, with its own sends and with its
 * destruction. Handlers installed through onMessage let one object act while another is still
 * inside a send, which is the case that decides whether a destroy deletes at once or waits for
 * hubx::DispatchPosts. The same nesting shows when the object refuses to close and when
 * __GSENDPOST_READYTOFREE reports that the module's code is still needed.
 */
#include <gtest/gtest.h>

#include "framework_fixture.h"

namespace fw_test {
namespace {

using namespace om::object;

class Leaf : public FrameworkTest {};

TEST_F(Leaf, StandardAnswersOfAnInstance) {
  ThingClass* cls = MakeClass("Thing");
  DWORD id = static_cast<DWORD>(To(cls->ObjectId(), om::classobj::OM_CREATE));
  ASSERT_TRUE(IsValidObjectId(id));
  EXPECT_EQ(To(id, OM_SET_NAME, reinterpret_cast<LPARAM>("router 1")), 1);
  struct Case {
    WORD message;
    LPARAM p1;
    LRESULT answer;
  };
  // Names compare with case, so "Router 1" does not match. A null name is refused with 0 in both
  // setting and comparing, and the later OM_GET_NAME shows that the refused set left "router 1" in
  // place. Messages 11 and 999 get the -1 of an unhandled message.
  const Case cases[] = {
      {OM_GET_ID, 0, LRESULT{id}},
      {OM_GET_CLASS, 0, LRESULT{cls->ObjectId()}},
      {OM_COMPARE_NAME, reinterpret_cast<LPARAM>("router 1"), 1},
      {OM_COMPARE_NAME, reinterpret_cast<LPARAM>("Router 1"), 0},
      {OM_COMPARE_NAME, 0, 0},
      {OM_SET_NAME, 0, 0},
      {OM_IS_PERSISTENT, 0, 0},
      {OM_QUERY_CLOSE, 0, 1},
      {OM_GET_VERSION, 0, 0},
      {OM_GET_SCHEMA, 0, 1},
      {OM_RESERVED_15, 0, 1},
      {11, 0, -1},
      {999, 0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(To(id, c.message, c.p1), c.answer) << "message " << c.message;
  EXPECT_EQ(TakeText(To(id, OM_GET_NAME)), "router 1");
}

TEST_F(Leaf, ALeafWithoutClassHasSchemaOneAndSendsNothing) {
  hubx::FailParamStructAfter(0);  // a send would take this failure
  QVLeaf leaf(0, 0);
  EXPECT_EQ(leaf.Schema(), 1);
  // The armed failure is used up by the first request for a structure. Getting null here proves
  // that the request is the first one; had the constructor sent anything, it would have taken the
  // failure instead.
  EXPECT_EQ(HUBXGETPARAMSTRUCT(), nullptr) << "the constructor took no PARAMSTRUCT";
}

TEST_F(Leaf, SendAndPostAnswerMinusOneWithoutAStructure) {
  QVLeaf leaf(0, 0);
  hubx::FailParamStructAfter(0);
  EXPECT_EQ(leaf.Send(HUBX_REGISTRY_ID, om::registry::OM_GET_CURRENT_OBJECT), -1);
  // Send consumed the first failure, so Post needs one of its own.
  hubx::FailParamStructAfter(0);
  EXPECT_EQ(leaf.Post(HUBX_REGISTRY_ID, om::registry::OM_GET_CURRENT_OBJECT), -1);
  // A send that could not start must not leave the object marked as busy, since a busy object
  // postpones its deletion and refuses to close.
  EXPECT_EQ(leaf.BusyCount(), 0);
}

// The calls nest like this: message 400 reaches a, a sends 500 to b, and b sends OM_DESTROY back
// to a. The destroy answers 1 and clears a's object id, but a's memory has to outlive the two
// frames still running in it.
TEST_F(Leaf, DestroyWhileItsOwnSendIsPendingUnregistersAtOnceAndDeletesAfterTheSend) {
  ThingClass* cls = MakeClass("Thing");
  DWORD a = static_cast<DWORD>(To(cls->ObjectId(), om::classobj::OM_CREATE));
  DWORD b = static_cast<DWORD>(To(cls->ObjectId(), om::classobj::OM_CREATE));
  // b's handler destroys a, which is waiting in its own send to b.
  Instance(b)->onMessage = [&](Thing&, DWORD, WORD m, LPARAM, LPARAM, LRESULT& r) {
    if (m != 500) return false;
    r = To(a, OM_DESTROY);
    return true;
  };
  LRESULT destroyReply = 0, sendAfter = 0;
  std::string nameAfter;
  Instance(a)->onMessage = [&](Thing& self, DWORD, WORD m, LPARAM, LPARAM, LRESULT& r) {
    if (m != 400) return false;
    destroyReply = self.Send(b, 500);
    // Still alive for the code that made the send, though no longer registered.
    nameAfter = self.Name();
    sendAfter = To(a, OM_GET_ID);
    // The id is read after the nested destroy, so the outer send returns 0 and not a's former id.
    r = self.ObjectId();
    return true;
  };
  Instance(a)->SetName("a");
  EXPECT_EQ(To(a, 400), 0) << "the object id became 0";
  EXPECT_EQ(destroyReply, 1);
  EXPECT_EQ(nameAfter, "a");
  EXPECT_EQ(sendAfter, -1) << "unregistered at once";
  EXPECT_EQ(cls->InstanceCount(), 1);
  EXPECT_EQ(deletions, 0);
  EXPECT_EQ(__GSENDPOST_READYTOFREE(), 0) << "the module's code is still needed for the deletion";
  hubx::DispatchPosts();
  EXPECT_EQ(deletions, 1) << "deleted from the message loop";
  EXPECT_EQ(__GSENDPOST_READYTOFREE(), 1);
}

// The counterpart of the nested case: with no send of its own under way, the object is deleted
// before OM_DESTROY returns, and no dispatch is needed.
TEST_F(Leaf, DestroyWithoutPendingSendDeletesAtOnce) {
  ThingClass* cls = MakeClass("Thing");
  DWORD a = static_cast<DWORD>(To(cls->ObjectId(), om::classobj::OM_CREATE));
  EXPECT_EQ(cls->InstanceCount(), 1);
  EXPECT_EQ(To(a, OM_DESTROY), 1);
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(cls->InstanceCount(), 0);
  EXPECT_FALSE(hubx::IdInUse(a));
}

TEST_F(Leaf, AnInstanceWhoseClassIsGoneStillUnregistersOnDestroy) {
  ThingClass* cls = MakeClass("Thing");
  DWORD a = static_cast<DWORD>(To(cls->ObjectId(), om::classobj::OM_CREATE));
  DWORD clsId = cls->ObjectId();
  // The class object leaves without its instance (a plug-in's class unregistered by hand).
  To(HUBX_REGISTRY_ID, om::registry::OM_UNREGISTER_OBJECT, clsId);
  delete cls;
  EXPECT_EQ(To(a, OM_DESTROY), 1);
  EXPECT_FALSE(hubx::IdInUse(a));
}

TEST_F(Leaf, GSendCountsTheModulesPendingCalls) {
  ThingClass* cls = MakeClass("Thing");
  DWORD a = static_cast<DWORD>(To(cls->ObjectId(), om::classobj::OM_CREATE));
  // Neither 0 nor 1, so a handler that never ran would fail the check below.
  WORD inside = 9;
  Instance(a)->onMessage = [&](Thing&, DWORD, WORD m, LPARAM, LPARAM, LRESULT& r) {
    inside = __GSENDPOST_READYTOFREE();
    r = 0;
    return m == 600;
  };
  EXPECT_EQ(__GSENDPOST_READYTOFREE(), 1);
  GSend(0, a, 600);
  EXPECT_EQ(inside, 0) << "not ready while a GSend is pending";
  EXPECT_EQ(__GSENDPOST_READYTOFREE(), 1);
  // The post is accepted with 1 and delivered by the dispatch that follows, while the variables
  // captured by the handler still exist.
  EXPECT_EQ(GPost(0, a, 600), 1);
  hubx::DispatchPosts();
}

TEST_F(Leaf, QueryCloseIsZeroWhileTheObjectsOwnSendIsPending) {
  ThingClass* cls = MakeClass("Thing");
  DWORD a = static_cast<DWORD>(To(cls->ObjectId(), om::classobj::OM_CREATE));
  DWORD b = static_cast<DWORD>(To(cls->ObjectId(), om::classobj::OM_CREATE));
  // -2 is none of the expected answers, so a message 500 that never arrived cannot pass as a
  // refusal.
  LRESULT objectAnswer = -2, classAnswer = -2;
  Instance(b)->onMessage = [&](Thing&, DWORD, WORD m, LPARAM, LPARAM, LRESULT& r) {
    if (m != 500) return false;
    objectAnswer = To(a, OM_QUERY_CLOSE);
    classAnswer = To(cls->ObjectId(), OM_QUERY_CLOSE);
    r = 0;
    return true;
  };
  Instance(a)->Send(b, 500);
  EXPECT_EQ(objectAnswer, 0);
  EXPECT_EQ(classAnswer, 0) << "a class whose instance is inside a send cannot close";
  // The refusal lasts no longer than the send; once it has returned, both the object and its class
  // may close again.
  EXPECT_EQ(To(a, OM_QUERY_CLOSE), 1);
  EXPECT_EQ(To(cls->ObjectId(), OM_QUERY_CLOSE), 1);
}

}  // namespace
}  // namespace fw_test
