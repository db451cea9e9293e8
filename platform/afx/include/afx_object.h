// CObject and its run-time class information: class records, kind-of tests, creation by class name and
// the DECLARE_/IMPLEMENT_ macros that make a class dynamic or serialisable.
#pragma once

#include <cstddef>

#include "wintypes.h"

#if !defined(NDEBUG) && !defined(_DEBUG)
#define _DEBUG
#endif

class CObject;
class CArchive;
class CDumpContext;

// The schema of a class that cannot be archived.
#define AFX_NOT_SERIAL ((WORD)0xFFFF)

// One per class, built at static initialisation; the records of a module form one list that loading
// searches by name. An aggregate, so that every record is constant-initialised.
struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  WORD m_wSchema;
  CObject* (*m_pfnCreateObject)();
  CRuntimeClass* m_pBaseClass;
  CRuntimeClass* m_pNextClass;

  // A new object of the class, or NULL when the class has no creation function.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
  BOOL IsSerializable() const { return m_wSchema != AFX_NOT_SERIAL && m_pfnCreateObject != NULL; }

  // The record of this module's class of that name, or NULL.
  static CRuntimeClass* FromName(const char* lpszClassName);
  // First of this module's class records (the list is linked through m_pNextClass).
  static CRuntimeClass* GetFirstClass();
};

// Links a class record into its module's list; one static instance per IMPLEMENT_ macro.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

class CObject {
 public:
  // The five virtual operations, in this order; derived library classes add none of their own.
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject();
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const;
  virtual void Dump(CDumpContext& dc) const;

  BOOL IsSerializable() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;

  static CRuntimeClass classCObject;

 protected:
  CObject() = default;

 public:
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name) \
 public:                            \
  static CRuntimeClass class##class_name; \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name)    \
  friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define _AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)          \
  CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), wSchema, \
                                                 pfnNew, RUNTIME_CLASS(base_class_name),   \
                                                 NULL};                                    \
  static const AFX_CLASSINIT _afx_init_##class_name(&class_name::class##class_name);      \
  CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  _AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, AFX_NOT_SERIAL, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                 \
  CObject* class_name::CreateObject() { return new class_name; }         \
  _AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, AFX_NOT_SERIAL, \
                              class_name::CreateObject)

// The reading operator checks the class: an object of another class raises badClass.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                             \
  CObject* class_name::CreateObject() { return new class_name; }                           \
  _AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
  CArchive& operator>>(CArchive& ar, class_name*& pOb) {                                   \
    pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));              \
    return ar;                                                                             \
  }

// Diagnostics. ASSERT and ASSERT_VALID check only in debug builds; VERIFY always evaluates.
[[noreturn]] void AfxAssertFailedLine(const char* lpszFileName, int nLine);
void AfxAssertValidObject(const CObject* pOb, const char* lpszFileName, int nLine);
void AfxTrace(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// Checks that guard memory (indexes, positions): on in every build.
#define AFX_CHECK(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__))

#ifdef _DEBUG
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(pOb) AfxAssertValidObject((pOb), __FILE__, __LINE__)
#define TRACE AfxTrace
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(pOb) ((void)0)
#define TRACE(...) ((void)0)
#endif
