// CObject and the module's list of class records.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "afx.h"

namespace {
// Constant-initialised, so every record that links itself in at static initialisation finds it ready.
CRuntimeClass* afxFirstClass = NULL;
}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), AFX_NOT_SERIAL, NULL, NULL, NULL};
static const AFX_CLASSINIT _afx_init_CObject(&CObject::classCObject);

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) {
  pNewClass->m_pNextClass = afxFirstClass;
  afxFirstClass = pNewClass;
}

CRuntimeClass* CRuntimeClass::GetFirstClass() { return afxFirstClass; }

CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName) {
  // Every class record an archive reads is looked up here: an index by name, made again when a
  // class has joined the list since. Of two classes of one name the later one wins, as it heads the list.
  static CRuntimeClass* indexedFirst = NULL;
  static std::unordered_map<std::string_view, CRuntimeClass*> byName;
  if (indexedFirst != afxFirstClass) {
    byName.clear();
    for (CRuntimeClass* p = afxFirstClass; p != NULL; p = p->m_pNextClass) byName.emplace(p->m_lpszClassName, p);
    indexedFirst = afxFirstClass;
  }
  auto found = byName.find(lpszClassName);
  return found != byName.end() ? found->second : NULL;
}

CObject* CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject != NULL ? m_pfnCreateObject() : NULL;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* p = this; p != NULL; p = p->m_pBaseClass)
    if (p == pBaseClass) return TRUE;
  return FALSE;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

CObject::~CObject() = default;

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& dc) const {
  dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

void AfxAssertFailedLine(const char* lpszFileName, int nLine) {
  std::fprintf(stderr, "afx: assertion failed: %s, line %d\n", lpszFileName, nLine);
  std::abort();
}

void AfxAssertValidObject(const CObject* pOb, const char* lpszFileName, int nLine) {
  if (pOb == NULL) AfxAssertFailedLine(lpszFileName, nLine);
  pOb->AssertValid();
}

void AfxTrace(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  std::vfprintf(stderr, pszFormat, args);
  va_end(args);
}
