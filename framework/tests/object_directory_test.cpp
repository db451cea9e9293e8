#include "object_directory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework_fixture.h"
#include "host_messages.h"
#include "id_list.h"

namespace fw_test {
namespace {

using namespace om::object;

class Directory : public FrameworkTest {
 protected:
  // Creates through the class's OM_CREATE, so that the class lists the instance, and names it with
  // a second message. Names need not be unique.
  DWORD Named(ThingClass* cls, const char* name) {
    auto id = static_cast<DWORD>(To(cls->ObjectId(), om::classobj::OM_CREATE));
    To(id, OM_SET_NAME, reinterpret_cast<LPARAM>(name));
    return id;
  }
};

TEST_F(Directory, LookUpsByName) {
  ThingClass* cls = MakeClass("Trap Agent");
  MakeClass("Empty");
  DWORD first = Named(cls, "SNMP");
  DWORD second = Named(cls, "Threshold 1");
  DWORD twin = Named(cls, "SNMP");
  EXPECT_EQ(FindClass("Trap Agent"), cls->ObjectId());
  // Class names are compared with case, and so are instance names further down.
  EXPECT_EQ(FindClass("Trap agent"), 0u);
  EXPECT_EQ(FindClass(nullptr), 0u);

  struct Case {
    const char* className;
    WORD index;
    DWORD id;
  };
  // The index counts from 0 in the order of creation. The class has three instances, so index 3 is
  // one past the end and gives 0, as do an empty and an unknown class.
  const Case instances[] = {
      {"Trap Agent", 0, first}, {"Trap Agent", 2, twin}, {"Trap Agent", 3, 0}, {"Empty", 0, 0}, {"Nobody", 0, 0}};
  for (const Case& c : instances)
    EXPECT_EQ(GetInstanceOfClass(c.className, c.index), c.id) << c.className << " #" << c.index;

  EXPECT_EQ(FindInstanceByName("Trap Agent", "SNMP"), twin) << "the last listed wins";
  EXPECT_EQ(FindInstanceByName("Trap Agent", "Threshold 1"), second);
  EXPECT_EQ(FindInstanceByName("Trap Agent", "threshold 1"), 0u);
  EXPECT_EQ(FindInstanceByName("Trap Agent", nullptr), 0u);
  EXPECT_EQ(FindInstanceByNameInClass(cls->ObjectId(), "Threshold 1"), second);
  EXPECT_EQ(FindInstanceByNameInClass(0, "Threshold 1"), 0u);

  char* name = GetObjectClassName(second);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "Trap Agent");
  // The name comes back in a block that the caller has to free.
  GLOBALFREEPOINTER(name);
  EXPECT_EQ(GetObjectClassName(0x7ABC), nullptr);
}

TEST_F(Directory, InstancesOfAKindIncludeTheDerivedClasses) {
  ThingClass* action = MakeClass("Action");
  // Derived from Action by passing its id as the base, which is what makes its instances count as
  // Actions.
  ThingClass* sound = MakeClass("Warning Sounds", action->ObjectId());
  ThingClass* other = MakeClass("Severity");
  DWORD a = Named(action, "a"), s = Named(sound, "s");
  Named(other, "o");
  IdArray ids;
  EXPECT_TRUE(ListInstancesOfKind("Action", ids));
  EXPECT_EQ(ids, (IdArray{a, s}));
  IdArray none;
  EXPECT_FALSE(ListInstancesOfKind("Nobody", none));
  IdArray plain{99};
  EXPECT_TRUE(ListInstances("Warning Sounds", plain));
  EXPECT_EQ(plain, (IdArray{99, s})) << "appended";
}

TEST_F(Directory, IdListsAreCheckedWhereverTheyAreRead) {
  IdArray ids;
  void* good = MakeIdList({4, 5});
  // The block has 8 bytes ahead of the ids, with the count at offset 4, and then 4 bytes for each
  // id: 8 + 2 * 4 = 16.
  EXPECT_EQ(FarBlockSize(good), 16u);
  // TRUE hands the block over to be freed, so good must not be used after this call.
  EXPECT_TRUE(AppendIdList(good, ids, TRUE));
  EXPECT_EQ(ids, (IdArray{4, 5}));

  void* lying = MakeIdList({4, 5});
  // Three ids would need 8 + 3 * 4 = 20 bytes, but the block has 16.
  uint32_t count = 3;  // one id more than the block holds
  std::memcpy(static_cast<char*>(lying) + 4, &count, 4);
  EXPECT_FALSE(AppendIdList(lying, ids, TRUE)) << "freed though invalid";
  EXPECT_FALSE(AppendIdList(nullptr, ids, TRUE));
  // This is the pointer a reply of -1 turns into; it has to be refused without being read or
  // freed.
  EXPECT_FALSE(AppendIdList(reinterpret_cast<void*>(~uintptr_t{0}), ids, TRUE));
  // A refused list adds nothing, not even the two ids that were really there.
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_TRUE(farpool::TakeBadFrees().Clean()) << "no invalid pointer was freed";
}

using ShutDownCase = Directory;

TEST_F(ShutDownCase, AnIdleObjectIsDestroyedAndAClassShutDown) {
  ThingClass* cls = MakeClass("Thing");
  DWORD obj = Named(cls, "x");
  ASSERT_LT(obj, 0x8000u);
  EXPECT_TRUE(ShutDownObject(obj));
  EXPECT_FALSE(hubx::IdInUse(obj)) << "an id below 0x8000 got OM_DESTROY";
  // Taken before the shutdown, because the class object does not outlive its class.
  DWORD clsId = cls->ObjectId();
  ASSERT_GE(clsId, 0x8000u);
  EXPECT_TRUE(ShutDownObject(clsId));
  EXPECT_FALSE(hubx::IdInUse(clsId)) << "a class id got OM_SHUT_DOWN_CLASS";
  EXPECT_FALSE(ShutDownObject(0));
  EXPECT_FALSE(ShutDownObject(0xFFFFFFFFu));
  hubx::DispatchPosts();
}

TEST_F(ShutDownCase, ABusyObjectIsHandedToOneClassShutDownObject) {
  ThingClass* cls = MakeClass("Thing");
  DWORD busy = Named(cls, "busy");
  DWORD peer = Named(cls, "peer");
  // A stand-in for the host class: its instances record what they are asked to shut down.
  ThingClass* helper = MakeClass("Class ShutDown");
  std::vector<std::pair<LPARAM, LPARAM>> asked;
  // Set before ShutDownObject runs, since the helper instance is made inside that call and gets
  // its handler at that moment.
  helper->onMake = [&](Thing& t) {
    t.onMessage = [&](Thing&, DWORD, WORD m, LPARAM p1, LPARAM p2, LRESULT& r) {
      // Other messages go on to QVLeaf, so the helper can still be destroyed in TearDown. By then
      // asked is gone, and this early return keeps the handler from touching it.
      if (m != om::shutdown::OM_SHUTDOWN_LATER) return false;
      asked.emplace_back(p1, p2);
      r = 1;
      return true;
    };
  };
  BOOL result = FALSE;
  Instance(peer)->onMessage = [&](Thing&, DWORD, WORD m, LPARAM, LPARAM, LRESULT& r) {
    if (m != 700) return false;
    result = ShutDownObject(busy);  // busy's own send to peer is pending
    r = 0;
    return true;
  };
  // While this send runs, busy is inside its own call and cannot be destroyed; peer's handler runs
  // within it and fills result.
  Instance(busy)->Send(peer, 700);
  EXPECT_TRUE(result);
  EXPECT_TRUE(hubx::IdInUse(busy)) << "nothing destroyed by the helper itself";
  EXPECT_EQ(helper->InstanceCount(), 1) << "one helper object was made";
  EXPECT_EQ(asked, (std::vector<std::pair<LPARAM, LPARAM>>{{busy, 1}}));
}

TEST_F(ShutDownCase, ABusyObjectWithoutAShutDownClassCannotBeHandedOver) {
  ThingClass* cls = MakeClass("Thing");
  DWORD busy = Named(cls, "busy");
  DWORD peer = Named(cls, "peer");
  // Starts as TRUE, so the FALSE expected below can only come from the call. No class named "Class
  // ShutDown" is registered in this test.
  BOOL result = TRUE;
  Instance(peer)->onMessage = [&](Thing&, DWORD, WORD m, LPARAM, LPARAM, LRESULT& r) {
    if (m != 700) return false;
    result = ShutDownObject(busy);
    r = 0;
    return true;
  };
  Instance(busy)->Send(peer, 700);
  EXPECT_FALSE(result);
  EXPECT_TRUE(hubx::IdInUse(busy));
}

}  // namespace
}  // namespace fw_test
