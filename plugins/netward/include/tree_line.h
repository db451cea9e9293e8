// A line of the tree list as the list manager box draws it: one glyph per tree level (the last is
// the line's own image, an index into the line images) and the entry it shows, which it owns.
#pragma once

#include "afxcoll.h"
#include "tree_entry.h"

struct TreeLine {
  TreeLine(TreeEntry* entry, int glyphCount) : entry(entry) { glyphs.SetSize(glyphCount); }
  ~TreeLine() { delete entry; }
  TreeLine(const TreeLine&) = delete;
  TreeLine& operator=(const TreeLine&) = delete;

  BYTE Image() const { return glyphs[glyphs.GetSize() - 1]; }
  void SetImage(BYTE glyph) { glyphs[glyphs.GetSize() - 1] = glyph; }

  CByteArray glyphs;
  TreeEntry* entry;
};
