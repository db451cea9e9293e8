// Round trips through CArchive and a CMemFile, and the byte format they produce.
#include <gtest/gtest.h>

#include <cstring>

#include "afx.h"
#include "afxcoll.h"
#include "archive_helpers.h"
#include "test_classes.h"

// Stores values, strings, object graphs and collections into memory through a CArchive, then loads
// the bytes back and compares the results, in places also checking the exact bytes against
// hand-written ones. Stored and Loaded wrap the archive and its CMemFile; tests of buffers,
// flushing and direction build their own. Loads must read in the order of the stores, since plain
// values carry no type. Objects created by a load belong to the test, which deletes each one once
// however many pointers lead to it.
TEST(Archive, ValuesAreLittleEndianAndComeBack) {
  Bytes b = Stored([](CArchive& ar) {
    ar << (BYTE)0x01 << (WORD)0x0203 << (DWORD)0x04050607 << (LONG)-2 << (int16_t)-3 << (int8_t)-4
       << (uint64_t)0x08090A0B0C0D0E0FULL << (int64_t)-5 << 1.5f << 2.25;
  });
  // Each value takes just its own width, without padding: 42 bytes in all. The LONG -2 gives FE FF
  // FF FF, 1.5f is 0x3FC00000 and so ends in C0 3F, and 2.25 is 0x4002000000000000 and ends in 02
  // 40.
  Bytes expected = {0x01, 0x03, 0x02, 0x07, 0x06, 0x05, 0x04, 0xFE, 0xFF, 0xFF, 0xFF, 0xFD, 0xFF, 0xFC,
                    0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A, 0x09, 0x08, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                    0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x40};
  EXPECT_EQ(b, expected);

  Loaded(b, [](CArchive& ar) {
    BYTE by;
    WORD w;
    DWORD dw;
    LONG l;
    int16_t s;
    int8_t c;
    uint64_t q;
    int64_t n;
    float f;
    double d;
    ar >> by >> w >> dw >> l >> s >> c >> q >> n >> f >> d;
    EXPECT_EQ(by, 0x01);
    EXPECT_EQ(w, 0x0203);
    EXPECT_EQ(dw, 0x04050607u);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(s, -3);
    EXPECT_EQ(c, -4);
    EXPECT_EQ(q, 0x08090A0B0C0D0E0FULL);
    EXPECT_EQ(n, -5);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 2.25);
    EXPECT_TRUE(ar.IsLoading());
    EXPECT_FALSE(ar.IsStoring());
  });
}

TEST(Archive, StringLengthPrefixes) {
  struct Case {
    int length;
    Bytes prefix;
  };
  // The lengths sit on both sides of each change of prefix. Up to 254 one byte is enough; from 255
  // an FF is followed by a 16-bit length; from 0xFFFF that word is itself FFFF and a 32-bit length
  // follows. 70000 is 0x11170, hence 70 11 01 00.
  const Case cases[] = {
      {0, {0x00}},
      {1, {0x01}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {0xFFFE, {0xFF, 0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    CString s;
    char* p = s.GetBufferSetLength(c.length);
    for (int i = 0; i < c.length; i++) p[i] = (char)('a' + i % 26);
    // A 64-byte buffer makes the long strings pass through the archive in many pieces, both here
    // and in the load below.
    Bytes b = Stored([&](CArchive& ar) { ar << s; }, 64);
    ASSERT_EQ(b.size(), c.prefix.size() + (size_t)c.length) << c.length;
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), b.begin())) << c.length;
    // Starts non-empty so that the case of length 0 proves that loading replaces the old text.
    CString back("old contents");
    Loaded(b, [&](CArchive& ar) { ar >> back; }, 64);
    EXPECT_TRUE(back == s) << c.length;
  }
}

TEST(Archive, ObjectRecordsClassOnceThenBackReferences) {
  Leaf a(7, "ab"), b(8, "");
  Bytes bytes = Stored([&](CArchive& ar) { ar << &a << &b << &a << (CObject*)NULL; });
  // Classes and objects share one numbering from 1: the Leaf class is 1, a is 2 and b is 3. A tag
  // with the top bit set names a class, so b opens with 0x8001, stored as 01 80, while the plain
  // tag 2 refers back to a.
  Bytes expected = ClassRecord(1, "Leaf");
  Bytes rest = {0x07, 0x00, 0x00, 0x00, 0x02, 'a', 'b',  // a
                0x01, 0x80, 0x08, 0x00, 0x00, 0x00, 0x00,  // b: class index 1
                0x02, 0x00,                                // a again: object index 2
                0x00, 0x00};                               // NULL
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(bytes, expected);

  Loaded(bytes, [](CArchive& ar) {
    Leaf *pA, *pB, *pA2;
    Leaf sentinel;
    // Points at a real object first, so the final check passes only if loading the NULL tag
    // overwrites the pointer.
    CObject* pNull = &sentinel;
    ar >> pA >> pB >> pA2 >> pNull;
    EXPECT_EQ(pA->m_value, 7);
    EXPECT_STREQ(pA->m_text, "ab");
    EXPECT_EQ(pB->m_value, 8);
    EXPECT_EQ(pA, pA2);
    EXPECT_EQ(pNull, nullptr);
    // pA2 is the same object as pA, so only two deletes are due.
    delete pA;
    delete pB;
  });
}

TEST(Archive, GraphWithSharedObjectsAndCyclesComesBackShaped) {
  {
    Holder root("root");
    root.m_pOwned = new Leaf(1, "root leaf");
    Holder* pFirst = new Holder("first");
    pFirst->m_pOwned = new Leaf(2, "shared");
    // The peer points at an object whose own storing is still under way, so root must have its
    // index before its contents are written, or the cycle would never end.
    pFirst->m_pPeer = &root;  // cycle back to the root
    Holder* pSecond = new Holder("second");
    pSecond->m_pPeer = pFirst->m_pOwned;  // shared with the first child
    pSecond->m_words.Add(0x1234);
    pSecond->m_words.Add(0xFFFF);
    root.m_children.Add(pFirst);
    root.m_children.Add(pSecond);
    root.m_children.Add(NULL);
    root.m_pPeer = pSecond;

    Bytes b = Stored([&](CArchive& ar) { ar << &root; });
    Loaded(b, [](CArchive& ar) {
      Holder* p;
      ar >> p;
      ASSERT_NE(p, nullptr);
      EXPECT_STREQ(p->m_name, "root");
      EXPECT_STREQ(p->m_pOwned->m_text, "root leaf");
      ASSERT_EQ(p->m_children.GetSize(), 3);
      Holder* q1 = static_cast<Holder*>(p->m_children[0]);
      Holder* q2 = static_cast<Holder*>(p->m_children[1]);
      EXPECT_EQ(p->m_children[2], nullptr);
      // Pointers are compared, not contents: a load that made a second copy of a shared object
      // would pass a check of its text but fail here.
      EXPECT_EQ(q1->m_pPeer, p);
      EXPECT_EQ(q2->m_pPeer, q1->m_pOwned);
      EXPECT_EQ(p->m_pPeer, q2);
      EXPECT_EQ(q2->m_words.GetSize(), 2);
      EXPECT_EQ(q2->m_words[1], 0xFFFF);
      p->m_children.SetAt(2, NULL);
      delete p;
    });
  }
  // Read after the block, when the stack root has been destroyed too, so the counts cover both the
  // stored graph and the loaded one.
  EXPECT_EQ(g_nLiveHolders, 0);
  EXPECT_EQ(g_nLiveLeaves, 0);
}

TEST(Archive, CollectionsRoundTrip) {
  CByteArray bytes;
  CWordArray words;
  CDWordArray dwords;
  CStringArray strings;
  CObArray obs;
  CObList obList;
  CStringList stringList;
  CWordList wordList;
  CMapWordToOb wordToOb;
  CMapStringToOb stringToOb;
  CMapStringToString stringToString;
  CMapWordToWord wordToWord;

  // 300 elements exceed what one byte can count, and the values wrap: element 299 holds 43.
  for (int i = 0; i < 300; i++) bytes.Add((BYTE)i);
  words.Add(1);
  words.Add(0xFFFF);
  dwords.Add(0x80000000u);
  dwords.Add(7);
  strings.Add("one");
  strings.Add("");
  strings.Add("three");
  Leaf shared(5, "shared");
  Leaf other(6, "other");
  obs.Add(&shared);
  obs.Add(NULL);
  obs.Add(&shared);
  obList.AddTail(&other);
  obList.AddTail(&shared);
  stringList.AddTail("x");
  stringList.AddTail("yy");
  wordList.AddTail(3);
  wordList.AddTail(2);
  wordToOb[10] = &other;
  wordToOb[20] = &shared;
  stringToOb["a"] = &shared;
  stringToString["key"] = "value";
  stringToString["empty"] = "";
  wordToWord[1] = 100;
  wordToWord[65535] = 0;

  Bytes b = Stored([&](CArchive& ar) {
    // One archive takes all the collections, so its numbering spans them: shared is written in
    // full inside obs, and obList, wordToOb and stringToOb only refer back to it. The pointer
    // checks below rely on this.
    CObject* all[] = {&bytes, &words, &dwords, &strings, &obs, &obList, &stringList, &wordList,
                      &wordToOb, &stringToOb, &stringToString, &wordToWord};
    for (CObject* p : all) ar << p;
  });

  Loaded(b, [&](CArchive& ar) {
    CByteArray* pBytes;
    CWordArray* pWords;
    CDWordArray* pDwords;
    CStringArray* pStrings;
    CObArray* pObs;
    CObList* pObList;
    CStringList* pStringList;
    CWordList* pWordList;
    CMapWordToOb* pWordToOb;
    CMapStringToOb* pStringToOb;
    CMapStringToString* pStringToString;
    CMapWordToWord* pWordToWord;
    ar >> pBytes >> pWords >> pDwords >> pStrings >> pObs >> pObList >> pStringList >> pWordList >>
        pWordToOb >> pStringToOb >> pStringToString >> pWordToWord;

    ASSERT_EQ(pBytes->GetSize(), 300);
    EXPECT_EQ(0, std::memcmp(pBytes->GetData(), bytes.GetData(), 300));
    EXPECT_EQ(pWords->GetAt(1), 0xFFFF);
    EXPECT_EQ(pDwords->GetAt(0), 0x80000000u);
    ASSERT_EQ(pStrings->GetSize(), 3);
    EXPECT_STREQ(pStrings->GetAt(2), "three");
    EXPECT_TRUE(pStrings->GetAt(1).IsEmpty());

    ASSERT_EQ(pObs->GetSize(), 3);
    Leaf* pShared = static_cast<Leaf*>(pObs->GetAt(0));
    EXPECT_EQ(pShared->m_value, 5);
    EXPECT_EQ(pObs->GetAt(1), nullptr);
    EXPECT_EQ(pObs->GetAt(2), pShared);

    ASSERT_EQ(pObList->GetCount(), 2);
    Leaf* pOther = static_cast<Leaf*>(pObList->GetHead());
    EXPECT_STREQ(pOther->m_text, "other");
    EXPECT_EQ(pObList->GetTail(), pShared);
    EXPECT_STREQ(pStringList->GetTail(), "yy");
    EXPECT_EQ(pWordList->GetHead(), 3);

    CObject* pOb = NULL;
    EXPECT_TRUE(pWordToOb->Lookup(10, pOb));
    EXPECT_EQ(pOb, pOther);
    EXPECT_TRUE(pWordToOb->Lookup(20, pOb));
    EXPECT_EQ(pOb, pShared);
    EXPECT_TRUE(pStringToOb->Lookup("a", pOb));
    EXPECT_EQ(pOb, pShared);
    CString value;
    EXPECT_TRUE(pStringToString->Lookup("key", value));
    EXPECT_STREQ(value, "value");
    EXPECT_TRUE(pStringToString->Lookup("empty", value));
    EXPECT_TRUE(value.IsEmpty());
    // Starts at 1 so that the 0 expected below can only have come from the map.
    WORD w = 1;
    EXPECT_TRUE(pWordToWord->Lookup(65535, w));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(pWordToWord->GetCount(), 2);

    // The collections do not delete their elements, so the two leaves are listed on their own,
    // once each, although several collections point to them.
    CObject* all[] = {pBytes, pWords, pDwords, pStrings, pObs, pObList, pStringList, pWordList,
                      pWordToOb, pStringToOb, pStringToString, pWordToWord, pShared, pOther};
    for (CObject* p : all) delete p;
  });
}

TEST(Archive, ManyObjectsUseWideTags) {
  const int kCount = 40000;
  CObArray obs;
  for (int i = 0; i < kCount; i++) obs.Add(new Leaf(i, ""));
  // The class has index 1 and the leaves 2 to 40001, so this reference needs 40001, or 0x9C41. As
  // a 16-bit tag its top bit would mark it as a class, which is why a wider form is needed above
  // 0x7FFF.
  obs.Add(obs[kCount - 1]);  // a back-reference past the 16-bit tags
  Bytes b = Stored([&](CArchive& ar) { obs.Serialize(ar); });
  Loaded(b, [&](CArchive& ar) {
    CObArray back;
    back.Serialize(ar);
    ASSERT_EQ(back.GetSize(), kCount + 1);
    EXPECT_EQ(static_cast<Leaf*>(back[kCount - 1])->m_value, kCount - 1);
    EXPECT_EQ(back[kCount], back[kCount - 1]);
    // Stops before element kCount, which repeats the last leaf and would be deleted twice.
    for (int i = 0; i < kCount; i++) delete back[i];
  });
  for (int i = 0; i < kCount; i++) delete obs[i];
}

TEST(Archive, SmallBuffersCrossEveryBoundary) {
  Holder h("a name longer than the buffer of the archive");
  // The products pass 16 bits from i = 68 on; the last, 96723, is stored as 31187.
  for (int i = 0; i < 100; i++) h.m_words.Add((WORD)(i * 977));
  // The first three sizes are shorter than the name, and the odd ones let two-byte values straddle
  // the end of the buffer. 512 is the ordinary size for comparison.
  for (int nBuf : {16, 17, 33, 512}) {
    Bytes b = Stored([&](CArchive& ar) { ar << &h; }, nBuf);
    Loaded(b, [&](CArchive& ar) {
      Holder* p;
      ar >> p;
      EXPECT_STREQ(p->m_name, h.m_name);
      ASSERT_EQ(p->m_words.GetSize(), 100);
      EXPECT_EQ(p->m_words[99], (WORD)(99 * 977));
      delete p;
    }, nBuf);
  }
}

TEST(Archive, UserBufferAndReadWrite) {
  BYTE buf[32];
  CMemFile file;
  {
    // The caller's 32 bytes serve as the buffer, first for storing and then for loading. The inner
    // block ends the first archive before the second takes them over.
    CArchive ar(&file, CArchive::store, sizeof buf, buf);
    BYTE data[100];
    for (int i = 0; i < 100; i++) data[i] = (BYTE)i;
    ar.Write(data, 10);
    // Larger than the whole buffer, unlike the 10 bytes before it, so both sizes of write are
    // covered.
    ar.Write(data, 100);
    ar.Close();
  }
  EXPECT_EQ(file.GetLength(), 110u);
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load, sizeof buf, buf);
  BYTE back[200];
  EXPECT_EQ(ar.Read(back, 10), 10u);
  EXPECT_EQ(ar.Read(back, 200), 100u);  // short only at the end of the input
  // The first read used up the 10-byte block, so back[99] is the last byte of the 100-byte one.
  EXPECT_EQ(back[99], 99);
}

TEST(Archive, FlushWhileLoadingGivesBackReadAhead) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << (WORD)1 << (DWORD)2 << (DWORD)3;
  }  // the destructor closes, flushing
  EXPECT_EQ(file.GetLength(), 10u);
  file.SeekToBegin();
  {
    CArchive ar(&file, CArchive::load);
    WORD w;
    ar >> w;
    // The archive has read past the word into its buffer; closing must move the file back to the
    // first unused byte, offset 2 of 10, so that another reader can go on from there.
    ar.Close();
  }
  EXPECT_EQ(file.GetPosition(), 2u);
}

TEST(Archive, WrongDirectionAndUnarchivableObjects) {
  CMemFile file;
  CArchive storing(&file, CArchive::store);
  Plain plain;
  // Stays -1 if nothing is thrown. The second check reuses it while it still holds badClass, so it
  // too passes only if its own exception arrives.
  int cause = -1;
  TRY {
    storing << &plain;
  }
  CATCH(CArchiveException, e) {
    cause = e->m_cause;
  }
  END_CATCH
  EXPECT_EQ(cause, CArchiveException::badClass);

  TRY {
    WORD w;
    storing >> w;
  }
  CATCH(CArchiveException, e) {
    cause = e->m_cause;
  }
  END_CATCH
  EXPECT_EQ(cause, CArchiveException::writeOnly);

  // The opposite mistake: storing into an archive opened for loading reports readOnly, as loading
  // from a storing one reports writeOnly.
  EXPECT_EQ(LoadFailure({0, 0}, [](CArchive& ar) { ar << (WORD)1; }), CArchiveException::readOnly);
}
