// Damaged archives: each ends in the right CArchiveException and leaves nothing allocated.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "afx.h"
#include "afxcoll.h"
#include "archive_helpers.h"
#include "test_classes.h"

namespace {
void Append(Bytes& b, std::initializer_list<BYTE> more) { b.insert(b.end(), more); }

void ReadAny(CArchive& ar) { delete ar.ReadObject(NULL); }

// The cause of the archive exception that f raises, -1 when it raises none.
int CauseOf(const std::function<void()>& f) {
  int cause = -1;
  TRY {
    f();
  }
  CATCH(CArchiveException, e) {
    cause = e->m_cause;
  }
  END_CATCH
  return cause;
}

// A graph with every kind of record: class records, back-references, strings, arrays.
Bytes SampleGraph() {
  Holder root("root");
  root.m_pOwned = new Leaf(1, "leaf");
  Holder* pChild = new Holder("child");
  pChild->m_pPeer = &root;
  pChild->m_words.Add(9);
  root.m_children.Add(pChild);
  root.m_children.Add(new Leaf(2, "second"));
  return Stored([&](CArchive& ar) { ar << &root; });
}

class ArchiveDamage : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(g_nLiveLeaves, 0);
    EXPECT_EQ(g_nLiveHolders, 0);
  }
};
}  // namespace

TEST_F(ArchiveDamage, UnknownAndUnarchivableClasses) {
  Bytes unknown = ClassRecord(1, "Nope");
  EXPECT_EQ(LoadFailure(unknown, ReadAny), CArchiveException::badClass);
  EXPECT_EQ(LoadFailure(ClassRecord(AFX_NOT_SERIAL, "Plain"), ReadAny), CArchiveException::badClass);
  EXPECT_EQ(LoadFailure(ClassRecord(AFX_NOT_SERIAL, "CFile"), ReadAny), CArchiveException::badClass);
  // Name lengths outside 1 to 64, and a name with a NUL inside.
  EXPECT_EQ(LoadFailure({0xFF, 0xFF, 1, 0, 0, 0}, ReadAny), CArchiveException::badClass);
  EXPECT_EQ(LoadFailure({0xFF, 0xFF, 1, 0, 65, 0}, ReadAny), CArchiveException::badClass);
  EXPECT_EQ(LoadFailure({0xFF, 0xFF, 1, 0, 5, 0, 'L', 'e', 'a', 'f', 0}, ReadAny), CArchiveException::badClass);
}

TEST_F(ArchiveDamage, WrongSchema) {
  Bytes b = ClassRecord(2, "Leaf");
  Append(b, {1, 0, 0, 0, 0});
  EXPECT_EQ(LoadFailure(b, ReadAny), CArchiveException::badSchema);
}

TEST_F(ArchiveDamage, ObjectOfAnotherClassThanExpected) {
  Leaf leaf(3, "x");
  Bytes b = Stored([&](CArchive& ar) { ar << &leaf << &leaf; });
  // The new object and then the back-reference, each read where a Holder is expected.
  EXPECT_EQ(LoadFailure(b, [](CArchive& ar) {
              Holder* p;
              ar >> p;
            }),
            CArchiveException::badClass);
  EXPECT_EQ(LoadFailure(b, [](CArchive& ar) {
              Leaf* pLeaf;
              ar >> pLeaf;
              Holder* p = NULL;
              TRY {
                ar >> p;
              }
              CATCH(CArchiveException, e) {
                delete pLeaf;
                THROW_LAST();
              }
              END_CATCH
            }),
            CArchiveException::badClass);
}

TEST_F(ArchiveDamage, ReferencesToWhatWasNeverRead) {
  EXPECT_EQ(LoadFailure({0x05, 0x00}, ReadAny), CArchiveException::badIndex);        // object 5
  EXPECT_EQ(LoadFailure({0x01, 0x80}, ReadAny), CArchiveException::badIndex);        // class 1
  EXPECT_EQ(LoadFailure({0x00, 0x80}, ReadAny), CArchiveException::badIndex);        // class 0
  EXPECT_EQ(LoadFailure({0xFF, 0x7F, 9, 0, 0, 0}, ReadAny), CArchiveException::badIndex);
  EXPECT_EQ(LoadFailure({0xFF, 0x7F, 1, 0, 0, 0x80}, ReadAny), CArchiveException::badIndex);
  // Index 1 is a class, index 2 the object: a class tag naming the object and an object tag naming
  // the class are both refused.
  Bytes b = ClassRecord(1, "Leaf");
  Append(b, {7, 0, 0, 0, 0});
  Bytes classAsObject = b;
  Append(classAsObject, {0x01, 0x00});
  Bytes objectAsClass = b;
  Append(objectAsClass, {0x02, 0x80});
  auto twoReads = [](CArchive& ar) {
    CObject* p = ar.ReadObject(NULL);
    TRY {
      ReadAny(ar);
    }
    CATCH(CArchiveException, e) {
      delete p;
      THROW_LAST();
    }
    END_CATCH
    delete p;
  };
  EXPECT_EQ(LoadFailure(classAsObject, twoReads), CArchiveException::badIndex);
  EXPECT_EQ(LoadFailure(objectAsClass, twoReads), CArchiveException::badIndex);
}

// A reader that goes on after a failed object: what the failed object read inside itself went with
// it, so a later reference to any of that is refused instead of handing out a freed object.
TEST_F(ArchiveDamage, ObjectsOfAFailedLoadCannotBeReferredToAfterwards) {
  Bytes b = ClassRecord(2, "Holder");  // class 1, the holder 2
  Append(b, {1, 'h'});
  Bytes leaf = ClassRecord(1, "Leaf");  // class 3, its owned leaf 4
  b.insert(b.end(), leaf.begin(), leaf.end());
  Append(b, {7, 0, 0, 0, 0});
  Append(b, {0, 0});  // no peer
  Append(b, {1, 0});  // one child, of a class nobody knows
  Bytes unknown = ClassRecord(0, "Nothing");
  b.insert(b.end(), unknown.begin(), unknown.end());
  Append(b, {4, 0});  // then a reference to the leaf the holder owned
  Loaded(b, [](CArchive& ar) {
    EXPECT_EQ(CauseOf([&] { ReadAny(ar); }), CArchiveException::badClass);
    EXPECT_EQ(g_nLiveLeaves, 0);
    EXPECT_EQ(CauseOf([&] { ar.ReadObject(RUNTIME_CLASS(Leaf)); }), CArchiveException::badIndex);
  });
}

TEST_F(ArchiveDamage, EveryTruncationEndsInEndOfFile) {
  Bytes whole = SampleGraph();
  ASSERT_EQ(LoadFailure(whole, ReadAny), -1);
  for (size_t n = 0; n < whole.size(); n++) {
    Bytes part(whole.begin(), whole.begin() + (ptrdiff_t)n);
    EXPECT_EQ(LoadFailure(part, ReadAny), CArchiveException::endOfFile) << n << " bytes";
  }
}

TEST_F(ArchiveDamage, OversizeCountsAreRefusedBeforeAllocating) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::function<void(CArchive&)> read;
  };
  const Case cases[] = {
      {"object array", {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10, 0x01, 0x00},
       [](CArchive& ar) { CObArray a; a.Serialize(ar); }},
      {"byte array", {0xFE, 0xFF, 1, 2, 3}, [](CArchive& ar) { CByteArray a; a.Serialize(ar); }},
      {"dword array", {0x03, 0x00, 1, 0, 0, 0, 2, 0, 0, 0}, [](CArchive& ar) { CDWordArray a; a.Serialize(ar); }},
      {"string array", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0}, [](CArchive& ar) { CStringArray a; a.Serialize(ar); }},
      {"string", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, [](CArchive& ar) { CString s; ar >> s; }},
      {"object list", {0x10, 0x00, 0x00, 0x00}, [](CArchive& ar) { CObList l; l.Serialize(ar); }},
      {"word list", {0x10, 0x00, 0x00, 0x00}, [](CArchive& ar) { CWordList l; l.Serialize(ar); }},
      {"string map", {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}, [](CArchive& ar) { CMapStringToString m; m.Serialize(ar); }},
      {"object map", {0x02, 0x00, 0x01, 0x00, 0x00, 0x00}, [](CArchive& ar) { CMapWordToOb m; m.Serialize(ar); }},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadFailure(c.bytes, c.read), CArchiveException::endOfFile) << c.what;
}

TEST_F(ArchiveDamage, HalfLoadedCollectionsFreeWhatTheyCreated) {
  Leaf a(1, "a"), b(2, "b");
  CObArray array;
  array.Add(&a);
  array.Add(&b);
  array.Add(&a);
  CMapWordToOb map;
  map[1] = &a;
  map[2] = &b;
  CObList list;
  list.AddTail(&a);
  list.AddTail(&b);
  for (CObject* pCollection : std::initializer_list<CObject*>{&array, &map, &list}) {
    Bytes whole = Stored([&](CArchive& ar) { pCollection->Serialize(ar); });
    whole.pop_back();  // the last object's data ends early
    EXPECT_EQ(LoadFailure(whole,
                          [&](CArchive& ar) {
                            CObject* pBack = pCollection->GetRuntimeClass()->CreateObject();
                            TRY {
                              pBack->Serialize(ar);
                            }
                            CATCH(CArchiveException, e) {
                              // Nothing of the failed load is left for the owner to free.
                              if (pBack->IsKindOf(RUNTIME_CLASS(CObArray))) {
                                EXPECT_EQ(static_cast<CObArray*>(pBack)->GetSize(), 0);
                              }
                              if (pBack->IsKindOf(RUNTIME_CLASS(CObList))) {
                                EXPECT_EQ(static_cast<CObList*>(pBack)->GetCount(), 0);
                              }
                              if (pBack->IsKindOf(RUNTIME_CLASS(CMapWordToOb))) {
                                EXPECT_EQ(static_cast<CMapWordToOb*>(pBack)->GetCount(), 0);
                              }
                              delete pBack;
                              THROW_LAST();
                            }
                            END_CATCH
                            delete pBack;
                          }),
              CArchiveException::endOfFile)
        << pCollection->GetRuntimeClass()->m_lpszClassName;
    EXPECT_EQ(g_nLiveLeaves, 2);
  }
}

// A map that already holds entries and then fails to load more holds exactly what it held before:
// the keys the load added are gone, and the ones it replaced have their old values back.
TEST_F(ArchiveDamage, FailedLoadsLeaveFilledMapsAsTheyWere) {
  Leaf a(1, "a"), b(2, "b"), fresh(3, "fresh");
  struct Case {
    const char* name;
    std::function<void(CArchive&)> write;  // a replaced key, a new key, then the input ends early
    std::function<void(CArchive&)> loadAndCheck;
  };
  const Case cases[] = {
      {"CMapWordToOb",
       [&](CArchive& ar) {
         ar.WriteCount(3);
         ar << (WORD)2 << &a << (WORD)3 << &b << (WORD)4;
       },
       [&](CArchive& ar) {
         CMapWordToOb map;
         map[1] = &a;
         map[2] = &b;
         EXPECT_EQ(CauseOf([&] { map.Serialize(ar); }), CArchiveException::endOfFile);
         CObject* p = NULL;
         EXPECT_EQ(map.GetCount(), 2);
         EXPECT_TRUE(map.Lookup(2, p) && p == &b);
         EXPECT_FALSE(map.Lookup(3, p));
       }},
      {"CMapStringToOb",
       [&](CArchive& ar) {
         ar.WriteCount(3);
         ar << CString("two") << &a << CString("three") << &fresh;
       },
       [&](CArchive& ar) {
         CMapStringToOb map;
         map["one"] = &a;
         map["two"] = &b;
         EXPECT_EQ(CauseOf([&] { map.Serialize(ar); }), CArchiveException::endOfFile);
         CObject* p = NULL;
         EXPECT_EQ(map.GetCount(), 2);
         EXPECT_TRUE(map.Lookup("two", p) && p == &b);
       }},
      {"CMapStringToString",
       [](CArchive& ar) {
         ar.WriteCount(3);
         ar << CString("two") << CString("replaced") << CString("three") << CString("added") << CString("four");
       },
       [](CArchive& ar) {
         CMapStringToString map;
         map["one"] = "1";
         map["two"] = "2";
         EXPECT_EQ(CauseOf([&] { map.Serialize(ar); }), CArchiveException::endOfFile);
         CString value;
         EXPECT_EQ(map.GetCount(), 2);
         EXPECT_TRUE(map.Lookup("two", value) && value == "2");
         EXPECT_FALSE(map.Lookup("three", value));
       }},
      {"CMapWordToWord",
       [](CArchive& ar) {
         ar.WriteCount(4);  // key 2 twice: its first value must not be what comes back
         ar << (WORD)2 << (WORD)20 << (WORD)3 << (WORD)30 << (WORD)2 << (WORD)21 << (BYTE)4;
       },
       [](CArchive& ar) {
         CMapWordToWord map;
         map[1] = 10;
         map[2] = 11;
         EXPECT_EQ(CauseOf([&] { map.Serialize(ar); }), CArchiveException::endOfFile);
         WORD value = 0;
         EXPECT_EQ(map.GetCount(), 2);
         EXPECT_TRUE(map.Lookup(2, value) && value == 11);
         EXPECT_FALSE(map.Lookup(3, value));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded(Stored(c.write), c.loadAndCheck);
    EXPECT_EQ(g_nLiveLeaves, 3) << "the objects the load created are gone";
  }
}

// A collection of collections: the inner ones loaded completely, then the outer one fails; the inner
// ones and what they created are freed with it.
TEST_F(ArchiveDamage, NestedCollectionsFreedWithTheOuterOne) {
  Leaf a(1, "a"), b(2, "b");
  CObArray inner;
  inner.Add(&a);
  inner.Add(&b);
  CObList innerList;
  innerList.AddTail(&b);
  CMapStringToOb innerMap;
  innerMap["a"] = &a;
  CObArray outer;
  outer.Add(&inner);
  outer.Add(&innerList);
  outer.Add(&innerMap);
  outer.Add(&a);
  Bytes whole = Stored([&](CArchive& ar) { outer.Serialize(ar); });
  whole.pop_back();
  EXPECT_EQ(LoadFailure(whole,
                        [](CArchive& ar) {
                          CObArray back;
                          back.Serialize(ar);
                        }),
            CArchiveException::endOfFile);
  EXPECT_EQ(g_nLiveLeaves, 2);
}

TEST_F(ArchiveDamage, DuplicateKeyInObjectMap) {
  Leaf a(1, "a");
  CMapWordToOb map;
  map[7] = &a;
  Bytes b = Stored([&](CArchive& ar) {
    ar.WriteCount(2);
    ar << (WORD)7 << &a;
    ar << (WORD)7 << &a;  // the second is a back-reference: still the same key twice
  });
  Leaf fresh(2, "b");
  Bytes c = Stored([&](CArchive& ar) {
    ar.WriteCount(2);
    ar << (WORD)7 << &a << (WORD)7 << &fresh;
  });
  auto read = [](CArchive& ar) {
    CMapWordToOb m;
    m.Serialize(ar);
    POSITION pos = m.GetStartPosition();
    while (pos != NULL) {
      WORD k;
      CObject* p;
      m.GetNextAssoc(pos, k, p);
      delete p;
    }
  };
  EXPECT_EQ(LoadFailure(b, read), CArchiveException::generic);
  EXPECT_EQ(LoadFailure(c, read), CArchiveException::generic);
}

TEST_F(ArchiveDamage, NestingBeyondTheLimit) {
  auto chain = [](int nDepth) {
    Holder* pTop = new Holder("0");
    Holder* p = pTop;
    for (int i = 1; i < nDepth; i++) {
      Holder* pNext = new Holder("n");
      p->m_children.Add(pNext);
      p = pNext;
    }
    Bytes b = Stored([&](CArchive& ar) { ar << pTop; });
    delete pTop;
    return b;
  };
  EXPECT_EQ(LoadFailure(chain(200), ReadAny), -1);
  EXPECT_EQ(LoadFailure(chain(300), ReadAny), CArchiveException::generic);
}

// Every byte of an archive of leaves, strings and maps changed in turn: loading either succeeds or
// raises an archive exception, and frees everything either way.
TEST_F(ArchiveDamage, ChangedBytesNeverCrashOrLeak) {
  CObArray leaves;
  Leaf a(1, "alpha"), b(-2, "beta");
  leaves.Add(&a);
  leaves.Add(&b);
  leaves.Add(&a);
  leaves.Add(NULL);
  CStringArray strings;
  strings.Add("one");
  strings.Add("two");
  CMapStringToString map;
  map["k"] = "v";
  CDWordArray arcs;
  arcs.Add(1);
  arcs.Add(3);
  Bytes whole = Stored([&](CArchive& ar) {
    leaves.Serialize(ar);
    strings.Serialize(ar);
    map.Serialize(ar);
    arcs.Serialize(ar);
  });
  auto read = [](CArchive& ar) {
    CObArray back;
    TRY {
      back.Serialize(ar);
      CStringArray s;
      s.Serialize(ar);
      CMapStringToString m;
      m.Serialize(ar);
      CDWordArray d;
      d.Serialize(ar);
    }
    CATCH(CException, e) {
      std::set<CObject*> unique(back.GetData(), back.GetData() + back.GetSize());
      for (CObject* p : unique) delete p;
      THROW_LAST();
    }
    END_CATCH
    std::set<CObject*> unique(back.GetData(), back.GetData() + back.GetSize());
    for (CObject* p : unique) delete p;
  };
  for (size_t i = 0; i < whole.size(); i++) {
    for (BYTE x : {0x01, 0x80, 0xFF}) {
      Bytes changed = whole;
      changed[i] ^= x;
      TRY {
        Loaded(changed, read);
      }
      CATCH(CArchiveException, e) {
      }
      AND_CATCH(CMemoryException, e) {
      }
      END_CATCH
    }
  }
}
