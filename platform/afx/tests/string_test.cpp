// CString.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "afx.h"

TEST(String, Construction) {
  EXPECT_STREQ(CString(), "");
  EXPECT_TRUE(CString().IsEmpty());
  EXPECT_STREQ(CString("abc"), "abc");
  // The cast selects the pointer constructor, and a null pointer gives the empty string.
  EXPECT_STREQ(CString((const char*)NULL), "");
  EXPECT_STREQ(CString('x'), "x");
  EXPECT_STREQ(CString('-', 3), "---");
  EXPECT_STREQ(CString('-', 0), "");
  EXPECT_STREQ(CString("abcdef", 3), "abc");
  CString a("copy");
  CString b(a);
  // The source is not looked at after the move; only the new string is checked.
  CString c(std::move(a));
  EXPECT_STREQ(b, "copy");
  EXPECT_STREQ(c, "copy");
  EXPECT_EQ(c.GetLength(), 4);
}

TEST(String, AssignAppendConcatenate) {
  CString s;
  s = "abc";
  s += 'd';
  s += "ef";
  s += CString("gh");
  EXPECT_STREQ(s, "abcdefgh");
  CString& same = s;
  s = same;  // self-assignment keeps the text
  EXPECT_STREQ(s, "abcdefgh");
  // The source lies inside the string's own buffer, so the old text must not be released or
  // overwritten before it has been copied.
  s = (const char*)s + 2;  // from its own tail
  EXPECT_STREQ(s, "cdefgh");
  // Growing from 6 to 12 characters may move the buffer that the argument points into. The text
  // must still be read correctly and copied only once.
  s += (const char*)s;  // appending itself
  EXPECT_STREQ(s, "cdefghcdefgh");
  s = 'z';
  EXPECT_STREQ(s, "z");
  EXPECT_STREQ(CString("a") + CString("b"), "ab");
  EXPECT_STREQ(CString("a") + 'b', "ab");
  EXPECT_STREQ('a' + CString("b"), "ab");
  EXPECT_STREQ(CString("a") + "b", "ab");
  EXPECT_STREQ("a" + CString("b"), "ab");
  CString big;
  // Many single appends force repeated growth. The last index gives 9999 % 26 = 15, which is the
  // letter 'p'.
  for (int i = 0; i < 10000; i++) big += (char)('a' + i % 26);
  EXPECT_EQ(big.GetLength(), 10000);
  EXPECT_EQ(big[9999], (char)('a' + 9999 % 26));
  big.Empty();
  EXPECT_TRUE(big.IsEmpty());
  EXPECT_STREQ(big, "");
}

TEST(String, ElementsAndComparisons) {
  CString s("Hello");
  EXPECT_EQ(s.GetAt(1), 'e');
  EXPECT_EQ(s[4], 'o');
  s.SetAt(0, 'J');
  EXPECT_STREQ(s, "Jello");
  EXPECT_TRUE(s == "Jello");
  EXPECT_TRUE("Jello" == s);
  EXPECT_TRUE(s == CString("Jello"));
  EXPECT_TRUE(s != "Hello");
  EXPECT_TRUE(s < "Jellz");
  EXPECT_TRUE("Jelly" > s);
  EXPECT_TRUE(s <= CString("Jello"));
  EXPECT_TRUE(s >= "Jell");
  EXPECT_LT(CString("a").Compare("b"), 0);
  EXPECT_EQ(CString("abc").Compare("abc"), 0);
  // The byte 0xE9 is 233 unsigned but -23 as a signed char, so a signed comparison would put it
  // before 'e' (101).
  EXPECT_GT(CString("\xE9").Compare("e"), 0);  // bytes compare unsigned
  EXPECT_EQ(CString("HeLLo").CompareNoCase("hello"), 0);
  // The third letter decides here. In the next check all three letters match, and the longer
  // string is the greater one.
  EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
  EXPECT_GT(CString("abcd").CompareNoCase("ABC"), 0);
}

TEST(String, Extraction) {
  struct Case {
    CString got;
    const char* want;
  };
  CString s("abcdef");
  // Out-of-range arguments are clipped. Mid(5, 10) has one character left to give and Mid(10)
  // none. Mid(-3, 2) starts at 0 and still takes two characters, and Left(-1) is empty.
  const Case cases[] = {
      {s.Mid(2), "cdef"},       {s.Mid(2, 2), "cd"},      {s.Mid(5, 10), "f"},     {s.Mid(10), ""},
      {s.Mid(-3, 2), "ab"},     {s.Left(2), "ab"},        {s.Left(99), "abcdef"},  {s.Left(-1), ""},
      {s.Right(2), "ef"},       {s.Right(99), "abcdef"},  {s.Right(0), ""},
      {CString("123abc").SpanIncluding("0123456789"), "123"},
      {CString("abc").SpanIncluding("xyz"), ""},
      {CString("key=value").SpanExcluding("="), "key"},
      {CString("novalue").SpanExcluding("="), "novalue"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.got, c.want);
}

TEST(String, CaseReverseAndSearch) {
  CString s("Mixed Case \xC9t\xE9");
  s.MakeUpper();
  EXPECT_STREQ(s, "MIXED CASE \xC9T\xE9");  // ASCII letters only
  s.MakeLower();
  EXPECT_STREQ(s, "mixed case \xC9t\xE9");
  CString r("abc");
  r.MakeReverse();
  EXPECT_STREQ(r, "cba");
  CString e;
  e.MakeReverse();
  EXPECT_STREQ(e, "");

  CString t("a.b.c");
  EXPECT_EQ(t.Find('.'), 1);
  EXPECT_EQ(t.Find('x'), -1);
  // The string is indexed as a = 0, b = 2 and c = 4, with dots at 1 and 3.
  EXPECT_EQ(t.Find("b.c"), 2);
  // The 'b' matches but the 'x' does not, and a partial match does not count.
  EXPECT_EQ(t.Find("bx"), -1);
  EXPECT_EQ(t.Find(""), 0);
  EXPECT_EQ(t.ReverseFind('.'), 3);
  EXPECT_EQ(t.ReverseFind('z'), -1);
  // The answer is the earliest position in the string and does not depend on the order of the set:
  // 'b' at 2 comes before 'c' at 4.
  EXPECT_EQ(t.FindOneOf("cb"), 2);
  EXPECT_EQ(t.FindOneOf("xyz"), -1);
}

TEST(String, Buffers) {
  CString s("keep");
  // Asks for room for at least 100 characters and keeps the present text. After writing through
  // the pointer, ReleaseBuffer must run before the length is used.
  char* p = s.GetBuffer(100);
  EXPECT_STREQ(p, "keep");
  std::strcpy(p, "written through the buffer");
  // Without an argument the length is taken from the terminator that strcpy wrote.
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "written through the buffer");
  EXPECT_EQ(s.GetLength(), 26);
  p = s.GetBuffer(0);
  // An explicit length cuts the text there, after the first word of 7 characters.
  s.ReleaseBuffer(7);
  EXPECT_STREQ(s, "written");

  CString t;
  // The length is 3 at once, so writing the characters is enough and no ReleaseBuffer follows.
  p = t.GetBufferSetLength(3);
  p[0] = 'x';
  p[1] = 'y';
  p[2] = 'z';
  EXPECT_EQ(t.GetLength(), 3);
  EXPECT_STREQ(t, "xyz");
  // A buffer left without a terminator: the length stops at the buffer's end.
  CString u;
  p = u.GetBuffer(4);
  std::memset(p, 'q', 4);
  u.ReleaseBuffer(4);
  EXPECT_STREQ(u, "qqqq");
}
