// The doubly-linked lists, with nodes from blocks of the size given at construction.
#pragma once

#include "afx_array.h"
#include "afx_object.h"
#include "afx_plex.h"
#include "afx_string.h"

// Keeps elements in a chain of nodes linked both ways, with a POSITION being the node's address in
// disguise. Insertions all pass through Link and single removals through RemoveAt, and these two
// keep the neighbours, the head and tail pointers and the count in step. Node memory comes from
// m_blocks, which is emptied altogether when the last element goes. A position stays good while
// other elements come and go, and ends with its own element. The macro at the end turns the
// template into the concrete list classes.
template <class TYPE, class ARG_TYPE>
class CListBase : public CObject {
 protected:
  // TYPE is what the node stores and ARG_TYPE what callers pass; CStringList, for instance, stores
  // a CString built from a const char*.
  struct CNode {
    CNode(CNode* pPrevNode, CNode* pNextNode, ARG_TYPE newData)
        : pNext(pNextNode), pPrev(pPrevNode), data(newData) {}
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };

 public:
  explicit CListBase(int nBlockSize) : m_blocks(nBlockSize) {}
  ~CListBase() override { RemoveAll(); }

  int GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { AFX_CHECK(m_pNodeHead != NULL); return m_pNodeHead->data; }
  TYPE GetHead() const { AFX_CHECK(m_pNodeHead != NULL); return m_pNodeHead->data; }
  TYPE& GetTail() { AFX_CHECK(m_pNodeTail != NULL); return m_pNodeTail->data; }
  TYPE GetTail() const { AFX_CHECK(m_pNodeTail != NULL); return m_pNodeTail->data; }

  // The data is copied out first because RemoveAt gives the node back. An empty list fails the
  // check, so test IsEmpty beforehand.
  TYPE RemoveHead() {
    AFX_CHECK(m_pNodeHead != NULL);
    TYPE data = m_pNodeHead->data;
    RemoveAt(ToPos(m_pNodeHead));
    return data;
  }
  TYPE RemoveTail() {
    AFX_CHECK(m_pNodeTail != NULL);
    TYPE data = m_pNodeTail->data;
    RemoveAt(ToPos(m_pNodeTail));
    return data;
  }

  POSITION AddHead(ARG_TYPE newElement) { return ToPos(Link(NULL, m_pNodeHead, newElement)); }
  POSITION AddTail(ARG_TYPE newElement) { return ToPos(Link(m_pNodeTail, NULL, newElement)); }
  // Walks the other list from its tail so that its order survives: adding 1, 2 in front of 3 first
  // puts in 2, then 1, and gives 1, 2, 3. A list may not be added to itself, as the walk would
  // keep meeting the nodes it had just added and never end.
  void AddHead(const CListBase* pNewList) {
    AFX_CHECK(pNewList != NULL && pNewList != this);
    for (CNode* p = pNewList->m_pNodeTail; p != NULL; p = p->pPrev) AddHead(p->data);
  }
  void AddTail(const CListBase* pNewList) {
    AFX_CHECK(pNewList != NULL && pNewList != this);
    for (CNode* p = pNewList->m_pNodeHead; p != NULL; p = p->pNext) AddTail(p->data);
  }
  // Frees the nodes but not what pointer elements point to: the objects of a CObList remain their
  // owner's to delete.
  void RemoveAll() {
    for (CNode* p = m_pNodeHead; p != NULL;) {
      // Read before Free, after which the node's links can no longer be relied on.
      CNode* pNext = p->pNext;
      m_blocks.Free(p);
      p = pNext;
    }
    m_blocks.FreeAll();
    m_pNodeHead = m_pNodeTail = NULL;
    m_nCount = 0;
  }

  POSITION GetHeadPosition() const { return ToPos(m_pNodeHead); }
  POSITION GetTailPosition() const { return ToPos(m_pNodeTail); }
  // Advances the position before returning, to NULL after the last element, so a loop runs while
  // the position is not NULL. The element just returned may then be removed without upsetting the
  // walk. The non-const overload returns a reference into the node, the const one a copy.
  TYPE& GetNext(POSITION& rPosition) {
    CNode* p = ToNode(rPosition);
    rPosition = ToPos(p->pNext);
    return p->data;
  }
  TYPE GetNext(POSITION& rPosition) const {
    CNode* p = ToNode(rPosition);
    rPosition = ToPos(p->pNext);
    return p->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    CNode* p = ToNode(rPosition);
    rPosition = ToPos(p->pPrev);
    return p->data;
  }
  TYPE GetPrev(POSITION& rPosition) const {
    CNode* p = ToNode(rPosition);
    rPosition = ToPos(p->pPrev);
    return p->data;
  }
  TYPE& GetAt(POSITION position) { return ToNode(position)->data; }
  TYPE GetAt(POSITION position) const { return ToNode(position)->data; }
  void SetAt(POSITION position, ARG_TYPE newElement) { ToNode(position)->data = newElement; }
  // At either end a neighbour is missing, and the head or tail pointer is updated in its place.
  // Removing the only element sets both to NULL. The position passed in must not be used again.
  void RemoveAt(POSITION position) {
    CNode* p = ToNode(position);
    (p->pPrev != NULL ? p->pPrev->pNext : m_pNodeHead) = p->pNext;
    (p->pNext != NULL ? p->pNext->pPrev : m_pNodeTail) = p->pPrev;
    m_blocks.Free(p);
    if (--m_nCount == 0) m_blocks.FreeAll();
  }

  void AssertValid() const override {
    CObject::AssertValid();
    // Count, head and tail must agree: all three show an empty list or none does.
    ASSERT((m_nCount == 0) == (m_pNodeHead == NULL) && (m_pNodeHead == NULL) == (m_pNodeTail == NULL));
  }

  // A NULL position inserts at the head (before) or the tail (after).
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    if (position == NULL) return AddHead(newElement);
    CNode* p = ToNode(position);
    return ToPos(Link(p->pPrev, p, newElement));
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    if (position == NULL) return AddTail(newElement);
    CNode* p = ToNode(position);
    return ToPos(Link(p, p->pNext, newElement));
  }

  // The search starts behind startAfter, so passing the last result back finds the next match. It
  // compares with the == of TYPE, which for CObList and CPtrList means equal pointers, not equal
  // contents.
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const {
    CNode* p = startAfter == NULL ? m_pNodeHead : ToNode(startAfter)->pNext;
    for (; p != NULL; p = p->pNext)
      if (p->data == searchValue) return ToPos(p);
    return NULL;
  }
  // The position of the nIndex-th element from the head, or NULL outside the list.
  POSITION FindIndex(int nIndex) const {
    // Valid indexes run from 0 to m_nCount - 1; the loop below then takes nIndex steps from the
    // head and cannot run off the end.
    if (nIndex < 0 || nIndex >= m_nCount) return NULL;
    CNode* p = m_pNodeHead;
    while (nIndex-- > 0) p = p->pNext;
    return ToPos(p);
  }

 protected:
  static POSITION ToPos(CNode* p) { return reinterpret_cast<POSITION>(p); }
  // Every use of a position passes this check for NULL; a stale position is not detected.
  static CNode* ToNode(POSITION pos) {
    AFX_CHECK(pos != NULL);
    return reinterpret_cast<CNode*>(pos);
  }
  // Puts a new node between two neighbours, NULL standing for the end of the list. In an empty
  // list both are NULL, so the node becomes head and tail at once. The node is made before any
  // pointer changes, so a failure in New leaves the list as it was.
  CNode* Link(CNode* pPrev, CNode* pNext, ARG_TYPE newElement) {
    CNode* p = m_blocks.New(pPrev, pNext, newElement);
    (pPrev != NULL ? pPrev->pNext : m_pNodeHead) = p;
    (pNext != NULL ? pNext->pPrev : m_pNodeTail) = p;
    m_nCount++;
    return p;
  }

  CNode* m_pNodeHead = NULL;
  CNode* m_pNodeTail = NULL;
  int m_nCount = 0;
  CNodeBlocks<CNode> m_blocks;
};

// DECLARE selects the run-time class support, and the variable arguments add further members, here
// Serialize.
#define _AFX_DECLARE_LIST(class_name, TYPE, ARG_TYPE, DECLARE, ...)          \
  class class_name : public CListBase<TYPE, ARG_TYPE> {                      \
    DECLARE(class_name)                                                      \
   public:                                                                   \
    explicit class_name(int nBlockSize = 10) : CListBase(nBlockSize) {}      \
    __VA_ARGS__                                                              \
    void Dump(CDumpContext& dc) const override;                              \
  };

// The lists declared with DECLARE_SERIAL also declare Serialize; CPtrList, whose void* elements
// say nothing about what they point to, has neither.
_AFX_DECLARE_LIST(CObList, CObject*, CObject*, DECLARE_SERIAL, void Serialize(CArchive& ar) override;)
_AFX_DECLARE_LIST(CPtrList, void*, void*, DECLARE_DYNAMIC)
_AFX_DECLARE_LIST(CStringList, CString, const char*, DECLARE_SERIAL, void Serialize(CArchive& ar) override;)
_AFX_DECLARE_LIST(CWordList, WORD, WORD, DECLARE_SERIAL, void Serialize(CArchive& ar) override;)
