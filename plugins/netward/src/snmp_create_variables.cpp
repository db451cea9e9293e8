#include "gsend.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvleaf.h"
#include "qvobjectfile.h"
#include "snmp_items.h"
#include "snmp_req.h"
#include "tree_entry.h"
#include "user_stat.h"

namespace {
// Variables are polled numbers: these syntaxes give none.
BOOL Pollable(WORD syntax) {
  switch (syntax) {
    case SNMP_SYNTAX_OCTETS:
    case SNMP_SYNTAX_OPAQUE:
    case SNMP_SYNTAX_OID:
    case SNMP_SYNTAX_NULL:
    case SNMP_SYNTAX_IPADDRESS:
      return FALSE;
    default:
      return TRUE;
  }
}
constexpr WORD kArrayAdd = 32;  // "Object Array Class": add the object p1
}  // namespace

SnmpCreateVariables::~SnmpCreateVariables() {
  if (arrayId_) GSend(0, arrayId_, om::object::OM_DESTROY);
}

HGLOBAL SnmpCreateVariables::StoredRequest() {
  SnmpReq* request = BuildRequest(SNMP_PDU_GET, arcs_, arcCount_);
  HGLOBAL handle = 0;
  try {
    handle = StoreObjectToMemory(request);
  } catch (CException* e) {
    e->Delete();
  }
  delete request;
  return handle;
}

void SnmpCreateVariables::AddItem(TreeEntry* entry) {
  if (!entry || entry->GetSyntax() == 0) {
    delete entry;
    NextVariable();
    return;
  }
  const int blank = entry->text.Find(' ');
  CString label = agent_ && agent_->GetName() ? *agent_->GetName() : CString();
  label += " - ";
  label += blank < 0 ? entry->text : entry->text.Left(blank);
  const BOOL wanted = Pollable(entry->GetSyntax()) && ParseOid(entry->text);
  delete entry;
  if (!wanted) {
    NextVariable();
    return;
  }
  HGLOBAL request = StoredRequest();
  if (!request) {
    NextVariable();
    return;
  }
  if (!arrayId_) {
    const DWORD arrayClass = FindClass("Object Array Class");
    const LRESULT made = arrayClass ? GSend(0, arrayClass, om::classobj::OM_CREATE) : 0;
    arrayId_ = IsValidObjectId(static_cast<DWORD>(made)) ? static_cast<DWORD>(made) : 0;
  }
  const DWORD varClass = FindClass("Snmp Var");
  const LRESULT made = varClass ? GSend(0, varClass, om::classobj::OM_CREATE, static_cast<LPARAM>(request),
                                        reinterpret_cast<LPARAM>(static_cast<LPCSTR>(label)))
                                : 0;
  const DWORD variable = static_cast<DWORD>(made);
  if (!IsValidObjectId(variable)) {
    // A delivered handle is the class's, whatever it answered: only one that never got there is ours.
    if (!varClass || made == -1) GlobalFree(request);
  } else {
    const LRESULT added = arrayId_ ? GSend(0, arrayId_, kArrayAdd, static_cast<LPARAM>(variable)) : 0;
    if (added == 0 || added == -1) GSend(0, variable, om::object::OM_DESTROY);
    else ++added_;
  }
  NextVariable();
}

void SnmpCreateVariables::NextVariable() {
  if (++itemIndex_ < itemCount_) {
    client_->SelectNextItem(items_[itemIndex_]);
    return;
  }
  if (arrayId_ && added_ > 0) {
    const DWORD array = arrayId_;
    arrayId_ = 0;  // handed over
    added_ = 0;
    client_->GetObjectArray(array);
    return;
  }
  Finish();
}

void SnmpCreateVariables::Finish() {
  if (arrayId_) GSend(0, arrayId_, om::object::OM_DESTROY);
  arrayId_ = 0;
  added_ = 0;
  SnmpGetItems::Finish();
}
