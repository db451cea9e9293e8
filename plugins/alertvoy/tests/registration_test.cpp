// ALERTVOY's registration: the nine classes in their order, the defaults of a first registration.
#include "alertvoy_fixture.h"

#include "alertvoy_messages.h"
#include "farpool.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "id_list.h"
#include "object_directory.h"
#include "om_messages.h"
#include "severity_record.h"

namespace {

using namespace om;

// The order is part of the test: the sheet must offer the classes in just this sequence, and "Trap
// Agent" being first decides where a repeated registration stops.
const char* const kClasses[] = {"Trap Agent",  "Action",      "Warning Sounds",       "Trap Window",  "Trap Database",
                                "Run External Program", "Send an MHS message", "Severity", "AlertVoyager"};

// The reply is a pointer to an allocated list that belongs to the asker. The ids are copied out
// first and the list is freed here.
std::vector<DWORD> Actions(AlertVoyFixture& f, DWORD severity) {
  void* list = reinterpret_cast<void*>(f.To(severity, severity::OM_SEVERITY_GET_ACTIONS));
  std::vector<DWORD> ids = idlist::Ids(list);
  GLOBALFREEPOINTER(list);
  return ids;
}

using Registration = AlertVoyFixture;

TEST_F(Registration, AFirstRegistrationMakesTheDefaults) {
  // Flag 0 asks for the default instances; flag 1, used further down, registers the classes alone.
  const DWORD sheet = RegisterPlugin(0);
  ASSERT_TRUE(IsValidObjectId(sheet));
  std::vector<DWORD> order;
  for (const char* name : kClasses) order.push_back(Class(name));
  EXPECT_EQ(hostobjects::SheetClasses(sheet), order) << "offered in registration order";
  EXPECT_EQ(hostobjects::SheetName(sheet), "Trap Manager");
  for (const char* kind : {"Warning Sounds", "Trap Window", "Trap Database", "Run External Program"})
    EXPECT_EQ(To(Class(kind), classobj::OM_IS_KIND_OF, Class("Action")), 1) << kind;

  IdArray severities;
  ListInstances("Severity", severities);
  ASSERT_EQ(severities.size(), 3u);
  const DWORD colours[] = {0x0000FFFF, 0x00FF0000, 0x000000FF};
  const DWORD database = FindInstanceByName("Trap Database", "Trap Database");
  const DWORD window = FindInstanceByName("Trap Window", "Trap Window");
  const DWORD beep = FindInstanceByName("Warning Sounds", "Beep");
  ASSERT_TRUE(database && window && beep);
  // Each severity adds one action to those of the one before it. The vectors are compared whole,
  // so the order of the actions counts as well as their presence.
  const std::vector<DWORD> actions[] = {{database}, {database, window}, {database, window, beep}};
  // Ties position to id: the severity listed at place n must carry id n, which is also the index
  // into the colours and actions above.
  for (WORD n = 0; n < 3; ++n) {
    SeverityRecord r;
    ASSERT_EQ(To(severities[n], severity::OM_SEVERITY_GET_RECORD, reinterpret_cast<LPARAM>(&r)), 1);
    EXPECT_EQ(WORD{r.id}, n);
    EXPECT_EQ(DWORD{r.colour}, colours[n]);
    EXPECT_EQ(Actions(*this, severities[n]), actions[n]) << n;
  }
  IdArray beeps;
  ListInstances("Warning Sounds", beeps);
  EXPECT_EQ(beeps.size(), 5u) << "one per SoundTypes entry";
  EXPECT_EQ(To(Class("AlertVoyager"), classobj::OM_CREATE), 0) << "there is one trap manager";
  // The name comes back as an allocated string that the asker frees. With three severities 2 is
  // the last valid id, and 3 is answered with 0, so there is nothing to free.
  auto* name = reinterpret_cast<char*>(To(Manager(), trap_manager::OM_GET_SEVERITY_NAME, 2));
  EXPECT_STREQ(name, "Critical");
  GLOBALFREEPOINTER(name);
  EXPECT_EQ(To(Manager(), trap_manager::OM_GET_SEVERITY_NAME, 3), 0);
  DWORD colour = 0;
  // The reply only tells success; the colour itself is written through the pointer in the second
  // parameter. Null and -1 both count as no pointer and are answered with 0 before anything is
  // written.
  EXPECT_EQ(To(Manager(), trap_manager::OM_GET_SEVERITY_COLOR, 1, reinterpret_cast<LPARAM>(&colour)), 1);
  EXPECT_EQ(colour, 0x00FF0000u);
  EXPECT_EQ(To(Manager(), trap_manager::OM_GET_SEVERITY_COLOR, 1, 0), 0);
  EXPECT_EQ(To(Manager(), trap_manager::OM_GET_SEVERITY_COLOR, 1, -1), 0);
  EXPECT_EQ(hostobjects::Help().registered.back().second, "ALERTVOY");
}

TEST_F(Registration, WithTheRestoreFlagNoInstanceIsMade) {
  ASSERT_TRUE(IsValidObjectId(RegisterPlugin(1)));
  // The trap manager, "AlertVoyager", is in the list too, so not even that one is made.
  for (const char* name : kClasses) EXPECT_EQ(To(Class(name), classobj::OM_COUNT_INSTANCES), 0) << name;
}

TEST_F(Registration, AClassRegisteredAlreadyStopsTheRegistration) {
  ASSERT_TRUE(IsValidObjectId(RegisterPlugin(0)));
  // Taken after the first registration, so the equal count afterwards shows both halves: the
  // failed attempt added no class and did not undo those already in use.
  const size_t classes = hubx::GetReport().registeredClasses;
  EXPECT_EQ(RegisterPlugin(0), 0u) << "\"Trap Agent\" is there";
  EXPECT_EQ(hubx::GetReport().registeredClasses, classes) << "nothing more registered, nothing of the first shut down";
}

TEST_F(Registration, ASheetThatCannotBeMadeShutsTheClassesDown) {
  // The sheet's failure must undo a registration whose classes were already made, unlike the case
  // above, where the first class was refused and there was nothing to undo.
  hostobjects::FailNextSheet();
  EXPECT_EQ(RegisterPlugin(0), 0u);
  // Has to come before the lookups, which expect each name to be gone and Class to answer 0 for
  // it.
  Settle();
  for (const char* name : kClasses) EXPECT_EQ(Class(name), 0u) << name;
}

}  // namespace
