// A broker with "QVArchive" registered, archives on memory, and a "Node" class whose objects
// save a few values and a link to another node, as plug-in objects do.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "farpool.h"
#include "farpool_debug.h"
#include "gsend.h"
#include "host_messages.h"
#include "hubx_host.h"
#include "om_messages.h"
#include "qvarchive.h"
#include "qvclassobject.h"

namespace arc_test {

using namespace om::archive;

// All nodes of a test share one of these by pointer, so a test can save normally and then change
// how the same records are loaded.
struct NodeBehaviour {
  bool readLess = false;  // Load leaves the last value of its record unread
  bool readMore = false;  // Load reads one value more than Store wrote
};

class Node : public QVLeaf {
 public:
  Node(DWORD classId, NodeBehaviour* behaviour) : QVLeaf(classId, 0), behaviour_(behaviour) {}
  WORD value = 0;
  BYTE flag = 0;
  DWORD reference = 0;
  std::vector<uint8_t> blob;
  DWORD link = 0;  // another node, saved through the archive

  // Writes the base part, value, flag, reference, blob length, blob, link flag, the linked node if
  // there is one, and a trailer. Load must follow the same order, because the archive refuses an
  // item of another kind.
  SHORT Store(DWORD a) override {
    if (!QVLeaf::Store(a)) return 0;
    bool ok = Send(a, OM_ARC_WRITE_WORD, value) == 0 && Send(a, OM_ARC_WRITE_BYTE, flag) == 0 &&
              Send(a, OM_ARC_WRITE_REFERENCE, reference) == 0 &&
              Send(a, OM_ARC_WRITE_WORD, static_cast<WORD>(blob.size())) == 0 &&
              Send(a, OM_ARC_WRITE_BYTES, reinterpret_cast<LPARAM>(blob.data()), static_cast<LPARAM>(blob.size())) == 0 &&
              Send(a, OM_ARC_WRITE_WORD, link != 0) == 0;
    // Success is 1 here, while the plain write messages reply 0. The linked node's whole record
    // lands inside this one, or just a back-reference if it was already written.
    if (ok && link) ok = Send(a, OM_ARC_WRITE_OBJECT, link) == 1;
    // The fixed trailer lets Load notice that it has lost its place in the record.
    return ok && Send(a, OM_ARC_WRITE_WORD, 0xBEEF) == 0;
  }
  SHORT Load(DWORD a) override {
    if (!QVLeaf::Load(a)) return 0;
    WORD size = 0, hasLink = 0, trailer = 0;
    if (Send(a, OM_ARC_READ_WORD, Ptr(&value)) || Send(a, OM_ARC_READ_BYTE, Ptr(&flag)) ||
        Send(a, OM_ARC_READ_REFERENCE, Ptr(&reference)) || Send(a, OM_ARC_READ_WORD, Ptr(&size)))
      return 0;
    // The blob needs its full size before the read, which copies straight into its storage.
    blob.resize(size);
    if (Send(a, OM_ARC_READ_BYTES, Ptr(blob.data()), size) || Send(a, OM_ARC_READ_WORD, Ptr(&hasLink))) return 0;
    // This runs the linked node's own Load before the present one goes on. A link that cannot be
    // loaded makes this node fail too.
    if (hasLink && !IsValidObjectId(link = static_cast<DWORD>(Send(a, OM_ARC_READ_OBJECT)))) return 0;
    // Leaves the trailer behind and still reports success; the archive has to skip it when it ends
    // the record.
    if (behaviour_->readLess) return 1;
    if (Send(a, OM_ARC_READ_WORD, Ptr(&trailer)) || trailer != 0xBEEF) return 0;
    // The trailer was the last value, so this asks for a word where none was stored, and the
    // failing reply makes Load fail.
    if (behaviour_->readMore && Send(a, OM_ARC_READ_WORD, Ptr(&trailer))) return 0;
    return 1;
  }
  static LPARAM Ptr(const void* p) { return reinterpret_cast<LPARAM>(p); }

 private:
  NodeBehaviour* behaviour_;
};

QV_EXPORT inline LRESULT NODEGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

class NodeClass : public QVClassObject {
 public:
  NodeClass(NodeBehaviour* b) : QVClassObject(0, "Node"), behaviour_(b) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    if (message == om::classobj::OM_CREATE) return CreateInstance(new Node(objectId_, behaviour_));
    // p1 is the id of the archive and p2 the object number it reserved for the new node.
    if (message == om::classobj::OM_LOAD) return LoadInstance(new Node(objectId_, behaviour_), p1, p2);
    return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
  // Creates a node directly, without OM_CREATE. A node that could not be registered still belongs
  // to this method, which deletes it and returns 0.
  DWORD Make(DWORD number) {
    auto* n = new Node(objectId_, behaviour_);
    DWORD id = RegisterInstance(n, number);
    if (IsValidObjectId(id)) return id;
    delete n;
    return 0;
  }

 private:
  NodeBehaviour* behaviour_;
};

class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hubx::Reset();
    archiveClass = REGISTERCLASSQVARCHIVE();
    ASSERT_TRUE(IsValidObjectId(archiveClass));
    nodeClass = new NodeClass(&behaviour);
    ASSERT_TRUE(IsValidObjectId(nodeClass->Register(&NODEGATE)));
  }
  void TearDown() override {
    // Both ids are read before the first shutdown, so nodeClass is not used again once its class
    // is going away.
    for (DWORD id : {nodeClass->ObjectId(), archiveClass})
      if (hubx::IdInUse(id)) To(id, om::classobj::OM_SHUT_DOWN_CLASS);
    // Pending posts are delivered before the count below, which expects no parameter structure to
    // be left over.
    hubx::DispatchPosts();
    EXPECT_EQ(hubx::GetReport().outstandingParamStructs, 0u);
    if (!IsNullObjectId(memory)) GLOBALFREEPOINTER(memory);
    hubx::Reset();
  }

  static LRESULT To(DWORD receiver, WORD message, LPARAM p1 = 0, LPARAM p2 = 0) {
    return GSend(0, receiver, message, p1, p2);
  }
  DWORD MemoryArchive() {
    // Passes the address of the fixture's variable, so every archive made here shares one block: a
    // test can write with one archive and read with another.
    return static_cast<DWORD>(To(archiveClass, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(&memory),
                                 QVARCHIVE_ON_MEMORY));
  }
  DWORD FileArchive(const std::string& path) {
    return static_cast<DWORD>(To(archiveClass, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(path.c_str()),
                                 QVARCHIVE_ON_FILE));
  }
  Node* NewNode(WORD value, DWORD link = 0) {
    // The node is reached through its id afterwards; callers borrow the pointer and do not delete
    // it.
    DWORD id = nodeClass->Make(0);
    auto* n = static_cast<Node*>(hubx::ObjectPointer(id));
    n->value = value;
    n->link = link;
    n->SetName("node " + std::to_string(value));
    return n;
  }
  Node* At(DWORD id) {
    // The class is compared before the cast, so an id of another class gives null instead of a
    // wrong Node pointer.
    return hubx::ClassOf(id) == nodeClass->ObjectId() ? static_cast<Node*>(hubx::ObjectPointer(id)) : nullptr;
  }
  // The stream bytes of the memory archive.
  std::vector<uint8_t> Stream() const {
    // Needs a block in memory, from a completed write or SetStream. A prefix of 24 gives the 20
    // bytes after it.
    uint32_t size;
    std::memcpy(&size, memory, 4);
    const auto* p = static_cast<const uint8_t*>(memory) + 4;
    return {p, p + size - 4};
  }
  // Replaces the block with a handmade stream, so tests can feed damaged data. The prefix counts
  // itself: 10 bytes are stored with 14.
  void SetStream(const std::vector<uint8_t>& bytes) {
    if (!IsNullObjectId(memory)) GLOBALFREEPOINTER(memory);
    auto* block = static_cast<uint8_t*>(GLOBALALLOCPOINTER(static_cast<DWORD>(bytes.size() + 4)));
    auto size = static_cast<uint32_t>(bytes.size() + 4);
    std::memcpy(block, &size, 4);
    if (!bytes.empty()) std::memcpy(block + 4, bytes.data(), bytes.size());
    memory = block;
  }

  NodeBehaviour behaviour;
  DWORD archiveClass = 0;
  NodeClass* nodeClass = nullptr;
  void* memory = nullptr;  // the far-block variable of memory archives
};

}  // namespace arc_test
