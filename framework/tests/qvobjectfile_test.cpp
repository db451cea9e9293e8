/*
 * Exercises the passage of serialized objects through global memory blocks, and the file class
 * that lies over such a block. StoreObjectToMemory yields a block, and LoadObjectFromMemory
 * rebuilds the object from it and frees the block if asked. The remaining tests use the file
 * directly to fix its growth, its size limit and who owns the block after a detach or a failed
 * load.
 */
#include "qvobjectfile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace objfile_test {

class Settings : public CObject {
  DECLARE_SERIAL(Settings)

 public:
  WORD retries = 0;
  CString community;
  // The archive carries no field names, so both branches must list the fields in the same order.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << retries << community;
    else
      ar >> retries >> community;
  }
};
IMPLEMENT_SERIAL(Settings, CObject, 1)

}  // namespace objfile_test

namespace {

using objfile_test::Settings;

// The test sees the file's buffer fields.
class OpenFile : public QVObjectFile {
 public:
  using QVObjectFile::QVObjectFile;
  HGLOBAL Handle() const { return m_hMem; }
  DWORD BufferSize() const { return m_nBufferSize; }
  const BYTE* Buffer() const { return m_lpBuffer; }
};

// GlobalFlags answers GMEM_INVALID_HANDLE for a handle that has been freed, so the check does not
// touch the block itself.
bool Live(HGLOBAL h) { return (GlobalFlags(h) & GMEM_INVALID_HANDLE) == 0; }

TEST(QVObjectFile, AnObjectComesBackFromItsBlock) {
  Settings s;
  s.retries = 3;
  s.community = "public";
  HGLOBAL h = StoreObjectToMemory(&s);
  ASSERT_NE(h, 0);

  // Without the free flag the block stays and loads again.
  CObject* first = LoadObjectFromMemory(h, FALSE);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Live(h));
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u) << "handed back unlocked";
  CObject* second = LoadObjectFromMemory(h, TRUE);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(Live(h)) << "freed with the file";
  // Each load builds an object of its own, which the caller must delete.
  for (CObject* o : {first, second}) {
    ASSERT_TRUE(o->IsKindOf(RUNTIME_CLASS(Settings)));
    auto* loaded = static_cast<Settings*>(o);
    EXPECT_EQ(loaded->retries, 3);
    EXPECT_STREQ(loaded->community, "public");
    delete o;
  }
}

TEST(QVObjectFile, AttachingABlockGivesAFileOfItsSizeAtItsStart) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 100);
  // The growth step of 128 does not round the length up: the file reports the block's 100 bytes.
  OpenFile f(h, 128);
  EXPECT_EQ(f.GetLength(), 100u);
  EXPECT_EQ(f.GetPosition(), 0u);
  // Detach hands the block back to the caller, who has to free it; the file is left empty.
  EXPECT_EQ(f.Detach(), h);
  EXPECT_EQ(f.GetLength(), 0u);
  EXPECT_TRUE(Live(h));
  GlobalFree(h);
}

// One byte needs the first 128-byte step. Another 130 make 131 bytes, which no longer fit, so the
// buffer grows to 256; bytes 131 to 255 were never written and must read as 0.
TEST(QVObjectFile, AGrowingFileExtendsItsBlock128BytesAtATimeZeroFilled) {
  OpenFile f;
  BYTE one = 0xAB;
  f.Write(&one, 1);
  EXPECT_EQ(f.BufferSize(), 128u);
  EXPECT_EQ(GlobalSize(f.Handle()), 128u);
  BYTE many[200];
  std::memset(many, 0xCD, sizeof many);
  f.Write(many, 130);
  EXPECT_EQ(f.BufferSize(), 256u);
  EXPECT_EQ(GlobalSize(f.Handle()), 256u);
  for (DWORD i = 131; i < 256; ++i) ASSERT_EQ(f.Buffer()[i], 0) << i;
  EXPECT_EQ(f.GetLength(), 131u);
}

TEST(QVObjectFile, ABlockHoldsAt64KilobytesAndNoMore) {
  OpenFile f;
  // 0xFFFF - 127 is 65408, or 511 steps of 128, and still fits. The next 200 bytes would end at
  // 65608, beyond the 65536 of 64 kilobytes, so that write has to throw.
  std::vector<BYTE> big(0xFFFF - 127);
  f.Write(big.data(), static_cast<UINT>(big.size()));
  BYTE more[200] = {};
  bool thrown = false;
  try {
    f.Write(more, sizeof more);
  } catch (CMemoryException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
}

TEST(QVObjectFile, DamagedBlocksThrowAndTheCallersBlockStays) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
  std::memset(GlobalLock(h), 0xEE, 16);
  GlobalUnlock(h);
  CObject* o = nullptr;
  // Either an exception or a null result is accepted, as o stays null in both cases. Exceptions
  // caught by pointer are released with Delete.
  try {
    o = LoadObjectFromMemory(h, FALSE);
  } catch (CException* e) {
    e->Delete();
  }
  EXPECT_EQ(o, nullptr);
  EXPECT_TRUE(Live(h));
  try {
    LoadObjectFromMemory(h, TRUE);
  } catch (CException* e) {
    e->Delete();
  }
  EXPECT_FALSE(Live(h)) << "with the free flag the block goes with the file";
}

}  // namespace
