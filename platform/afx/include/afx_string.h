// CString: a counted, NUL-terminated string of ANSI bytes.
#pragma once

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

  CString& operator+=(const CString& string);
  CString& operator+=(char ch);
  CString& operator+=(const char* psz);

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
