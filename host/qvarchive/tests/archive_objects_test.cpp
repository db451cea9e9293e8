/*
 * Saves graphs of nodes into a memory archive, destroys or keeps the originals, and checks what
 * loading brings back. The helpers write a count followed by the objects and read objects until
 * the archive reports its end. Tests of damage replace or cut the stored bytes between the save
 * and the load, while the switches of the node class make objects read too little or too much. Ids
 * are compared as well as values, since links depend on them.
 */
#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "archive_stream.h"

namespace arc_test {
namespace {

class ArchiveObjects : public ArchiveTest {
 protected:
  // The pattern of the class-instance helpers: a count, then the objects.
  void Save(DWORD archive, const std::vector<DWORD>& ids) {
    ASSERT_EQ(To(archive, OM_ARC_OPEN_WRITE), 0);
    ASSERT_EQ(To(archive, OM_ARC_WRITE_WORD, static_cast<LPARAM>(ids.size())), 0);
    for (DWORD id : ids) ASSERT_EQ(To(archive, OM_ARC_WRITE_OBJECT, id), 1);
    ASSERT_EQ(To(archive, OM_ARC_CLOSE), 0);
  }
  std::vector<DWORD> Load(DWORD archive) {
    std::vector<DWORD> ids;
    WORD count = 0;
    EXPECT_EQ(To(archive, OM_ARC_OPEN_READ), 0);
    EXPECT_EQ(To(archive, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&count)), 0);
    while (!To(archive, OM_ARC_AT_END)) ids.push_back(static_cast<DWORD>(To(archive, OM_ARC_READ_OBJECT)));
    To(archive, OM_ARC_CLOSE);
    EXPECT_EQ(ids.size(), count);
    return ids;
  }
  void DestroyAll(std::initializer_list<DWORD> ids) {
    for (DWORD id : ids) To(id, om::object::OM_DESTROY);
  }
  // Two unlinked nodes saved into a memory archive and destroyed: their ids and the archive.
  DWORD SaveTwo(DWORD& first, DWORD& second) {
    first = NewNode(1)->ObjectId();
    second = NewNode(2)->ObjectId();
    DWORD arc = MemoryArchive();
    Save(arc, {first, second});
    DestroyAll({first, second});
    return arc;
  }
};

// Saving a nests the record of b inside its own, and b refers back to a. The later mention of b at
// the top level is a back-reference too, as is the link of the third node to itself: three records
// and three back-references.
TEST_F(ArchiveObjects, ACyclicGraphIsWrittenOnceAndLoadedUnderItsIds) {
  Node* a = NewNode(1);
  Node* b = NewNode(2, a->ObjectId());
  a->link = b->ObjectId();  // a -> b -> a
  Node* self = NewNode(3);
  self->link = self->ObjectId();
  a->flag = 0x80;
  a->reference = 0xDEADBEEF;
  a->blob = {9, 8, 7};
  DWORD ida = a->ObjectId(), idb = b->ObjectId(), ids = self->ObjectId();
  DWORD arc = MemoryArchive();
  Save(arc, {ida, idb, ids});
  // Destroying the originals frees their ids, which the load can then take again.
  DestroyAll({ida, idb, ids});

  std::vector<DWORD> loaded = Load(arc);
  ASSERT_EQ(loaded, (std::vector<DWORD>{ida, idb, ids})) << "free stored ids are taken again";
  Node* la = At(ida);
  Node* lb = At(idb);
  Node* ls = At(ids);
  ASSERT_TRUE(la && lb && ls);
  EXPECT_EQ(la->link, idb);
  EXPECT_EQ(lb->link, ida);
  EXPECT_EQ(ls->link, ids);
  EXPECT_EQ(la->Name(), "node 1");
  EXPECT_EQ(la->value, 1);
  EXPECT_EQ(la->flag, 0x80);
  EXPECT_EQ(la->reference, 0xDEADBEEFu);
  EXPECT_EQ(la->blob, (std::vector<uint8_t>{9, 8, 7}));
  EXPECT_EQ(nodeClass->InstanceCount(), 3);
  To(arc, om::object::OM_DESTROY);
}

TEST_F(ArchiveObjects, StoredIdsInUseGiveNewIdsAndLinksFollow) {
  Node* a = NewNode(1);
  Node* b = NewNode(2, a->ObjectId());
  a->link = b->ObjectId();
  DWORD arc = MemoryArchive();
  Save(arc, {a->ObjectId(), b->ObjectId()});
  std::vector<DWORD> loaded = Load(arc);  // the originals are still there
  ASSERT_EQ(loaded.size(), 2u);
  for (DWORD id : loaded) EXPECT_NE(id, a->ObjectId()) << "a second copy";
  // The stored links name the old ids; they come out right because the archive maps each stored id
  // to its new object.
  EXPECT_EQ(At(loaded[0])->link, loaded[1]);
  EXPECT_EQ(At(loaded[1])->link, loaded[0]);
  To(arc, om::object::OM_DESTROY);
}

TEST_F(ArchiveObjects, WhatAnObjectLeavesUnreadIsSkipped) {
  DWORD ida, idb;
  DWORD arc = SaveTwo(ida, idb);
  // Each node now leaves its trailer word unread, and the archive must skip it to reach the next
  // record.
  behaviour.readLess = true;
  EXPECT_EQ(Load(arc), (std::vector<DWORD>{ida, idb}));
  EXPECT_EQ(At(idb)->value, 2) << "the second record was read from its own start";
  To(arc, om::object::OM_DESTROY);
}

TEST_F(ArchiveObjects, AnObjectThatReadsPastItsRecordFailsAndNothingFollowsIt) {
  DWORD ida, idb;
  DWORD arc = SaveTwo(ida, idb);
  behaviour.readMore = true;
  // Read by hand, because the Load helper expects as many objects as the count says and this
  // stream stops at the first.
  To(arc, OM_ARC_OPEN_READ);
  WORD count;
  To(arc, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&count));
  EXPECT_EQ(To(arc, OM_ARC_READ_OBJECT), 0);
  EXPECT_FALSE(hubx::IdInUse(ida)) << "the class destroyed the half-loaded object";
  EXPECT_NE(To(arc, OM_ARC_AT_END), 0) << "the stream is failed";
  EXPECT_EQ(nodeClass->InstanceCount(), 0);
  To(arc, om::object::OM_DESTROY);
}

TEST_F(ArchiveObjects, RecordsThatCannotBeLoaded) {
  Node* a = NewNode(1);
  DWORD ida = a->ObjectId();
  DWORD arc = MemoryArchive();
  Save(arc, {ida});
  DestroyAll({ida});
  std::vector<uint8_t> good = Stream();

  // A record of a class this host does not know: "Node" becomes "Nope".
  std::vector<uint8_t> unknown = good;
  // Both names have four letters, so the string's length and everything after it stay valid.
  for (size_t i = 0; i + 4 <= unknown.size(); ++i)
    if (std::memcmp(&unknown[i], "Node", 4) == 0) std::memcpy(&unknown[i], "Nope", 4);
  SetStream(unknown);
  // The unknown record gives 0 but is skipped whole, so the loop ends normally with one entry.
  EXPECT_EQ(Load(arc), (std::vector<DWORD>{0}));

  // A back-reference to a record that is not in the stream.
  qvarc::Writer w;
  w.Word(1);
  w.ObjectRef(77);
  SetStream(w.Data());
  EXPECT_EQ(Load(arc), (std::vector<DWORD>{0}));

  // A class that makes no instances from an archive: the reserved number is given back.
  DWORD leafClass = RegisterClassQVLeaf();
  qvarc::Writer x;
  x.Word(1);
  // The record holds just a class name, enough to find the class and reserve the number before the
  // load is refused.
  x.ObjectBegin(ida);
  x.String("QVLeaf", 6);
  x.ObjectEnd();
  SetStream(x.Data());
  EXPECT_EQ(Load(arc), (std::vector<DWORD>{0}));
  EXPECT_FALSE(hubx::IdInUse(ida));
  EXPECT_EQ(nodeClass->Make(ida), ida) << "the number is free again";
  To(leafClass, om::classobj::OM_SHUT_DOWN_CLASS);
  To(arc, om::object::OM_DESTROY);
}

TEST_F(ArchiveObjects, EveryCutOfAValidStreamFailsCleanly) {
  Node* a = NewNode(1);
  Node* b = NewNode(2, a->ObjectId());
  a->link = b->ObjectId();
  DWORD ida = a->ObjectId(), idb = b->ObjectId();
  DWORD arc = MemoryArchive();
  Save(arc, {ida, idb});
  DestroyAll({ida, idb});
  std::vector<uint8_t> good = Stream();
  // Cuts below 8 bytes break the header and fail the open; longer ones break an item in the body.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    SetStream({good.begin(), good.begin() + static_cast<long>(cut)});
    if (To(arc, OM_ARC_OPEN_READ) == 0) {
      WORD count = 0;
      To(arc, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&count));
      size_t got = 0;
      while (!To(arc, OM_ARC_AT_END)) got += IsValidObjectId(static_cast<DWORD>(To(arc, OM_ARC_READ_OBJECT)));
      To(arc, OM_ARC_CLOSE);
      // The second top-level item is a back-reference, so a cut inside it still yields the first
      // object, but not both.
      EXPECT_LT(got, 2u) << "cut at " << cut;
    }
    // A cut after the nested record of b can leave b loaded although a failed. Whatever was made
    // is destroyed, so the next round finds both ids free.
    for (DWORD id : {ida, idb})
      if (At(id)) To(id, om::object::OM_DESTROY);
    EXPECT_EQ(nodeClass->InstanceCount(), 0) << "cut at " << cut << ": only whole objects were made";
  }
  To(arc, om::object::OM_DESTROY);
}

TEST_F(ArchiveObjects, NestingDeeperThanTheLimitIsNotWritten) {
  std::vector<DWORD> chain;
  DWORD next = 0;
  // Makes 257 nodes, each linked to the one before, so the last heads a chain one longer than the
  // limit of 256.
  for (int i = 0; i <= qvarc::kMaxDepth; ++i) {
    Node* n = NewNode(static_cast<WORD>(i), next);
    next = n->ObjectId();
    chain.push_back(next);
  }
  DWORD arc = MemoryArchive();
  To(arc, OM_ARC_OPEN_WRITE);
  // The innermost node is refused, and each store around it fails in turn up to this reply.
  EXPECT_EQ(To(arc, OM_ARC_WRITE_OBJECT, chain.back()), 0);
  EXPECT_EQ(To(arc, OM_ARC_CLOSE), qvarc::kIncomplete);
  EXPECT_EQ(memory, nullptr) << "nothing was stored";
  for (DWORD id : chain) To(id, om::object::OM_DESTROY);
  To(arc, om::object::OM_DESTROY);
}

}  // namespace
}  // namespace arc_test
