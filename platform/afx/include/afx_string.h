// CString: a counted, NUL-terminated string of ANSI bytes. Its first member is the pointer to the text,
// so a pointer to a CString can be read as a pointer to a pointer to the text by code that only knows that.
#pragma once

#include <climits>
#include <cstring>

#include "afx_object.h"

class CString {
 public:
  CString() noexcept;
  CString(const CString& stringSrc);
  CString(CString&& stringSrc) noexcept;
  CString(char ch, int nRepeat = 1);
  CString(const char* psz);
  CString(const char* pch, int nLength);
  ~CString();

  int GetLength() const { return m_nDataLength; }
  BOOL IsEmpty() const { return m_nDataLength == 0; }
  void Empty();

  char GetAt(int nIndex) const;
  char operator[](int nIndex) const { return GetAt(nIndex); }
  void SetAt(int nIndex, char ch);
  operator const char*() const { return m_pchData; }

  CString& operator=(const CString& stringSrc);
  CString& operator=(CString&& stringSrc) noexcept;
  CString& operator=(char ch);
  CString& operator=(const char* psz);

  // The common case, room in the buffer, is inline: appending is the hot path of text building.
  CString& operator+=(const CString& string) { return AppendFast(string.m_pchData, string.m_nDataLength); }
  CString& operator+=(char ch) {
    if (m_nDataLength < m_nAllocLength) {
      m_pchData[m_nDataLength++] = ch;
      m_pchData[m_nDataLength] = '\0';
      return *this;
    }
    Append(&ch, 1);
    return *this;
  }
  CString& operator+=(const char* psz) {
    if (psz == NULL) return *this;
    size_t n = std::strlen(psz);
    return AppendFast(psz, n < (size_t)INT_MAX ? (int)n : INT_MAX);
  }

  friend CString operator+(const CString& string1, const CString& string2);
  friend CString operator+(const CString& string, char ch);
  friend CString operator+(char ch, const CString& string);
  friend CString operator+(const CString& string, const char* psz);
  friend CString operator+(const char* psz, const CString& string);

  // strcmp order (bytes compared as unsigned); CompareNoCase folds ASCII letters only.
  int Compare(const char* psz) const;
  int CompareNoCase(const char* psz) const;

  // Out-of-range positions and counts are clipped to the string.
  CString Mid(int nFirst, int nCount) const;
  CString Mid(int nFirst) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(const char* pszCharSet) const;
  CString SpanExcluding(const char* pszCharSet) const;

  // ASCII letters only, as the C library's case mapping in the "C" locale.
  void MakeUpper();
  void MakeLower();
  void MakeReverse();

  // Zero-based index, or -1 when absent.
  int Find(char ch) const;
  int Find(const char* pszSub) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* pszCharSet) const;

  // A writable buffer of at least nMinBufLength characters plus the terminator; ReleaseBuffer(-1) takes
  // the length from the terminator, clipped to the buffer.
  char* GetBuffer(int nMinBufLength);
  void ReleaseBuffer(int nNewLength = -1);
  char* GetBufferSetLength(int nNewLength);

  // String-table entry nID of the current resource module; FALSE (and an empty string) when missing.
  BOOL LoadString(UINT nID);

  friend CArchive& operator<<(CArchive& ar, const CString& string);
  friend CArchive& operator>>(CArchive& ar, CString& string);

 private:
  void Reserve(int nLength, BOOL bKeep);
  void Assign(const char* pch, int nLength);
  void Append(const char* pch, int nLength);
  CString& AppendFast(const char* pch, int nLength) {
    if (nLength > 0 && nLength <= m_nAllocLength - m_nDataLength) {
      std::memcpy(m_pchData + m_nDataLength, pch, (size_t)nLength);
      m_nDataLength += nLength;
      m_pchData[m_nDataLength] = '\0';
    } else {
      Append(pch, nLength);
    }
    return *this;
  }
  void SetLength(int nLength);

  char* m_pchData;
  int m_nDataLength;
  int m_nAllocLength;  // characters the buffer holds besides the terminator; 0 for the shared empty text
};

bool operator==(const CString& s1, const CString& s2);
bool operator==(const CString& s1, const char* s2);
bool operator==(const char* s1, const CString& s2);
bool operator!=(const CString& s1, const CString& s2);
bool operator!=(const CString& s1, const char* s2);
bool operator!=(const char* s1, const CString& s2);
bool operator<(const CString& s1, const CString& s2);
bool operator<(const CString& s1, const char* s2);
bool operator<(const char* s1, const CString& s2);
bool operator>(const CString& s1, const CString& s2);
bool operator>(const CString& s1, const char* s2);
bool operator>(const char* s1, const CString& s2);
bool operator<=(const CString& s1, const CString& s2);
bool operator<=(const CString& s1, const char* s2);
bool operator<=(const char* s1, const CString& s2);
bool operator>=(const CString& s1, const CString& s2);
bool operator>=(const CString& s1, const char* s2);
bool operator>=(const char* s1, const CString& s2);
