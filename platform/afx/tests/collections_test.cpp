// Arrays, lists and maps.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "afx.h"
#include "afxcoll.h"

namespace {
// Exposes the allocation of an array, to see the grow-by rule at work.
class ProbeArray : public CDWordArray {
 public:
  int Allocated() const { return m_nMaxSize; }
};
}  // namespace

TEST(Array, SetSizeGrowsByTheGrowByCount) {
  ProbeArray a;
  // The size stays zero and the second argument sets the growth step, so the first Add reserves a
  // block of 20 instead of a single slot.
  a.SetSize(0, 20);
  a.Add(1);
  EXPECT_EQ(a.Allocated(), 20);
  for (int i = 0; i < 20; i++) a.Add(i);
  EXPECT_EQ(a.GetSize(), 21);
  EXPECT_EQ(a.Allocated(), 40);
  a.SetSize(5);
  EXPECT_EQ(a.GetUpperBound(), 4);
  // Index 7 held 6 before the cut to five elements, so a zero here shows that old values do not
  // come back when the array grows again.
  a.SetSize(8);  // new elements are zero
  EXPECT_EQ(a[7], 0u);
  a.FreeExtra();
  EXPECT_EQ(a.Allocated(), 8);

  ProbeArray d;  // default growth: an eighth of the size, at least 4
  d.Add(1);
  EXPECT_EQ(d.Allocated(), 1);
  // An eighth of one element is 0, which the minimum lifts to 4: 1 + 4 = 5 slots.
  d.Add(2);
  EXPECT_EQ(d.Allocated(), 5);
  d.SetSize(800);
  d.Add(0);
  EXPECT_EQ(d.Allocated(), 900);
}

TEST(Array, InsertRemoveAndCopy) {
  CWordArray a;
  for (WORD w = 0; w < 5; w++) a.Add(w);  // 0 1 2 3 4
  a.InsertAt(2, 9, 2);                    // 0 1 9 9 2 3 4
  a.RemoveAt(0);                          // 1 9 9 2 3 4
  a.RemoveAt(3, 2);                       // 1 9 9 4
  a.InsertAt(6, 7);                       // past the end: 1 9 9 4 0 0 7
  a.SetAtGrow(8, 5);                      // 1 9 9 4 0 0 7 0 5
  const WORD want[] = {1, 9, 9, 4, 0, 0, 7, 0, 5};
  ASSERT_EQ(a.GetSize(), 9);
  for (int i = 0; i < 9; i++) EXPECT_EQ(a[i], want[i]) << i;
  a.ElementAt(0) = 2;
  a[1] = 3;
  EXPECT_EQ(a.GetAt(0), 2);
  EXPECT_EQ(a.GetAt(1), 3);

  CWordArray b;
  b.Copy(a);
  EXPECT_EQ(b.GetSize(), 9);
  // The nine elements of a go in behind b[0]: b[1] is then a[0], which is 2, and the old b[1],
  // which is 3, moves up to 1 + 9 = 10.
  b.InsertAt(1, &a);
  EXPECT_EQ(b.GetSize(), 18);
  EXPECT_EQ(b[1], 2);
  EXPECT_EQ(b[10], 3);
  // Append answers the index of the first element added, here the old size. The source is the
  // array being enlarged, so its length has to be taken before it changes; b[35] is the copy of
  // b[17].
  EXPECT_EQ(b.Append(b), 18);  // appending itself
  EXPECT_EQ(b.GetSize(), 36);
  EXPECT_EQ(b[35], 5);
  b.InsertAt(0, &b);
  EXPECT_EQ(b.GetSize(), 72);
  ASSERT_VALID(&b);
  b.RemoveAll();
  ASSERT_VALID(&b);
  EXPECT_EQ(b.GetSize(), 0);
  EXPECT_EQ(b.GetData(), nullptr);
}

TEST(Array, StringElementsSurviveGrowth) {
  CStringArray a;
  a.SetSize(0, 3);
  for (int i = 0; i < 50; i++) a.Add(CString('a', i + 1));
  a.SetAtGrow(60, "far");
  a.InsertAt(0, "first", 2);
  // After the two inserted strings, index k holds k - 1 letters. Removing 5 to 14 brings the old
  // index 15, with its 14 letters, down to 5.
  a.RemoveAt(5, 10);
  // The argument refers to text stored in the array that is about to grow, so it must stay
  // readable until the new element has its copy.
  a.Add(a[0]);  // an element of the array itself
  EXPECT_STREQ(a[0], "first");
  EXPECT_STREQ(a[2], "a");
  EXPECT_STREQ(a[5], CString('a', 14));
  EXPECT_STREQ(a[a.GetUpperBound() - 1], "far");
  EXPECT_STREQ(a[a.GetUpperBound()], "first");
  CStringArray b;
  b.Copy(a);
  a.RemoveAll();
  EXPECT_STREQ(b[0], "first");
}

TEST(Array, PointerArrays) {
  CObArray obs;
  CPtrArray ptrs;
  CByteArray bytes;
  int x = 0;
  ptrs.Add(&x);
  EXPECT_EQ(ptrs[0], &x);
  // The array keeps bare pointers and does not delete them, which is why it can hold its own
  // address.
  obs.SetAtGrow(3, &obs);
  EXPECT_EQ(obs.GetSize(), 4);
  EXPECT_EQ(obs[0], nullptr);
  EXPECT_EQ(obs[3], &obs);
  bytes.SetSize(3);
  bytes[2] = 0xAB;
  EXPECT_EQ(bytes.GetAt(2), 0xAB);
}

TEST(List, AddRemoveInsertAndFind) {
  CStringList list(2);  // a small block: several blocks in use
  list.AddTail("b");
  list.AddHead("a");
  POSITION posC = list.AddTail("c");
  list.InsertBefore(posC, "b2");
  list.InsertAfter(posC, "d");
  list.InsertBefore(NULL, "head");
  list.InsertAfter(NULL, "tail");
  std::string all;
  // GetNext returns the element at pos and moves pos on, to null after the last one, so the loop
  // needs no step of its own.
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) all += std::string(list.GetNext(pos)) + " ";
  EXPECT_EQ(all, "head a b b2 c d tail ");
  std::string back;
  for (POSITION pos = list.GetTailPosition(); pos != NULL;) back += std::string(list.GetPrev(pos)) + " ";
  EXPECT_EQ(back, "tail d c b2 b a head ");

  EXPECT_EQ(list.GetCount(), 7);
  EXPECT_EQ(list.Find("c"), posC);
  EXPECT_EQ(list.Find("c", posC), nullptr);
  EXPECT_EQ(list.Find("zz"), nullptr);
  EXPECT_STREQ(list.GetAt(list.FindIndex(2)), "b");
  EXPECT_EQ(list.FindIndex(7), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
  list.SetAt(posC, "C");
  EXPECT_STREQ(list.GetAt(posC), "C");
  list.RemoveAt(posC);
  EXPECT_STREQ(list.RemoveHead(), "head");
  EXPECT_STREQ(list.RemoveTail(), "tail");
  EXPECT_STREQ(list.GetHead(), "a");
  EXPECT_STREQ(list.GetTail(), "d");
  EXPECT_EQ(list.GetCount(), 4);
  ASSERT_VALID(&list);
  while (!list.IsEmpty()) list.RemoveHead();
  ASSERT_VALID(&list);
  list.AddTail("again");  // blocks given back at empty are taken anew
  EXPECT_EQ(list.GetCount(), 1);
}

TEST(List, ObjectAndWordLists) {
  CObList a, b;
  CMemFile f1, f2;
  a.AddTail(&f1);
  b.AddTail(&f2);
  b.AddHead(&a);  // prepends a's elements
  b.AddTail(&a);
  EXPECT_EQ(b.GetCount(), 3);
  EXPECT_EQ(b.GetHead(), &f1);
  EXPECT_EQ(b.GetTail(), &f1);
  EXPECT_EQ(b.Find(&f2), b.FindIndex(1));

  CPtrList ptrs;
  ptrs.AddTail(&f1);
  EXPECT_EQ(ptrs.GetHead(), &f1);

  CWordList words(10);
  for (WORD w = 0; w < 100; w++) words.AddTail(w);
  EXPECT_EQ(words.Find(42), words.FindIndex(42));
  words.RemoveAll();
  EXPECT_TRUE(words.IsEmpty());
}

namespace {
// Copies a map into a std::map, whose sorted order makes two maps comparable whatever order the
// hash table yields. A key met twice would merge unnoticed here, which is why a caller has to
// check GetCount as well.
template <class MAP, class KEY, class VALUE>
std::map<KEY, VALUE> Contents(const MAP& map) {
  std::map<KEY, VALUE> out;
  for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
    // GetNextAssoc fills library types, so a std::string parameter is swapped for CString and
    // converted when stored.
    typename std::conditional<std::is_same_v<KEY, std::string>, CString, KEY>::type key;
    typename std::conditional<std::is_same_v<VALUE, std::string>, CString, VALUE>::type value;
    map.GetNextAssoc(pos, key, value);
    out[KEY(key)] = VALUE(value);
  }
  return out;
}
}  // namespace

TEST(Map, WordKeysAcrossRehashAndRemoval) {
  CMapWordToWord map(10);
  EXPECT_EQ(map.GetStartPosition(), nullptr);
  std::map<WORD, WORD> want;
  for (int i = 0; i < 500; i++) {
    // The largest product is 499 * 131 = 65369, which still fits a WORD, so the 500 keys are
    // distinct.
    WORD k = (WORD)(i * 131);
    map[k] = (WORD)i;
    want[k] = (WORD)i;
  }
  EXPECT_EQ(map.GetCount(), 500);
  EXPECT_EQ((Contents<CMapWordToWord, WORD, WORD>(map)), want);
  map.InitHashTable(251);
  EXPECT_EQ(map.GetHashTableSize(), 251u);
  EXPECT_EQ((Contents<CMapWordToWord, WORD, WORD>(map)), want);
  // The even steps go, leaving 250 keys: 131 belongs to step 1 and stays, 0 belongs to step 0 and
  // is gone.
  for (int i = 0; i < 500; i += 2) {
    EXPECT_TRUE(map.RemoveKey((WORD)(i * 131)));
    want.erase((WORD)(i * 131));
  }
  EXPECT_FALSE(map.RemoveKey(1));
  EXPECT_EQ((Contents<CMapWordToWord, WORD, WORD>(map)), want);
  WORD v = 0;
  EXPECT_TRUE(map.Lookup(131, v));
  EXPECT_EQ(v, 1);
  EXPECT_FALSE(map.Lookup(0, v));
  map.SetAt(131, 7);
  EXPECT_EQ(map[131], 7);
  ASSERT_VALID(&map);
  map.RemoveAll();
  ASSERT_VALID(&map);
  EXPECT_TRUE(map.IsEmpty());
  map[5] = 6;
  EXPECT_EQ(map.GetCount(), 1);
}

TEST(Map, EveryKeyKind) {
  int a = 0, b = 0;
  CMapWordToPtr wordToPtr;
  wordToPtr[1] = &a;
  CMapWordToOb wordToOb;
  CMemFile file;
  wordToOb.SetAt(2, &file);
  CMapStringToPtr stringToPtr;
  stringToPtr["x"] = &b;
  CMapStringToOb stringToOb;
  stringToOb["file"] = &file;
  CMapStringToString stringToString;
  stringToString["k"] = "v";
  stringToString["k"] += "w";
  CMapPtrToPtr ptrToPtr;
  ptrToPtr[&a] = &b;
  CMapPtrToWord ptrToWord;
  ptrToWord[&b] = 0xBEEF;
  CMapDWordToPtr dwordToPtr(10);
  // The largest key and, below, zero are ordinary keys; neither may serve as a mark for an empty
  // slot.
  dwordToPtr[0xFFFFFFFFu] = &a;
  dwordToPtr[0] = &b;

  void* p = NULL;
  CObject* pOb = NULL;
  CString s;
  WORD w = 0;
  EXPECT_TRUE(wordToPtr.Lookup(1, p));
  EXPECT_EQ(p, &a);
  EXPECT_TRUE(wordToOb.Lookup(2, pOb));
  EXPECT_EQ(pOb, &file);
  EXPECT_TRUE(stringToPtr.Lookup("x", p));
  EXPECT_EQ(p, &b);
  EXPECT_FALSE(stringToPtr.Lookup("X", p));
  EXPECT_TRUE(stringToOb.Lookup(CString("file"), pOb));
  EXPECT_TRUE(stringToString.Lookup("k", s));
  EXPECT_STREQ(s, "vw");
  EXPECT_TRUE(ptrToPtr.Lookup(&a, p));
  EXPECT_EQ(p, &b);
  EXPECT_TRUE(ptrToWord.Lookup(&b, w));
  EXPECT_EQ(w, 0xBEEF);
  EXPECT_TRUE(dwordToPtr.Lookup(0xFFFFFFFFu, p));
  EXPECT_EQ(p, &a);
  EXPECT_TRUE(dwordToPtr.RemoveKey(0));
  EXPECT_EQ(dwordToPtr.GetCount(), 1);

  std::map<std::string, std::string> want = {{"k", "vw"}};
  EXPECT_EQ((Contents<CMapStringToString, std::string, std::string>(stringToString)), want);
}

// Indexes and positions outside a collection stop the program in every build rather than touch
// memory that is not the collection's.
TEST(CollectionsDeathTest, OutOfRangeAccessStops) {
  // With this style the child process starts the test program afresh instead of going on from a
  // bare fork, which matters once threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CWordArray a;
  a.SetSize(3);
  EXPECT_DEATH(a.GetAt(3), "assertion failed");
  // The start is in range but 2 + 2 = 4 runs past the three elements, so the end is checked too.
  EXPECT_DEATH(a.RemoveAt(2, 2), "assertion failed");
  CObList list;
  EXPECT_DEATH(list.RemoveHead(), "assertion failed");
  CString s("ab");
  EXPECT_DEATH(s.SetAt(2, 'x'), "assertion failed");
}
