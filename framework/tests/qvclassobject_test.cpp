/*
 * Drives class objects by messages sent through the broker and compares their answers with fixed
 * tables. MakeClass registers a class under a name and an optional base id, OM_CREATE adds
 * instances to it, and OM_SHUT_DOWN_CLASS takes the instances and then the class away. Deletion of
 * a class object is finished by hubx::DispatchPosts, so tests that shut a class down dispatch the
 * posts before they end.
 */
#include <gtest/gtest.h>

#include "framework_fixture.h"

namespace fw_test {
namespace {

using namespace om::classobj;

class ClassObject : public FrameworkTest {};

// The bases form the chain Leaf, Mid, Root, with Other outside it. The question runs upwards and
// leaves out the class itself: Leaf answers 1 for Mid and Root, but 0 for its own id, and Root
// answers 0 for Leaf.
TEST_F(ClassObject, IsKindOfAnswersOnlyForTheBases) {
  ThingClass* root = MakeClass("Root");
  ThingClass* mid = MakeClass("Mid", root->ObjectId());
  ThingClass* leaf = MakeClass("Leaf", mid->ObjectId());
  ThingClass* other = MakeClass("Other");
  struct Case {
    const char* what;
    ThingClass* cls;
    LPARAM p1;
    LRESULT answer;
  };
  const Case cases[] = {
      {"0 is every class's kind", leaf, 0, 1},
      {"own id", leaf, leaf->ObjectId(), 0},
      {"its base", leaf, mid->ObjectId(), 1},
      {"the base of its base", leaf, root->ObjectId(), 1},
      {"an unrelated class", leaf, other->ObjectId(), 0},
      {"a root class and 0", root, 0, 1},
      {"a root class and itself", root, root->ObjectId(), 0},
      {"a base and its derived class", root, leaf->ObjectId(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(To(c.cls->ObjectId(), OM_IS_KIND_OF, c.p1), c.answer) << c.what;
}

TEST_F(ClassObject, StandardClassAnswers) {
  ThingClass* root = MakeClass("Root");
  ThingClass* cls = MakeClass("Thing", root->ObjectId());
  // Two creates, so that the count of 2 in the table differs from the plain answers 0 and 1.
  To(cls->ObjectId(), OM_CREATE);
  To(cls->ObjectId(), OM_CREATE);
  struct Case {
    WORD message;
    LRESULT answer;
  };
  const Case cases[] = {
      {OM_COUNT_INSTANCES, 2},   {OM_GET_BASE_CLASS, LRESULT{root->ObjectId()}},
      {OM_GET_VERSION, 0},       {OM_CLASS_36, 1},
      {OM_CLASS_40, 1},          {OM_CLASS_41, 1},
      {OM_CLASS_42, 1},          {OM_GET_CLASS, 0},
      {OM_GET_ID, LRESULT{cls->ObjectId()}},
  };
  for (const Case& c : cases) EXPECT_EQ(To(cls->ObjectId(), c.message), c.answer) << "message " << c.message;
  EXPECT_EQ(TakeText(To(cls->ObjectId(), OM_GET_MENU_TEXT)), "Thing") << "no display text: the name";
  // A display text replaces the name in the menu text; the ampersand comes back unchanged.
  cls->SetDisplayText("&Things");
  EXPECT_EQ(TakeText(To(cls->ObjectId(), OM_GET_MENU_TEXT)), "&Things");
}

TEST_F(ClassObject, AClassThatMakesNoInstancesRefusesCreateAndLoad) {
  DWORD leaf = RegisterClassQVLeaf();
  ASSERT_TRUE(IsValidObjectId(leaf));
  EXPECT_EQ(RegisterClassQVLeaf(), 0u) << "registered once";
  // Refusal is -1, which a caller can tell from both an object id and 0.
  EXPECT_EQ(To(leaf, OM_CREATE), -1);
  EXPECT_EQ(To(leaf, OM_LOAD, 0x1234, 5), -1) << "the class object does not load itself";
  EXPECT_EQ(To(leaf, OM_SHUT_DOWN_CLASS), 1);
  hubx::DispatchPosts();
  EXPECT_FALSE(hubx::IdInUse(leaf));
}

TEST_F(ClassObject, ShutDownDestroysTheInstancesLastFirstThenTheClass) {
  ThingClass* cls = MakeClass("Thing");
  DWORD clsId = cls->ObjectId();
  std::vector<DWORD> ids, order;
  for (int i = 0; i < 3; ++i) ids.push_back(static_cast<DWORD>(To(clsId, OM_CREATE)));
  for (DWORD id : ids)
    Instance(id)->onMessage = [&order](Thing& t, DWORD, WORD m, LPARAM, LPARAM, LRESULT&) {
      if (m == om::object::OM_DESTROY) order.push_back(t.ObjectId());
      return false;
    };
  EXPECT_EQ(To(clsId, OM_SHUT_DOWN_CLASS), 1);
  EXPECT_EQ(order, (std::vector<DWORD>{ids[2], ids[1], ids[0]}));
  EXPECT_EQ(deletions, 3);
  EXPECT_FALSE(hubx::IdInUse(clsId));
  // The name must be gone from the registry as well as the id, or a later lookup would find a
  // class that no longer exists.
  EXPECT_EQ(To(HUBX_REGISTRY_ID, om::registry::OM_FIND_CLASS, reinterpret_cast<LPARAM>("Thing")), 0);
  hubx::DispatchPosts();  // the class object itself goes once its own send has returned
}

TEST_F(ClassObject, InstanceDestroyedFromAStrangerChangesNothing) {
  ThingClass* cls = MakeClass("Thing");
  To(cls->ObjectId(), OM_CREATE);
  // No instance has the id 0x7777. The message is still answered with 1, but the count may drop
  // only when an instance was really unregistered.
  EXPECT_EQ(GSend(0x7777, cls->ObjectId(), OM_INSTANCE_DESTROYED), 1);
  EXPECT_EQ(cls->InstanceCount(), 1) << "nothing was unregistered, so the count stays";
}

TEST_F(ClassObject, RegisterInstanceUnderANumberInUseFails) {
  ThingClass* cls = MakeClass("Thing");
  EXPECT_EQ(cls->Make(100), 100);
  // The refused instance must not be counted: after one success and one failure under number 100
  // the count is 1.
  EXPECT_EQ(cls->Make(100), 0);
  EXPECT_EQ(cls->InstanceCount(), 1);
}

}  // namespace
}  // namespace fw_test
