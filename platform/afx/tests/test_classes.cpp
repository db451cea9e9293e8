/*
 * Implements the archive test classes and counts their live instances. Each constructor raises a
 * counter and the destructor lowers it, so a test can tell whether loaded objects were freed.
 * Serialize must read fields in the order it writes them, since the archive stream is sequential.
 */
#include "test_classes.h"

int g_nLiveLeaves = 0;
int g_nLiveHolders = 0;

IMPLEMENT_SERIAL(Leaf, CObject, 1)
IMPLEMENT_SERIAL(Holder, CObject, 2)
IMPLEMENT_DYNAMIC(Plain, CObject)

Leaf::Leaf() { g_nLiveLeaves++; }
Leaf::Leaf(LONG value, const char* text) : m_value(value), m_text(text) { g_nLiveLeaves++; }
Leaf::~Leaf() { g_nLiveLeaves--; }

Holder::Holder() { g_nLiveHolders++; }
Holder::Holder(const char* name) : m_name(name) { g_nLiveHolders++; }

void Leaf::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_value << m_text;
  else
    ar >> m_value >> m_text;
}

Holder::~Holder() {
  g_nLiveHolders--;
  // The owned leaf and the children are deleted, but the peer is not: it may be owned elsewhere or
  // point back here in a cycle.
  delete m_pOwned;
  for (int i = 0; i < m_children.GetSize(); i++) delete m_children[i];
}

void Holder::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_name << m_pOwned << m_pPeer;
  } else {
    ar >> m_name >> m_pOwned;
    // The peer is declared as a plain CObject, so it is read without naming a required class.
    m_pPeer = ar.ReadObject(NULL);
  }
  m_children.Serialize(ar);
  m_words.Serialize(ar);
}
