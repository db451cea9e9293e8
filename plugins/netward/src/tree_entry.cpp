/*
 * Holds the data of one tree line, with a null text stored as an empty one.
 */
#include "tree_entry.h"

TreeEntry::TreeEntry(DWORD id, WORD hasChildren, const CString& text, WORD syntax, WORD image)
    : text(text), id(id), hasChildren(hasChildren), syntax(syntax), image(image) {}

TreeEntry::TreeEntry(DWORD id, WORD hasChildren, LPCSTR text, WORD syntax, WORD image)
    : text(text ? text : ""), id(id), hasChildren(hasChildren), syntax(syntax), image(image) {}

// Written out because CObject cannot be copied; the base starts fresh.
TreeEntry::TreeEntry(const TreeEntry& other)
    : CObject(), text(other.text), id(other.id), hasChildren(other.hasChildren), syntax(other.syntax),
      image(other.image) {}
