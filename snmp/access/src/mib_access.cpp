// MibAccess: the load of the MIB and the wrappers of the translator's lookups.
#include "mib_access.h"

#include <vector>

#include "ini_access.h"
#include "oidbook.h"
#include "windows.h"

namespace {

// The INI entry names the book, with OIDBOOK.BIN as the default. The answer is LOADMIB's own
// status, which only the constructor with a parameter passes on.
WORD LoadNamedMib() {
  char path[129];
  ReadIniString("SNMP", "MIB", "OIDBOOK.BIN", path, sizeof path);
  return LOADMIB(path);
}

// Whether arcs[0..count) names a node of the book itself, not instance arcs behind one.
bool IsNode(const DWORD* arcs, WORD count) { return count > 0 && OID_GETOIDSIZE(arcs, count) == count; }

}  // namespace

MibAccess::MibAccess() { LoadNamedMib(); }

MibAccess::MibAccess(WORD& status) { status = LoadNamedMib(); }

// One unload answers the one load of either constructor. A copied object would unload a second
// time, which is why copying is deleted in the class.
MibAccess::~MibAccess() { UNLOADMIB(); }

WORD MibAccess::StringToOid(LPSTR text, DWORD* arcs, WORD maximum) { return STRING2OID(text, arcs, maximum); }

WORD MibAccess::OidToString(const DWORD* arcs, WORD count, LPSTR buffer, WORD length) {
  OID2STRING(arcs, count, buffer, length);
  return 1;
}

WORD MibAccess::IntToString(const DWORD* arcs, WORD count, LONG value, LPSTR buffer, WORD length) {
  return INT2STRING(arcs, count, value, buffer, length);
}

WORD MibAccess::UnsToString(const DWORD* arcs, WORD count, DWORD value, LPSTR buffer, WORD length) {
  return UNS2STRING(arcs, count, value, buffer, length);
}

SHORT MibAccess::GetSyntax(const DWORD* arcs, WORD count) { return OID_GETSYNTAX(arcs, count); }
SHORT MibAccess::GetAccess(const DWORD* arcs, WORD count) { return OID_GETACCESS(arcs, count); }
SHORT MibAccess::GetSize(const DWORD* arcs, WORD count) { return OID_GETSIZE(arcs, count); }
DWORD MibAccess::GetNextIndex(const DWORD* arcs, WORD count) { return OID_GETNEXTINDEX(arcs, count); }

WORD MibAccess::GetDescr(const DWORD* arcs, WORD count, LPSTR buffer, WORD length) {
  // A missing identifier or buffer is answered with 0 here, before the translator is called;
  // GetRefer does the same.
  if (!arcs || !count || !buffer || !length) return 0;
  return OID_GETDESCR(arcs, count, buffer, length);
}

WORD MibAccess::GetRefer(const DWORD* arcs, WORD count, LPSTR buffer, WORD length) {
  if (!arcs || !count || !buffer || !length) return 0;
  return OID_GETREFER(arcs, count, buffer, length);
}

WORD MibAccess::GetTrapName(WORD index, LPSTR buffer, WORD length) { return TRAP_GETNAME(index, buffer, length); }

WORD MibAccess::GetTrapNumber(DWORD generic, DWORD specific, const DWORD* enterprise, WORD count) {
  return TRAP_GETNUMBER(generic, specific, enterprise, count);
}

LPCSTR MibAccess::GetTrapDescr(WORD index) {
  LPCSTR text = nullptr;
  // The pointer counts only when the call reports success; otherwise the caller gets null,
  // whatever was stored in text.
  return TRAP_GETDESCR(index, &text) ? text : nullptr;
}

void MibAccess::FindChild(const DWORD* arcs, WORD count, DWORD* position, SHORT* syntax, BOOL* hasChildren) {
  // position is both input and output, so the wanted arc is saved before the "none" answer is
  // stored. Each early return below then leaves that answer in place.
  const DWORD from = *position;
  *position = 0xFFFFFFFF;
  *syntax = 0;
  *hasChildren = FALSE;
  // The search appends a child and a grandchild arc. With count 0xFFFE that makes 65,536 arcs,
  // which become 0 when cast to WORD.
  if (!IsNode(arcs, count) || count == 0xFFFE) return;

  // The translator answers arcs, 0 meaning none; a child whose arc is 0 is told apart by asking
  // whether the identifier with it is a node. The walk ends at the first arc seen again.
  std::vector<DWORD> child(arcs, arcs + count);
  // From here the last element is the child under test and the ones before it stay fixed.
  child.push_back(OID_GETCHILD(arcs, count));
  std::vector<DWORD> seen;
  while (IsNode(child.data(), static_cast<WORD>(child.size()))) {
    const DWORD arc = child.back();
    for (DWORD s : seen)
      if (s == arc) return;
    seen.push_back(arc);
    // With children listed as 1, 3, 7 and a start of 2, arc 1 is passed over and 3 is answered; a
    // start of 4 would then give 7.
    if (arc >= from) {
      *position = arc;
      *syntax = OID_GETSYNTAX(child.data(), static_cast<WORD>(child.size()));
      // The syntax had to be read first, since this lengthens the identifier by the grandchild
      // that decides hasChildren.
      child.push_back(OID_GETCHILD(child.data(), static_cast<WORD>(child.size())));
      *hasChildren = IsNode(child.data(), static_cast<WORD>(child.size()));
      return;
    }
    // The next sibling replaces the current child in place. When there is none the answer is 0,
    // and the loop condition decides whether that is a real child.
    child.back() = OID_GETSIBLING(child.data(), static_cast<WORD>(child.size()));
  }
}
