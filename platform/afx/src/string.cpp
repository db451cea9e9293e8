// CString storage and operations.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "afx.h"

namespace {
// Keeps text in a heap buffer with a counted length and a closing '\0', and builds copying,
// joining, comparing, slicing and searching on it. m_nAllocLength is the room without the
// terminator; 0 means nothing is owned and m_pchData points at this shared byte, which must be
// neither written nor freed. Reserve supplies room, and SetLength stores the length and terminator
// once the text is in place. After writing through GetBuffer, call ReleaseBuffer before using the
// string again. Methods built on C string functions stop at an embedded '\0'; the counted ones go
// past it.
char afxEmptyString[1] = "";

// NULL counts as empty text, so callers can pass their pointer straight in. The range test is made
// on the size_t, before a huge length could turn negative in the cast.
int SafeStrlen(const char* psz) {
  if (psz == NULL) return 0;
  size_t n = std::strlen(psz);
  if (n >= (size_t)INT_MAX) AfxThrowMemoryException();
  return (int)n;
}

// Only the ASCII letters change, whatever the locale; bytes of 128 and above pass through, so
// accented letters keep their case.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }

int Clip(int n, int nMax) { return n < 0 ? 0 : (n > nMax ? nMax : n); }
}  // namespace

CString::CString() noexcept : m_pchData(afxEmptyString), m_nDataLength(0), m_nAllocLength(0) {}

// Delegating to the default constructor gives Assign a valid empty string to work on. If Assign
// throws, the destructor still runs, because the object already counts as constructed.
CString::CString(const CString& stringSrc) : CString() { Assign(stringSrc.m_pchData, stringSrc.m_nDataLength); }

CString::CString(CString&& stringSrc) noexcept
    : m_pchData(stringSrc.m_pchData), m_nDataLength(stringSrc.m_nDataLength), m_nAllocLength(stringSrc.m_nAllocLength) {
  // The source must let go of the buffer, or both destructors would free it.
  stringSrc.m_pchData = afxEmptyString;
  stringSrc.m_nDataLength = stringSrc.m_nAllocLength = 0;
}

CString::CString(char ch, int nRepeat) : CString() {
  if (nRepeat <= 0) return;
  Reserve(nRepeat, FALSE);
  std::memset(m_pchData, ch, (size_t)nRepeat);
  SetLength(nRepeat);
}

CString::CString(const char* psz) : CString() { Assign(psz, SafeStrlen(psz)); }

CString::CString(const char* pch, int nLength) : CString() {
  if (pch == NULL || nLength <= 0) return;
  Assign(pch, nLength);
}

CString::~CString() {
  if (m_nAllocLength != 0) std::free(m_pchData);
}

// Makes room for nLength characters and the terminator; grows geometrically so that repeated appends
// stay linear. bKeep preserves the current text.
void CString::Reserve(int nLength, BOOL bKeep) {
  // A string that owns nothing goes on even for length 0, so that after Reserve the buffer is
  // private and writable.
  if (nLength <= m_nAllocLength && m_nAllocLength != 0) return;
  if (nLength >= INT_MAX - 1) AfxThrowMemoryException();
  int nAlloc = nLength;
  if (bKeep && m_nAllocLength != 0) {
    // The cap keeps the doubling within an int. Growing a kept text from room 31 to 40 allocates
    // 62; growing it from 31 to 100 allocates 100.
    int nDouble = m_nAllocLength > INT_MAX / 2 - 1 ? INT_MAX - 2 : m_nAllocLength * 2;
    if (nAlloc < nDouble) nAlloc = nDouble;
  }
  if (nAlloc < 31) nAlloc = 31;  // one allocation for most short texts
  char* pNew;
  if (m_nAllocLength != 0 && bKeep) {
    pNew = static_cast<char*>(std::realloc(m_pchData, (size_t)nAlloc + 1));
  } else {
    pNew = static_cast<char*>(std::malloc((size_t)nAlloc + 1));
    if (pNew != NULL) {
      // With bKeep set, this branch runs only when nothing was owned, so it copies just the '\0'
      // of the empty string.
      if (bKeep) std::memcpy(pNew, m_pchData, (size_t)m_nDataLength + 1);
      if (m_nAllocLength != 0) std::free(m_pchData);
    }
  }
  // On failure the members still describe the old buffer: realloc leaves it in place, and a NULL
  // from malloc skips the free.
  if (pNew == NULL) AfxThrowMemoryException();
  m_pchData = pNew;
  m_nAllocLength = nAlloc;
  if (!bKeep) SetLength(0);
}

void CString::SetLength(int nLength) {
  m_nDataLength = nLength;
  // Without an owned buffer the shared byte is left alone; it already is the terminator.
  if (m_nAllocLength != 0) m_pchData[nLength] = '\0';
}

void CString::Assign(const char* pch, int nLength) {
  if (nLength == 0) {
    Empty();
    return;
  }
  // Tested before the free below, which would take a source inside the buffer with it. Assigning
  // offset 2 of "hello" with length 3 moves "llo" to the front and ends it at index 3.
  if (pch >= m_pchData && pch <= m_pchData + m_nDataLength) {
    // A part of this string: move it down in place.
    std::memmove(m_pchData, pch, (size_t)nLength);
    SetLength(nLength);
    return;
  }
  if (nLength > m_nAllocLength) {
    if (m_nAllocLength != 0) std::free(m_pchData);
    // Back to the empty state before Reserve, which may throw; otherwise the destructor would free
    // the old buffer a second time.
    m_pchData = afxEmptyString;
    m_nDataLength = m_nAllocLength = 0;
    Reserve(nLength, FALSE);
  }
  std::memcpy(m_pchData, pch, (size_t)nLength);
  SetLength(nLength);
}

void CString::Append(const char* pch, int nLength) {
  if (nLength == 0) return;
  // Subtracting on the right keeps the test itself from overflowing and holds the sum to INT_MAX -
  // 2, the longest length Reserve accepts.
  if (nLength > INT_MAX - 2 - m_nDataLength) AfxThrowMemoryException();
  int nNew = m_nDataLength + nLength;
  if (nNew > m_nAllocLength) {
    if (pch >= m_pchData && pch <= m_pchData + m_nDataLength) {
      CString copy(pch, nLength);  // the text moves when the buffer grows
      Reserve(nNew, TRUE);
      std::memcpy(m_pchData + m_nDataLength, copy.m_pchData, (size_t)nLength);
      SetLength(nNew);
      return;
    }
    Reserve(nNew, TRUE);
  }
  // A source inside this string needs no copy here: it ends where the new text begins, so the
  // ranges do not overlap.
  std::memcpy(m_pchData + m_nDataLength, pch, (size_t)nLength);
  SetLength(nNew);
}

// Gives the memory back instead of just zeroing the length, so pointers obtained from GetBuffer
// are dead afterwards.
void CString::Empty() {
  if (m_nAllocLength != 0) std::free(m_pchData);
  m_pchData = afxEmptyString;
  m_nDataLength = m_nAllocLength = 0;
}

char CString::GetAt(int nIndex) const {
  // The length itself is out of range, which keeps the terminator out of reach here and in SetAt.
  AFX_CHECK(nIndex >= 0 && nIndex < m_nDataLength);
  return m_pchData[nIndex];
}

void CString::SetAt(int nIndex, char ch) {
  AFX_CHECK(nIndex >= 0 && nIndex < m_nDataLength);
  m_pchData[nIndex] = ch;
}

CString& CString::operator=(const CString& stringSrc) {
  if (&stringSrc != this) Assign(stringSrc.m_pchData, stringSrc.m_nDataLength);
  return *this;
}

CString& CString::operator=(CString&& stringSrc) noexcept {
  if (&stringSrc != this) {
    if (m_nAllocLength != 0) std::free(m_pchData);
    m_pchData = stringSrc.m_pchData;
    m_nDataLength = stringSrc.m_nDataLength;
    m_nAllocLength = stringSrc.m_nAllocLength;
    stringSrc.m_pchData = afxEmptyString;
    stringSrc.m_nDataLength = stringSrc.m_nAllocLength = 0;
  }
  return *this;
}

CString& CString::operator=(char ch) {
  Assign(&ch, 1);
  return *this;
}

CString& CString::operator=(const char* psz) {
  Assign(psz, SafeStrlen(psz));
  return *this;
}

static CString Concat(const char* p1, int n1, const char* p2, int n2) {
  CString result;
  if (n1 > INT_MAX - 2 - n2) AfxThrowMemoryException();
  // The result is a fresh string, so neither source can lie in its buffer.
  char* p = result.GetBuffer(n1 + n2);
  std::memcpy(p, p1, (size_t)n1);
  std::memcpy(p + n1, p2, (size_t)n2);
  result.ReleaseBuffer(n1 + n2);
  return result;
}

CString operator+(const CString& string1, const CString& string2) {
  return Concat(string1.m_pchData, string1.m_nDataLength, string2.m_pchData, string2.m_nDataLength);
}
CString operator+(const CString& string, char ch) { return Concat(string.m_pchData, string.m_nDataLength, &ch, 1); }
CString operator+(char ch, const CString& string) { return Concat(&ch, 1, string.m_pchData, string.m_nDataLength); }
CString operator+(const CString& string, const char* psz) {
  return Concat(string.m_pchData, string.m_nDataLength, psz, SafeStrlen(psz));
}
CString operator+(const char* psz, const CString& string) {
  return Concat(psz, SafeStrlen(psz), string.m_pchData, string.m_nDataLength);
}

// NULL compares as empty text, so it equals an empty string.
int CString::Compare(const char* psz) const { return std::strcmp(m_pchData, psz != NULL ? psz : ""); }

int CString::CompareNoCase(const char* psz) const {
  if (psz == NULL) psz = "";
  const unsigned char* a = reinterpret_cast<const unsigned char*>(m_pchData);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(psz);
  for (;; a++, b++) {
    // Folding to lower case settles where signs between the two cases sort: '_' (95) comes before
    // 'B', folded to 98. The unsigned values put bytes of 128 and above after ASCII.
    int ca = (unsigned char)AsciiLower((char)*a);
    int cb = (unsigned char)AsciiLower((char)*b);
    if (ca != cb || ca == 0) return ca - cb;
  }
}

CString CString::Mid(int nFirst, int nCount) const {
  // The start is clipped first so that the room left for the count cannot be negative. On "hello",
  // Mid(3, 10) gives "lo", and Mid(-2, 3) gives "hel": a negative start does not shorten the
  // count.
  nFirst = Clip(nFirst, m_nDataLength);
  nCount = Clip(nCount, m_nDataLength - nFirst);
  return CString(m_pchData + nFirst, nCount);
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, m_nDataLength); }

CString CString::Left(int nCount) const { return CString(m_pchData, Clip(nCount, m_nDataLength)); }

CString CString::Right(int nCount) const {
  nCount = Clip(nCount, m_nDataLength);
  return CString(m_pchData + m_nDataLength - nCount, nCount);
}

CString CString::SpanIncluding(const char* pszCharSet) const {
  return Left((int)std::strspn(m_pchData, pszCharSet != NULL ? pszCharSet : ""));
}

CString CString::SpanExcluding(const char* pszCharSet) const {
  // NULL excludes nothing and returns the text up to its first '\0', while SpanIncluding returns
  // an empty string for NULL.
  return Left((int)std::strcspn(m_pchData, pszCharSet != NULL ? pszCharSet : ""));
}

void CString::MakeUpper() {
  for (int i = 0; i < m_nDataLength; i++) m_pchData[i] = AsciiUpper(m_pchData[i]);
}

void CString::MakeLower() {
  for (int i = 0; i < m_nDataLength; i++) m_pchData[i] = AsciiLower(m_pchData[i]);
}

void CString::MakeReverse() {
  for (int i = 0, j = m_nDataLength - 1; i < j; i++, j--) {
    char c = m_pchData[i];
    m_pchData[i] = m_pchData[j];
    m_pchData[j] = c;
  }
}

int CString::Find(char ch) const {
  // The terminator is outside the counted range, so searching for '\0' gives -1 unless one is
  // embedded in the text.
  const char* p = static_cast<const char*>(std::memchr(m_pchData, ch, (size_t)m_nDataLength));
  return p == NULL ? -1 : (int)(p - m_pchData);
}

int CString::Find(const char* pszSub) const {
  if (pszSub == NULL) return -1;
  // An empty pszSub matches at index 0.
  const char* p = std::strstr(m_pchData, pszSub);
  return p == NULL ? -1 : (int)(p - m_pchData);
}

int CString::ReverseFind(char ch) const {
  for (int i = m_nDataLength - 1; i >= 0; i--)
    if (m_pchData[i] == ch) return i;
  return -1;
}

int CString::FindOneOf(const char* pszCharSet) const {
  if (pszCharSet == NULL) return -1;
  size_t n = std::strcspn(m_pchData, pszCharSet);
  // Without a match strcspn stops on the terminator, which tells a miss from a hit.
  return m_pchData[n] == '\0' ? -1 : (int)n;
}

char* CString::GetBuffer(int nMinBufLength) {
  AFX_CHECK(nMinBufLength >= 0);
  // The second test makes even GetBuffer(0) allocate, so a caller is not handed the shared empty
  // byte to write to.
  if (nMinBufLength > m_nAllocLength || m_nAllocLength == 0) {
    int nKeep = m_nDataLength;
    Reserve(nMinBufLength > nKeep ? nMinBufLength : nKeep, TRUE);
  }
  return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength) {
  if (m_nAllocLength == 0) return;
  // The count is bounded by the room, so a buffer filled without a '\0' still gets a valid length;
  // the allocation has one more byte for the terminator.
  if (nNewLength < 0) nNewLength = (int)strnlen(m_pchData, (size_t)m_nAllocLength);
  SetLength(nNewLength > m_nAllocLength ? m_nAllocLength : nNewLength);
}

char* CString::GetBufferSetLength(int nNewLength) {
  GetBuffer(nNewLength);
  // Zeroes just the added part: going from "ab" to length 5 clears indexes 2 to 4.
  if (nNewLength > m_nDataLength) std::memset(m_pchData + m_nDataLength, 0, (size_t)(nNewLength - m_nDataLength));
  SetLength(nNewLength);
  return m_pchData;
}

static int Cmp(const CString& s1, const CString& s2) { return std::strcmp(s1, s2); }

bool operator==(const CString& s1, const CString& s2) {
  // Bytes after an embedded '\0' count here, while Cmp and Compare stop at the first one.
  return s1.GetLength() == s2.GetLength() && std::memcmp((const char*)s1, (const char*)s2, (size_t)s1.GetLength()) == 0;
}
bool operator==(const CString& s1, const char* s2) { return s1.Compare(s2) == 0; }
bool operator==(const char* s1, const CString& s2) { return s2.Compare(s1) == 0; }
bool operator!=(const CString& s1, const CString& s2) { return !(s1 == s2); }
bool operator!=(const CString& s1, const char* s2) { return s1.Compare(s2) != 0; }
bool operator!=(const char* s1, const CString& s2) { return s2.Compare(s1) != 0; }
bool operator<(const CString& s1, const CString& s2) { return Cmp(s1, s2) < 0; }
bool operator<(const CString& s1, const char* s2) { return s1.Compare(s2) < 0; }
// The operands are swapped to reach Compare, so the sign of the test is swapped too.
bool operator<(const char* s1, const CString& s2) { return s2.Compare(s1) > 0; }
bool operator>(const CString& s1, const CString& s2) { return Cmp(s1, s2) > 0; }
bool operator>(const CString& s1, const char* s2) { return s1.Compare(s2) > 0; }
bool operator>(const char* s1, const CString& s2) { return s2.Compare(s1) < 0; }
bool operator<=(const CString& s1, const CString& s2) { return Cmp(s1, s2) <= 0; }
bool operator<=(const CString& s1, const char* s2) { return s1.Compare(s2) <= 0; }
bool operator<=(const char* s1, const CString& s2) { return s2.Compare(s1) >= 0; }
bool operator>=(const CString& s1, const CString& s2) { return Cmp(s1, s2) >= 0; }
bool operator>=(const CString& s1, const char* s2) { return s1.Compare(s2) >= 0; }
bool operator>=(const char* s1, const CString& s2) { return s2.Compare(s1) <= 0; }
