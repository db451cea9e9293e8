// Serialisable classes of the tests: a value leaf and a holder that owns a leaf and children and
// points at a peer it does not own (which may form cycles).
#pragma once

#include "afx.h"
#include "afxcoll.h"

class Leaf : public CObject {
  DECLARE_SERIAL(Leaf)

 public:
  Leaf();
  Leaf(LONG value, const char* text);
  ~Leaf() override;
  void Serialize(CArchive& ar) override;

  LONG m_value = 0;
  CString m_text;
};

class Holder : public CObject {
  DECLARE_SERIAL(Holder)

 public:
  Holder();
  explicit Holder(const char* name);
  ~Holder() override;
  void Serialize(CArchive& ar) override;

  CString m_name;
  Leaf* m_pOwned = NULL;   // owned
  CObject* m_pPeer = NULL;  // not owned
  CObArray m_children;      // owned
  CWordArray m_words;
};

// Dynamic but not serialisable.
class Plain : public CObject {
  DECLARE_DYNAMIC(Plain)
};

// Counts live test objects so that tests can see what loading created and freed.
extern int g_nLiveLeaves;
extern int g_nLiveHolders;
