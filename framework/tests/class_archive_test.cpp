#include "class_archive.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "framework_fixture.h"
#include "host_messages.h"
#include "object_directory.h"
#include "qvarchive.h"
#include "temp_dir.h"

namespace fw_test {
namespace {

using namespace om::object;

class ClassArchive : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    archiveClass_ = REGISTERCLASSQVARCHIVE();
  }
  void TearDown() override {
    // A test may have shut the class down itself, as FailuresLeaveThePreviousFile does, so the id
    // is checked first.
    if (hubx::IdInUse(archiveClass_)) To(archiveClass_, om::classobj::OM_SHUT_DOWN_CLASS);
    FrameworkTest::TearDown();
  }
  LPARAM Param() const { return reinterpret_cast<LPARAM>(path_.c_str()); }
  std::string Contents() const { return TempDir::Read(path_); }
  DWORD Named(ThingClass* cls, const char* name) {
    auto id = static_cast<DWORD>(To(cls->ObjectId(), om::classobj::OM_CREATE));
    To(id, OM_SET_NAME, reinterpret_cast<LPARAM>(name));
    return id;
  }
  DWORD archiveClass_ = 0;
  // tmp_ must stay ahead of path_ and dir_, which are built from it.
  TempDir tmp_{"classarchive"};
  const std::string dir_ = tmp_.Path();
  const std::string path_ = tmp_ / "THINGS.ARC";
};

TEST_F(ClassArchive, AClassSavedToAFileIsReCreatedFromIt) {
  ThingClass* cls = MakeClass("Thing");
  DWORD a = Named(cls, "first"), b = Named(cls, "second");
  ASSERT_TRUE(SaveClassInstances("Thing", Param()));
  // With the originals destroyed, whatever the searches find below was made from the file; it is
  // expected under the old ids.
  To(a, OM_DESTROY);
  To(b, OM_DESTROY);
  ASSERT_TRUE(LoadArchive(Param()));
  EXPECT_EQ(FindInstanceByName("Thing", "first"), a);
  EXPECT_EQ(FindInstanceByName("Thing", "second"), b);
  EXPECT_EQ(cls->InstanceCount(), 2);
  IdArray archives;
  ListInstances("QVArchive", archives);
  EXPECT_TRUE(archives.empty()) << "the helpers destroy their archive objects";
}

TEST_F(ClassArchive, AStoredCountLargerThanTheObjectsDestroysWhatWasRead) {
  ThingClass* cls = MakeClass("Thing");
  DWORD a = Named(cls, "a");
  // The archive is given the address of this pointer. The block it leaves there belongs to the
  // test, which frees it after destroying the archive object.
  void* memory = nullptr;
  auto arc = static_cast<DWORD>(To(archiveClass_, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(&memory),
                                   QVARCHIVE_ON_MEMORY));
  To(arc, om::archive::OM_ARC_OPEN_WRITE);
  // Promises two objects while one follows, so the second read fails; the object already read must
  // then be destroyed again.
  To(arc, om::archive::OM_ARC_WRITE_WORD, 2);
  To(arc, om::archive::OM_ARC_WRITE_OBJECT, a);
  To(arc, om::archive::OM_ARC_CLOSE);
  To(a, OM_DESTROY);
  EXPECT_FALSE(ReadArchiveObjects(arc));
  EXPECT_EQ(cls->InstanceCount(), 0);
  EXPECT_FALSE(hubx::IdInUse(a));
  To(arc, OM_DESTROY);
  GLOBALFREEPOINTER(memory);
}

TEST_F(ClassArchive, SaveInstancesWritesTheInstancesLastListedFirst) {
  ThingClass* cls = MakeClass("Thing");
  DWORD a = Named(cls, "a"), b = Named(cls, "b");
  void* memory = nullptr;
  auto arc = static_cast<DWORD>(To(archiveClass_, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(&memory),
                                   QVARCHIVE_ON_MEMORY));
  EXPECT_EQ(To(cls->ObjectId(), om::classobj::OM_SAVE_INSTANCES, 0), 0) << "no archive";
  To(arc, om::archive::OM_ARC_OPEN_WRITE);
  // Writes objects without a count in front, so the reading below starts with an object straight
  // away.
  EXPECT_EQ(To(cls->ObjectId(), om::classobj::OM_SAVE_INSTANCES, arc), 1);
  To(arc, om::archive::OM_ARC_CLOSE);
  To(a, OM_DESTROY);
  To(b, OM_DESTROY);
  To(arc, om::archive::OM_ARC_OPEN_READ);
  auto first = static_cast<DWORD>(To(arc, om::archive::OM_ARC_READ_OBJECT));
  auto second = static_cast<DWORD>(To(arc, om::archive::OM_ARC_READ_OBJECT));
  EXPECT_EQ(first, b);
  EXPECT_EQ(second, a);
  // At the end after two reads: nothing else was written behind the objects.
  EXPECT_NE(To(arc, om::archive::OM_ARC_AT_END), 0);
  To(arc, OM_DESTROY);
  GLOBALFREEPOINTER(memory);
}

TEST_F(ClassArchive, FailuresLeaveThePreviousFile) {
  ThingClass* cls = MakeClass("Thing");
  Named(cls, "kept");
  ASSERT_TRUE(SaveClassInstances("Thing", Param()));
  std::string before = Contents();
  EXPECT_FALSE(SaveClassInstances("Nobody", Param())) << "an unknown class";
  EXPECT_EQ(Contents(), before);
  EXPECT_FALSE(SaveClassInstances("Thing", 0));
  EXPECT_FALSE(SaveClassInstances(nullptr, Param()));
  EXPECT_FALSE(LoadArchive(0));
  std::string missing = dir_ + "/MISSING.ARC";
  EXPECT_FALSE(LoadArchive(reinterpret_cast<LPARAM>(missing.c_str())));
  To(archiveClass_, om::classobj::OM_SHUT_DOWN_CLASS);
  EXPECT_FALSE(SaveClassInstances("Thing", Param())) << "no QVArchive class";
}

// An archive object that records what it is sent and refuses the message `refuse` (every time) or
// only its first mention (`once`).
struct FakeArchive {
  std::vector<WORD> seen;
  WORD refuse = 0;
  bool once = false;
  DWORD id = 0;
  void Attach(ThingClass* cls) {
    id = static_cast<DWORD>(GSend(0, cls->ObjectId(), om::classobj::OM_CREATE));
    // The handler keeps a pointer to this FakeArchive, which must not be moved or go away while
    // messages can still reach the object.
    static_cast<Thing*>(hubx::ObjectPointer(id))->onMessage = [this](Thing&, DWORD, WORD m, LPARAM, LPARAM,
                                                                       LRESULT& r) {
      if (m < om::archive::OM_ARC_OPEN_WRITE || m > om::archive::OM_ARC_AT_END) return false;
      // Counted before the message is added to seen; afterwards the first mention would already
      // count as one and once would refuse nothing.
      bool refused = m == refuse && (!once || std::count(seen.begin(), seen.end(), m) == 0);
      seen.push_back(m);
      // The replies have opposite senses: OM_ARC_WRITE_OBJECT answers nonzero for success, the
      // other archive messages nonzero for a refusal.
      r = m == om::archive::OM_ARC_WRITE_OBJECT ? !refused : refused;
      return true;
    };
  }
};

TEST_F(ClassArchive, AnObjectWhoseClassRecordFailsIsNotStored) {
  ThingClass* archives = MakeClass("Fake Archive");
  ThingClass* cls = MakeClass("Thing");
  DWORD a = Named(cls, "a");
  FakeArchive archive;
  archive.Attach(archives);
  archive.refuse = om::archive::OM_ARC_WRITE_STRING;
  archive.once = true;  // the class name, written first, is refused; the object's name would not be
  EXPECT_EQ(To(a, OM_SAVE, archive.id), 0);
  EXPECT_EQ(archive.seen, std::vector<WORD>{om::archive::OM_ARC_WRITE_STRING}) << "nothing written after it";
}

TEST_F(ClassArchive, WriteClassInstancesClosesTheArchiveOnEveryPath) {
  using namespace om::archive;
  ThingClass* archives = MakeClass("Fake Archive");
  ThingClass* cls = MakeClass("Thing");
  Named(cls, "a");
  Named(cls, "b");
  struct Case {
    const char* what;
    WORD refuse;
    BOOL result;
    std::vector<WORD> seen;
  };
  // A refusal stops the writing but not the close: with the first object refused, the second is
  // not sent. An archive that was not opened gets no close.
  const Case cases[] = {
      {"all written", 0, TRUE,
       {OM_ARC_OPEN_WRITE, OM_ARC_WRITE_WORD, OM_ARC_WRITE_OBJECT, OM_ARC_WRITE_OBJECT, OM_ARC_CLOSE}},
      {"the count refused", OM_ARC_WRITE_WORD, FALSE, {OM_ARC_OPEN_WRITE, OM_ARC_WRITE_WORD, OM_ARC_CLOSE}},
      {"an object refused", OM_ARC_WRITE_OBJECT, FALSE,
       {OM_ARC_OPEN_WRITE, OM_ARC_WRITE_WORD, OM_ARC_WRITE_OBJECT, OM_ARC_CLOSE}},
      {"not opened", OM_ARC_OPEN_WRITE, FALSE, {OM_ARC_OPEN_WRITE}},
  };
  for (const Case& c : cases) {
    FakeArchive archive;
    archive.Attach(archives);
    // 0 lies outside the range of archive messages, so the first case refuses nothing.
    archive.refuse = c.refuse;
    EXPECT_EQ(WriteClassInstances("Thing", archive.id), c.result) << c.what;
    EXPECT_EQ(archive.seen, c.seen) << c.what;
    // Destroyed while archive is still in scope, because the object's handler points into it.
    To(archive.id, OM_DESTROY);
  }
  FakeArchive archive;
  archive.Attach(archives);
  EXPECT_FALSE(WriteClassInstances("Nobody", archive.id));
  EXPECT_TRUE(archive.seen.empty()) << "no list: the archive is not even opened";
}

}  // namespace
}  // namespace fw_test
