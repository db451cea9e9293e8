// One line of an agent's MIB tree as the request engine delivers it and the tree list keeps it.
// Whoever receives an entry owns it.
#pragma once

#include "afx.h"

class TreeEntry : public CObject {
 public:
  TreeEntry(DWORD id, WORD hasChildren, const CString& text, WORD syntax, WORD image = 0);
  TreeEntry(DWORD id, WORD hasChildren, LPCSTR text, WORD syntax, WORD image = 0);
  TreeEntry(const TreeEntry& other);
  TreeEntry& operator=(const TreeEntry&) = delete;

  DWORD GetId() const { return id; }
  WORD GetImage() const { return image; }
  WORD GetSyntax() const { return syntax; }

  CString text;      // the OID name; a line with a value: name, two blanks, value
  DWORD id;          // unique within the view; the root line is 1
  WORD hasChildren;  // 1: a MIB node that can be expanded
  WORD syntax;       // SNMP syntax of the variable, 0 for a node without value
  WORD image;        // added to the tree list's glyph bases
};
