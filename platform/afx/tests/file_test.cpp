// CFile on real files and CMemFile with its growth, allocation overridables and buffer ownership.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "afx.h"
#include "afxcoll.h"

namespace {
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/afx_file_test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
  }
  void TearDown() override {
    std::string cmd = "rm -rf '" + m_dir + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string m_dir;
};

// A memory file on its own allocator, as a file kept in shared memory would be: records each call
// and zero-fills what it adds.
class CountingMemFile : public CMemFile {
 public:
  explicit CountingMemFile(UINT nGrowBytes) : CMemFile(nGrowBytes) {}
  ~CountingMemFile() override { Close(); }
  std::vector<DWORD> sizes;
  int nFrees = 0;
  DWORD BufferSize() const { return m_nBufferSize; }
  const BYTE* Buffer() const { return m_lpBuffer; }

 protected:
  BYTE* Alloc(DWORD nBytes) override {
    sizes.push_back(nBytes);
    return static_cast<BYTE*>(std::calloc(nBytes, 1));
  }
  BYTE* Realloc(BYTE* lpMem, DWORD nBytes) override {
    sizes.push_back(nBytes);
    BYTE* p = static_cast<BYTE*>(std::realloc(lpMem, nBytes));
    if (p != NULL && nBytes > m_nBufferSize) std::memset(p + m_nBufferSize, 0, nBytes - m_nBufferSize);
    return p;
  }
  void Free(BYTE* lpMem) override {
    nFrees++;
    std::free(lpMem);
  }
};

int FileFailure(const std::function<void()>& f) {
  int cause = -1;
  TRY {
    f();
  }
  CATCH(CFileException, e) {
    cause = e->m_cause;
  }
  END_CATCH
  return cause;
}
}  // namespace

TEST_F(TempDir, FileWriteReadSeekLength) {
  std::string path = m_dir + "\\data.bin";  // Windows separators are taken as "/"
  {
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    f.Write("hello world", 11);
    EXPECT_EQ(f.GetLength(), 11u);
    f.Close();
  }
  CFile f;
  CFileException error;
  ASSERT_TRUE(f.Open((m_dir + "/data.bin").c_str(), CFile::modeReadWrite, &error));
  char buf[32] = {};
  EXPECT_EQ(f.Read(buf, 5), 5u);
  EXPECT_STREQ(buf, "hello");
  EXPECT_EQ(f.GetPosition(), 5u);
  EXPECT_EQ(f.Seek(-5, CFile::end), 6);
  EXPECT_EQ(f.Read(buf, sizeof buf), 5u);
  EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
  f.SetLength(4);
  EXPECT_EQ(f.SeekToEnd(), 4u);
  f.SeekToBegin();
  CFile* pDup = f.Duplicate();
  EXPECT_EQ(pDup->GetLength(), 4u);
  delete pDup;
  f.Close();

  CFile::Rename(path.c_str(), (m_dir + "/renamed.bin").c_str());
  CFile::Remove((m_dir + "/renamed.bin").c_str());
}

TEST_F(TempDir, FileErrors) {
  CFile f;
  CFileException error;
  EXPECT_FALSE(f.Open((m_dir + "/missing").c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_FALSE(f.Open((m_dir + "/no/such/dir/x").c_str(), CFile::modeCreate | CFile::modeWrite, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(FileFailure([&] { CFile g((m_dir + "/missing").c_str(), CFile::modeRead); }),
            CFileException::fileNotFound);
  EXPECT_EQ(FileFailure([&] { CFile::Remove((m_dir + "/missing").c_str()); }), CFileException::fileNotFound);
  EXPECT_EQ(FileFailure([&] { f.Write("x", 1); }), CFileException::invalidFile);

  // A second Open of an open file refuses and leaves the first one working.
  ASSERT_TRUE(f.Open((m_dir + "/first").c_str(), CFile::modeCreate | CFile::modeReadWrite, &error));
  const int hFirst = f.m_hFile;
  EXPECT_FALSE(f.Open((m_dir + "/second").c_str(), CFile::modeCreate | CFile::modeReadWrite, &error));
  EXPECT_EQ(error.m_cause, CFileException::generic);
  EXPECT_EQ(f.m_hFile, hFirst);
  f.Write("ab", 2);
  EXPECT_EQ(f.GetLength(), 2u);
  f.Close();
  EXPECT_EQ(FileFailure([&] {
              CFile g(m_dir.c_str(), CFile::modeRead);
              char c;
              g.Read(&c, 1);
            }),
            CFileException::accessDenied);
}

TEST(MemFile, GrowsInStepsThroughTheOverridables) {
  CountingMemFile f(128);
  f.Write("abc", 3);
  EXPECT_EQ(f.BufferSize(), 128u);
  BYTE block[300];
  std::memset(block, 0x55, sizeof block);
  f.Write(block, 200);  // 203 bytes: one more step
  EXPECT_EQ(f.BufferSize(), 256u);
  f.Write(block, 300);  // 503: two more steps at once
  EXPECT_EQ(f.BufferSize(), 512u);
  EXPECT_EQ(f.sizes, (std::vector<DWORD>{128, 256, 512}));
  EXPECT_EQ(f.Buffer()[511], 0);  // the unwritten tail as the allocator left it

  // Writing past the end leaves zeroes in the gap; the length follows.
  f.Seek(600, CFile::begin);
  f.Write("z", 1);
  EXPECT_EQ(f.GetLength(), 601u);
  f.Seek(503, CFile::begin);
  BYTE gap[97];
  EXPECT_EQ(f.Read(gap, sizeof gap), 97u);
  for (BYTE b : gap) EXPECT_EQ(b, 0);
  f.SetLength(10);
  EXPECT_EQ(f.GetLength(), 10u);
  EXPECT_EQ(f.GetPosition(), 10u);
  EXPECT_EQ(FileFailure([&] { f.Seek(-11, CFile::current); }), CFileException::badSeek);
  f.Close();
  EXPECT_EQ(f.nFrees, 1);
  EXPECT_EQ(f.GetLength(), 0u);
}

TEST(MemFile, AttachedBuffers) {
  BYTE fixed[100];
  std::memset(fixed, 7, sizeof fixed);
  {
    CMemFile f(fixed, sizeof fixed);
    EXPECT_EQ(f.GetLength(), 100u);
    EXPECT_EQ(f.GetPosition(), 0u);
    BYTE b[100];
    EXPECT_EQ(f.Read(b, 200), 100u);
    f.SeekToBegin();
    f.Write("xy", 2);
    EXPECT_EQ(fixed[1], 'y');
    f.SeekToEnd();
    int caught = 0;
    TRY {
      f.Write("z", 1);  // a fixed buffer does not grow
    }
    CATCH(CMemoryException, e) {
      caught = 1;
    }
    END_CATCH
    EXPECT_EQ(caught, 1);
  }  // the caller's buffer is not freed

  // A buffer from the allocator, taken over with a grow size, grows and is freed by the file; a
  // detached buffer belongs to the caller.
  BYTE* owned = static_cast<BYTE*>(std::malloc(10));
  std::memcpy(owned, "0123456789", 10);
  CMemFile g;
  g.Attach(owned, 10, 16);
  EXPECT_EQ(g.GetLength(), 10u);
  g.SeekToEnd();
  g.Write("abcdef", 6);
  EXPECT_EQ(g.GetLength(), 16u);
  g.Write("!", 1);
  DWORD n = g.GetLength();
  BYTE* detached = g.Detach();
  EXPECT_EQ(n, 17u);
  EXPECT_EQ(0, std::memcmp(detached, "0123456789abcdef!", 17));
  EXPECT_EQ(g.GetLength(), 0u);
  std::free(detached);
  g.Write("new", 3);  // an empty file again, with its own buffer
  EXPECT_EQ(g.GetLength(), 3u);
}

namespace {
// A file whose buffer is a block handed between owners, as the framework's object file does it:
// attaching makes the whole block the file, detaching hands the block on.
class BlockFile : public CMemFile {
 public:
  BlockFile() : CMemFile(128) {}
  ~BlockFile() override { Close(); }
  void AttachBlock(BYTE* pBlock, DWORD nSize) {
    m_lpBuffer = pBlock;
    m_nBufferSize = m_nFileSize = nSize;
    m_nPosition = 0;
  }
  BYTE* DetachBlock(DWORD* pnSize) {
    BYTE* p = m_lpBuffer;
    *pnSize = m_nBufferSize;
    m_lpBuffer = NULL;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    return p;
  }

 protected:
  BYTE* Alloc(DWORD nBytes) override { return static_cast<BYTE*>(std::calloc(nBytes, 1)); }
  BYTE* Realloc(BYTE* lpMem, DWORD nBytes) override {
    BYTE* p = static_cast<BYTE*>(std::realloc(lpMem, nBytes));
    if (p != NULL && nBytes > m_nBufferSize) std::memset(p + m_nBufferSize, 0, nBytes - m_nBufferSize);
    return p;
  }
  void Free(BYTE* lpMem) override { std::free(lpMem); }
};
}  // namespace

TEST(MemFile, ObjectTravelsInADetachedBlock) {
  CStringArray original;
  for (int i = 0; i < 40; i++) original.Add(CString('x', i));
  BYTE* pBlock;
  DWORD nSize;
  {
    BlockFile file;
    CArchive ar(&file, CArchive::store, 512);
    ar << &original;
    ar.Close();
    pBlock = file.DetachBlock(&nSize);
  }
  EXPECT_EQ(nSize % 128, 0u);  // whole steps, the tail zero
  for (int round = 0; round < 2; round++) {
    BYTE* pCopy = static_cast<BYTE*>(std::malloc(nSize));
    std::memcpy(pCopy, pBlock, nSize);
    BlockFile file;
    file.AttachBlock(pCopy, nSize);
    EXPECT_EQ(file.GetLength(), nSize);
    EXPECT_EQ(file.GetPosition(), 0u);
    CArchive ar(&file, CArchive::load, 512);
    CStringArray* pBack;
    ar >> pBack;
    ASSERT_EQ(pBack->GetSize(), 40);
    EXPECT_STREQ(pBack->GetAt(39), CString('x', 39));
    delete pBack;
  }  // each file frees its copy of the block
  std::free(pBlock);
}
