/*
 * Drives the registry from outside, by sending messages to object 1 and reading the replies, error
 * codes and reports. Most tests register a class first, because an object needs a class number,
 * and then look at which numbers come back. Since each test starts from a reset broker, the first
 * class gets 0x8000 and the first object 2, and the expected numbers follow from the order of the
 * calls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "broker_fixture.h"

namespace hubx_test {
namespace {

using namespace om::registry;

// The fixture shares its name with the broker's own class but lives in hubx_test.
class Registry : public BrokerTest {};

TEST_F(Registry, ClassIdsStartAt0x8000AndObjectIdsBelowAfterObjectOne) {
  TestObject cls{"Alpha"}, other{"Beta"}, obj;
  DWORD alpha = RegisterClass(cls);
  EXPECT_EQ(alpha, 0x8000u);
  EXPECT_EQ(RegisterClass(other), 0x8001u);
  EXPECT_EQ(RegisterObject(alpha, obj), 2u);
  EXPECT_EQ(hubx::ObjectPointer(2), &obj);
  EXPECT_EQ(hubx::ClassOf(2), alpha);
  // Registering an object of the class sends the class object nothing, so the two questions from
  // its own registration are still the whole record.
  EXPECT_EQ(cls.Messages(), (std::vector<WORD>{om::object::OM_GET_NAME, om::classobj::OM_GET_BASE_CLASS}))
      << "the broker learns name and base from the class object";
}

TEST_F(Registry, FindClassIsByExactName) {
  TestObject cls{"SNMP Server"};
  DWORD id = RegisterClass(cls);
  EXPECT_EQ(ToRegistry(OM_FIND_CLASS, Ptr("SNMP Server")), LRESULT{id});
  EXPECT_EQ(ToRegistry(OM_FIND_CLASS, Ptr("snmp server")), 0);
  EXPECT_EQ(ToRegistry(OM_FIND_CLASS, Ptr("SNMP")), 0);
  EXPECT_EQ(ToRegistry(OM_FIND_CLASS, 0), 0);
  EXPECT_EQ(ToRegistry(OM_FIND_CLASS, -1), 0);
}

TEST_F(Registry, ClassRegistrationsThatAreRefused) {
  TestObject first{"Same"}, second{"Same"}, unnamed{""};
  RegisterClass(first);
  // The refusal depends on the name alone; the class object and its address are different.
  EXPECT_EQ(RegisterClass(second), 0xFFFFFFFFu) << "a name is registered once";
  EXPECT_EQ(RegisterClass(unnamed), 0xFFFFFFFFu);
  EXPECT_EQ(ToRegistry(OM_REGISTER_CLASS, 0, Gate()), -1);
  EXPECT_EQ(ToRegistry(OM_REGISTER_CLASS, Ptr(&first), 0), -1);
  EXPECT_EQ(ERROR_CODE(), HUBX_ERR_REFUSED);

  // A name answered from memory that is not a FARPOOL block cannot be taken over.
  static char stackName[] = "Stack";
  TestObject liar{"x"};
  liar.handler = nullptr;
  // The unary plus below turns the lambda into a plain function pointer that can be cast to
  // LPARAM. That works without captures only, which is why stackName is static.
  auto gate = [](void*, PARAMSTRUCT* ps) -> LRESULT {
    return ps->message == om::object::OM_GET_NAME ? reinterpret_cast<LRESULT>(stackName) : 0;
  };
  EXPECT_EQ(ToRegistry(OM_REGISTER_CLASS, Ptr(&liar), reinterpret_cast<LPARAM>(+gate)), -1);
}

TEST_F(Registry, ObjectRegistrationsThatAreRefused) {
  TestObject cls{"C"}, obj;
  DWORD c = RegisterClass(cls);
  struct Case {
    const char* what;
    WORD message;
    LPARAM p1, p2;
  };
  // Number 1 fails because object numbers to be given out start at 2, and 0x8000 because it lies
  // past the last one. The number 0 case matters because AddObject itself would read 0 as "choose
  // one".
  const Case cases[] = {
      {"unknown class", OM_REGISTER_OBJECT, 0x9000, Ptr(&obj)},
      {"an object as class", OM_REGISTER_OBJECT, 1, Ptr(&obj)},
      {"null instance", OM_REGISTER_OBJECT, c, 0},
      {"all-bits instance", OM_REGISTER_OBJECT, c, -1},
      {"number 0", OM_REGISTER_OBJECT_AS, MAKELONG(0, c), Ptr(&obj)},
      {"number 1 is the registry", OM_REGISTER_OBJECT_AS, MAKELONG(1, c), Ptr(&obj)},
      {"a class number", OM_REGISTER_OBJECT_AS, MAKELONG(0x8000, c), Ptr(&obj)},
      {"unknown class low word", OM_REGISTER_OBJECT_AS, MAKELONG(7, 0x9000), Ptr(&obj)},
  };
  for (const Case& k : cases) EXPECT_EQ(ToRegistry(k.message, k.p1, k.p2), -1) << k.what;
  // Object 1 is not counted, so 0 shows that no refused case left an entry behind.
  EXPECT_EQ(hubx::GetReport().registeredObjects, 0u);
}

TEST_F(Registry, RegisterAsTakesTheNumberOnceAndNewIdsSkipIt) {
  TestObject cls{"C"}, x, y, z;
  DWORD c = RegisterClass(cls);
  EXPECT_EQ(ToRegistry(OM_REGISTER_OBJECT_AS, MAKELONG(3, c), Ptr(&x)), 3);
  EXPECT_EQ(ToRegistry(OM_REGISTER_OBJECT_AS, MAKELONG(3, c), Ptr(&y)), -1) << "in use";
  // Taking 3 on request does not move the fresh numbers forward: 2 is still next, and 3 is skipped
  // when they reach it.
  EXPECT_EQ(RegisterObject(c, y), 2u);
  EXPECT_EQ(RegisterObject(c, z), 4u) << "3 was taken on request";
}

TEST_F(Registry, AReservedNumberIsTakenOnlyByRegisterAs) {
  TestObject cls{"C"}, x, y;
  DWORD c = RegisterClass(cls);
  EXPECT_EQ(hubx::ReserveObjectId(2), 2u);
  // A reservation for a number that is not free is answered with another one, so the caller must
  // use the result and not its wish.
  EXPECT_EQ(hubx::ReserveObjectId(2), 3u) << "2 is held: the next free number";
  EXPECT_EQ(RegisterObject(c, x), 4u) << "reserved numbers are skipped";
  EXPECT_EQ(ToRegistry(OM_REGISTER_OBJECT_AS, MAKELONG(2, c), Ptr(&y)), 2);
  hubx::ReleaseReservation(3);
  // Registration cleared the reservation mark. If this call still released the number, 2 could be
  // given to a second object while in use.
  hubx::ReleaseReservation(2);  // registered by now: nothing to give back
  EXPECT_TRUE(hubx::IdInUse(2));
  EXPECT_FALSE(hubx::IdInUse(3));
}

TEST_F(Registry, AFreedIdComesBackOnlyAfterEveryOtherFreeId) {
  TestObject cls{"C"};
  DWORD c = RegisterClass(cls);
  // Held by pointer so that the objects keep their addresses when the vector grows; the broker has
  // those addresses.
  std::vector<std::unique_ptr<TestObject>> objs;
  auto add = [&] {
    objs.push_back(std::make_unique<TestObject>());
    return RegisterObject(c, *objs.back());
  };
  DWORD first = add(), second = add(), third = add();
  EXPECT_EQ(ToRegistry(OM_UNREGISTER_OBJECT, second), 1);
  EXPECT_EQ(ToRegistry(OM_UNREGISTER_OBJECT, first), 1);
  // Had this second call released the number again, it could come back twice below.
  EXPECT_EQ(ToRegistry(OM_UNREGISTER_OBJECT, first), 0) << "not registered any more";
  EXPECT_EQ(add(), third + 1) << "fresh numbers first";
  DWORD last = 0;
  // Uses up the fresh numbers; the freed ones are not touched until these have run out.
  for (DWORD id = third + 2; id <= HUBX_LAST_OBJECT_ID; ++id) last = add();
  EXPECT_EQ(last, HUBX_LAST_OBJECT_ID);
  // The first three numbers are 2, 3 and 4. 3 was freed before 2, so it is the first to return.
  EXPECT_EQ(add(), second) << "then the freed ones, first freed first";
  EXPECT_EQ(add(), first);
  EXPECT_EQ(add(), 0xFFFFFFFFu) << "all numbers in use";
}

TEST_F(Registry, ObjectOneCannotBeUnregistered) {
  EXPECT_EQ(ToRegistry(OM_UNREGISTER_OBJECT, 1), 0);
  EXPECT_EQ(ToRegistry(OM_UNREGISTER_OBJECT, 0), 0);
  // As a DWORD this is 0xFFFFFFFF, whose upper half is not 0, so Find turns it down before it
  // indexes the table.
  EXPECT_EQ(ToRegistry(OM_UNREGISTER_OBJECT, -1), 0);
  EXPECT_EQ(ToRegistry(OM_GET_CURRENT_OBJECT), 0) << "object 1 still answers";
}

TEST_F(Registry, ListsComeInRegistrationOrderAndUnknownNamesGiveNoList) {
  TestObject cls{"C"}, empty{"Empty"}, a, b, c2;
  DWORD c = RegisterClass(cls);
  RegisterClass(empty);
  EXPECT_EQ(ToRegistry(OM_REGISTER_OBJECT_AS, MAKELONG(9, c), Ptr(&a)), 9);
  DWORD bId = RegisterObject(c, b);
  DWORD cId = RegisterObject(c, c2);
  // 9 leads because it was registered first, although the two later objects have smaller numbers.
  EXPECT_EQ(TakeList(ToRegistry(OM_LIST_OBJECTS, Ptr("C"))), (std::vector<DWORD>{9, bId, cId}));
  EXPECT_EQ(TakeList(ToRegistry(OM_LIST_OBJECTS_ALL_NODES, Ptr("C"))), (std::vector<DWORD>{9, bId, cId}));
  ToRegistry(OM_UNREGISTER_OBJECT, bId);
  EXPECT_EQ(TakeList(ToRegistry(OM_LIST_OBJECTS, Ptr("C"))), (std::vector<DWORD>{9, cId}));

  // Looked at before TakeList, which would give the same empty vector for no list at all.
  LRESULT none = ToRegistry(OM_LIST_OBJECTS, Ptr("Empty"));
  ASSERT_NE(none, 0) << "a known class without instances gives an empty list";
  EXPECT_TRUE(TakeList(none).empty());
  EXPECT_EQ(ToRegistry(OM_LIST_OBJECTS, Ptr("Nobody")), 0);
  EXPECT_EQ(ToRegistry(OM_LIST_OBJECTS, 0), 0);
}

TEST_F(Registry, OutOfMemoryForAListGivesNoList) {
  TestObject cls{"C"};
  RegisterClass(cls);
  // Set after the registration, which needs a FARPOOL block of its own for the class name; now the
  // list is the allocation that fails.
  farpool::FailAllocationAfter(0);
  EXPECT_EQ(ToRegistry(OM_LIST_OBJECTS, Ptr("C")), 0);
  EXPECT_EQ(ERROR_CODE(), HUBX_ERR_NO_MEMORY);
  farpool::FailAllocationAfter(-1);
}

TEST_F(Registry, DerivedClassesAreAllClassesBelowInRegistrationOrder) {
  TestObject root{"Root"}, mid{"Mid"}, leaf{"Leaf"}, other{"Other"}, side{"Side"};
  DWORD r = RegisterClass(root);
  // The base has to be set before registering, because the broker asks for it once, during the
  // registration.
  mid.base = r;
  DWORD m = RegisterClass(mid);
  RegisterClass(other);
  side.base = r;
  DWORD s = RegisterClass(side);
  leaf.base = m;
  DWORD l = RegisterClass(leaf);
  // Leaf is found through Mid, two steps below Root. The numbers are 0x8001, 0x8003 and 0x8004;
  // Other, 0x8002, has no base and is left out.
  EXPECT_EQ(TakeList(ToRegistry(OM_LIST_DERIVED_CLASSES, Ptr("Root"))), (std::vector<DWORD>{m, s, l}));
  EXPECT_EQ(TakeList(ToRegistry(OM_LIST_DERIVED_CLASSES, Ptr("Mid"))), (std::vector<DWORD>{l}));
  EXPECT_TRUE(TakeList(ToRegistry(OM_LIST_DERIVED_CLASSES, Ptr("Leaf"))).empty());
  EXPECT_EQ(ToRegistry(OM_LIST_DERIVED_CLASSES, Ptr("Nobody")), 0);
}

TEST_F(Registry, AnUnregisteredClassIsGoneByNameButItsInstancesStillGetMessages) {
  TestObject cls{"C"}, obj;
  DWORD c = RegisterClass(cls);
  DWORD o = RegisterObject(c, obj);
  EXPECT_EQ(ToRegistry(OM_UNREGISTER_OBJECT, c), 1);
  EXPECT_EQ(ToRegistry(OM_FIND_CLASS, Ptr("C")), 0);
  obj.handler = [](TestObject&, const PARAMSTRUCT&) -> LRESULT { return 5; };
  // The gate was copied into the object's entry at registration, so delivery does not need the
  // class any more.
  EXPECT_EQ(Send(0, o, 3000), 5);
  TestObject again{"C"};
  // The freed class number waits behind the fresh ones, just as object numbers do.
  EXPECT_EQ(RegisterClass(again), c + 1) << "class numbers are reused late too";
}

TEST_F(Registry, UnknownMessagesToObjectOneAnswerMinusOne) {
  EXPECT_EQ(ToRegistry(10099), -1);
  EXPECT_EQ(ERROR_CODE(), HUBX_ERR_BAD_MESSAGE);
}

TEST_F(Registry, CurrentObjectAndStateWatches) {
  TestObject cls{"C"}, watcher, other;
  DWORD c = RegisterClass(cls);
  DWORD w = RegisterObject(c, watcher);
  DWORD o = RegisterObject(c, other);
  EXPECT_EQ(ToRegistry(OM_GET_CURRENT_OBJECT), 0) << "the local node by default";
  hubx::SetCurrentObject(0x123);
  EXPECT_EQ(ToRegistry(OM_GET_CURRENT_OBJECT), 0x123);

  // 179 and 42 are message numbers that the watchers choose for their notifications. The watched
  // id 0x123 is not registered here, and a watch does not need it to be.
  EXPECT_EQ(ToRegistry(OM_WATCH_OBJECT_STATE, 0x123, 179, w), 0);
  EXPECT_EQ(ToRegistry(OM_WATCH_OBJECT_STATE, 0x123, 42, o), 0);
  // Sender 0 is no registered object, so there would be nobody to notify.
  EXPECT_EQ(ToRegistry(OM_WATCH_OBJECT_STATE, 0x123, 179, 0), -1) << "a watch needs a watcher";
  EXPECT_EQ(ToRegistry(OM_WATCH_OBJECT_STATE, 0, 179, w), -1) << "and an object to watch";
  hubx::SetPostLimit(0);  // the host's notifications are not lost to a full queue
  hubx::SetObjectState(0x123, OBJECT_STATE_INACTIVE);
  hubx::DispatchPosts();
  // The notification comes from object 1, with the watched id in param1 and the new state in
  // param2, and each watcher gets it under its own message number.
  ASSERT_EQ(watcher.received.size(), 1u);
  EXPECT_EQ(watcher.received[0].message, 179);
  EXPECT_EQ(watcher.received[0].senderId, 1u);
  EXPECT_EQ(watcher.received[0].param1, 0x123);
  EXPECT_EQ(watcher.received[0].param2, 3);
  ASSERT_EQ(other.received.size(), 1u);
  EXPECT_EQ(other.received[0].message, 42);

  EXPECT_EQ(ToRegistry(OM_WATCH_OBJECT_STATE, 0x123, 0, w), 0) << "reply message 0 ends the watch";
  ToRegistry(OM_UNREGISTER_OBJECT, o);  // an unregistered watcher is forgotten
  hubx::SetObjectState(0x123, OBJECT_STATE_ACTIVE);
  // One watch ended by request and the other with its watcher, so the state change queues nothing.
  EXPECT_EQ(hubx::PostsPending(), 0u);
}

}  // namespace
}  // namespace hubx_test
