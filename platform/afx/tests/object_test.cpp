// Run-time class information, creation by class name, the module state and Dump.
#include <gtest/gtest.h>

#include <string>

#include "afx.h"
#include "afxcoll.h"
#include "test_classes.h"

class DerivedLeaf : public Leaf {
  DECLARE_SERIAL(DerivedLeaf)
};
// The schema number differs from Leaf's 1, so the check for 3 shows that a derived class has its
// own.
IMPLEMENT_SERIAL(DerivedLeaf, Leaf, 3)

class Creatable : public CObject {
  DECLARE_DYNCREATE(Creatable)
};
// Can be created by name but not serialised, a combination the table in CreationByClassName needs.
IMPLEMENT_DYNCREATE(Creatable, CObject)

namespace {

// Dumps an object into a memory file and returns the text. The depth decides whether a collection
// lists its elements (1) or only its summary line (0).
std::string Dumped(const CObject& ob, int nDepth) {
  CMemFile file;
  CDumpContext dc(&file);
  dc.SetDepth(nDepth);
  dc << ob;
  std::string text(file.GetLength(), '\0');
  // Writing left the position at the end, so without this the read would find nothing.
  file.SeekToBegin();
  file.Read(text.data(), (UINT)text.size());
  return text;
}
}  // namespace

TEST(Object, KindOfFollowsTheBaseChain) {
  DerivedLeaf d;
  Leaf l;
  EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(DerivedLeaf)));
  EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(Leaf)));
  EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(l.IsKindOf(RUNTIME_CLASS(DerivedLeaf)));
  EXPECT_FALSE(l.IsKindOf(RUNTIME_CLASS(Holder)));
  EXPECT_STREQ(d.GetRuntimeClass()->m_lpszClassName, "DerivedLeaf");
  EXPECT_EQ(d.GetRuntimeClass()->m_wSchema, 3);
  // The link names the direct base. IsKindOf can reach CObject only by following such links from
  // class to class.
  EXPECT_EQ(d.GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(Leaf));
  EXPECT_EQ(RUNTIME_CLASS(DerivedLeaf)->m_nObjectSize, (int)sizeof(DerivedLeaf));

  CMemoryException* pMem = new CMemoryException;
  EXPECT_TRUE(pMem->IsKindOf(RUNTIME_CLASS(CException)));
  // Exceptions are made with new and released through Delete, even when they were never thrown.
  pMem->Delete();
  CMemFile mem;
  EXPECT_TRUE(mem.IsKindOf(RUNTIME_CLASS(CFile)));
  CByteArray bytes;
  EXPECT_STREQ(bytes.GetRuntimeClass()->m_lpszClassName, "CByteArray");
}

TEST(Object, CreationByClassName) {
  // Separate flags, because a class can be creatable without being serialisable, as Creatable is.
  // Plain and the two pointer collections are neither.
  struct Case {
    const char* name;
    bool serializable;
    bool creatable;
  };
  const Case cases[] = {
      {"Leaf", true, true},      {"DerivedLeaf", true, true}, {"Creatable", false, true},
      {"Plain", false, false},   {"CObArray", true, true},    {"CMapStringToString", true, true},
      {"CPtrArray", false, false}, {"CMapDWordToPtr", false, false}, {"CWordList", true, true},
      {"CMapWordToWord", true, true},
  };
  for (const Case& c : cases) {
    CRuntimeClass* pClass = CRuntimeClass::FromName(c.name);
    ASSERT_NE(pClass, nullptr) << c.name;
    EXPECT_EQ(pClass->IsSerializable() != 0, c.serializable) << c.name;
    // A class without dynamic creation answers NULL, and the delete at the end of the loop accepts
    // that.
    CObject* pOb = pClass->CreateObject();
    EXPECT_EQ(pOb != NULL, c.creatable) << c.name;
    if (pOb != NULL) {
      EXPECT_EQ(pOb->GetRuntimeClass(), pClass);
      EXPECT_EQ(pOb->IsSerializable() != 0, c.serializable);
    }
    delete pOb;
  }
  EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
  // Both Leaf and DerivedLeaf count through Leaf's constructor and destructor. Zero therefore
  // shows that deleting through a CObject pointer ran the full destructor.
  EXPECT_EQ(g_nLiveLeaves, 0);
}

TEST(Object, DumpWritesClassAndElements) {
  CWordArray words;
  words.Add(5);
  words.Add(6);
  EXPECT_EQ(Dumped(words, 0), "a CWordArray with 2 elements\n");
  EXPECT_EQ(Dumped(words, 1), "a CWordArray with 2 elements\n\t[0] = 5\n\t[1] = 6\n");
  CMapStringToString map;
  map["k"] = "v";
  EXPECT_EQ(Dumped(map, 1), "a CMapStringToString with 1 elements\n\t[k] = v\n");
  Leaf leaf;
  // rfind with position 0 tests for a prefix. The address after the $ changes from run to run, so
  // it is left out.
  EXPECT_EQ(Dumped(leaf, 0).rfind("a Leaf at $", 0), 0u);
}

TEST(Object, ApplicationObjectAndResourceModule) {
  struct App : CWinApp {
    App() : CWinApp("Tester") {}
    BOOL InitInstance() override {
      nInit++;
      return TRUE;
    }
    int ExitInstance() override { return 42; }
    int nInit = 0;
  };
  EXPECT_EQ(AfxGetApp(), nullptr);
  {
    App app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_STREQ(AfxGetAppName(), "Tester");
    // Stores the instance handle and runs InitInstance, here exactly once.
    EXPECT_TRUE(AfxDllInit(7));
    EXPECT_EQ(app.nInit, 1);
    EXPECT_EQ(app.m_hInstance, 7);
    EXPECT_EQ(AfxGetInstanceHandle(), 7);
    EXPECT_EQ(AfxGetResourceHandle(), 7);  // the instance until a resource module is set
    AfxSetResourceHandle(9);
    EXPECT_EQ(AfxGetResourceHandle(), 9);
    // The 42 is the result of ExitInstance, passed on to the caller.
    EXPECT_EQ(AfxDllTerm(), 42);
    // The resource handle is global and would otherwise carry over into later tests.
    AfxSetResourceHandle(0);
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
  // No application object exists here. The instance handle is recorded all the same, and
  // termination answers 0 because there is no ExitInstance to ask.
  EXPECT_TRUE(AfxWinInit(3, 0, "-x", 1));
  EXPECT_EQ(AfxGetInstanceHandle(), 3);
  EXPECT_EQ(AfxDllTerm(), 0);
}

#ifdef _DEBUG
TEST(ObjectDeathTest, SecondApplicationObjectIsRefused) {
  // The threadsafe style runs the test program afresh for the dying statement, so it does not
  // depend on forking a process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        CWinApp first;
        CWinApp second;
      },
      "assertion failed");
}
#endif
