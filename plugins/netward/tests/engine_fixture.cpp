/*
 * Provides both ends of a request for engine tests: a client that records what an operation
 * delivers, and an agent that answers from a table in memory. SubmitRequest keeps the encoded
 * block, Take decodes and frees it, and TableAgent::Answer turns the decoded request into an
 * encoded reply in a global memory handle. Only one request may be pending at a time. Entries,
 * texts and labels passed to the client are copied into its records and then deleted, so callers
 * must not use them afterwards.
 */
#include "engine_fixture.h"

#include <cstring>

#include "bercode.h"
#include "farpool.h"

namespace engine_test {

// The syntax selects which field of the value is read. The result is newly allocated, and null for
// a syntax not listed.
CObject* ValueObject(const Value& v) {
  switch (v.syntax) {
    case SNMP_SYNTAX_INTEGER:
      return new Integer(v.integer);
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_TIMETICKS:
      return new Unsigned(v.number);
    case SNMP_SYNTAX_OCTETS:
    case SNMP_SYNTAX_IPADDRESS:
    case SNMP_SYNTAX_OPAQUE:
      return new OctetString(reinterpret_cast<const BYTE*>(v.bytes.data()), static_cast<int>(v.bytes.size()));
    case SNMP_SYNTAX_OID:
      return new ObjectIdentifier(v.oid.data(), static_cast<int>(v.oid.size()));
    default:
      return nullptr;
  }
}

std::string Dotted(const DWORD* arcs, int count) {
  std::string s;
  // The arcs 1, 3, 6 give "1.3.6", without a leading dot; a count of 0 gives an empty string.
  for (int i = 0; i < count; ++i) s += (i ? "." : "") + std::to_string(arcs[i]);
  return s;
}

RecordingClient::~RecordingClient() {
  // Frees a request that was submitted but never taken.
  if (pending_) GLOBALFREEPOINTER(pending_);
}

void RecordingClient::AddEntries(DWORD parentId, CObArray* entries) {
  Delivery d{parentId, {}};
  for (int i = 0; i < entries->GetSize(); ++i) {
    auto* e = static_cast<TreeEntry*>(entries->GetAt(i));
    d.entries.push_back(*e);
    delete e;
  }
  delete entries;
  deliveries.push_back(std::move(d));
}

void RecordingClient::SetItemText(DWORD itemId, CString* text) {
  texts.emplace_back(itemId, std::string(*text));
  delete text;
}

void RecordingClient::SelectNextItem(DWORD itemId) {
  // Recorded before the hook runs, because the hook may call back into the operation.
  selected.push_back(itemId);
  if (onSelect) onSelect(itemId);
}

WORD RecordingClient::EditItemWithList(WORD initialIndex, CStringArray* labels) {
  std::vector<std::string> shown;
  for (int i = 0; i < labels->GetSize(); ++i) shown.emplace_back(labels->GetAt(i));
  delete labels;
  listEdits.emplace_back(initialIndex, std::move(shown));
  return editorOpen;
}

LRESULT RecordingClient::SubmitRequest(WORD cookie, void* block) {
  // A refused block is neither kept nor freed here, and an earlier pending one stays as it was.
  if (submitResult == -1 || submitResult == -2) return submitResult;
  EXPECT_EQ(pending_, nullptr) << "one request out at a time";
  if (pending_) GLOBALFREEPOINTER(pending_);
  pending_ = block;
  pendingCookie = cookie;
  return submitResult;
}

std::unique_ptr<SnmpReq> RecordingClient::Take() {
  if (!pending_) return nullptr;
  const auto* b = static_cast<const BYTE*>(pending_);
  DWORD size;
  // The block starts with a 4-byte size that includes itself: with a size of 60, the encoded unit
  // is the 56 bytes from offset 4.
  std::memcpy(&size, b, 4);
  SnmpReq* decoded = nullptr;
  EXPECT_EQ(COMUNIT2SNMPREQ(b + 4, static_cast<WORD>(size - 4), &decoded), 0u);
  GLOBALFREEPOINTER(pending_);
  // Cleared so that a second Take returns null and the destructor does not free the block again.
  pending_ = nullptr;
  if (decoded && decoded->GetVar(0))
    submittedNames.push_back(Dotted(decoded->GetVar(0)->GetOidData(), decoded->GetVar(0)->GetOidLength()));
  return std::unique_ptr<SnmpReq>(decoded);
}

// Looks at the first variable only. A forced error wins over a substituted name, and both win over
// the table lookup by PDU type.
HGLOBAL TableAgent::Answer(const SnmpReq& request) {
  const SnmpVar& asked = *request.GetVar(0);
  Name name(asked.GetOidData(), asked.GetOidData() + asked.GetOidLength());
  SnmpReq reply(request.cookie, SNMP_PDU_RESPONSE, nullptr);
  const BYTE loopback[4] = {127, 0, 0, 1};
  reply.transport = 1;
  reply.address = new OctetString(loopback, 4);
  reply.community = request.community ? new OctetString(*request.community) : new OctetString;
  reply.requestId = request.requestId;
  reply.SetVarCount(1);
  const LONG error = errorFor ? errorFor(name) : 0;
  // The error reply: the asked name without a value, index 1, and status 2 unless errorFor
  // supplied another.
  auto echo = [&] {
    reply.errorStatus = error ? error : 2;
    reply.errorIndex = 1;
    reply.ElementAt(0) = new SnmpVar(new ObjectIdentifier(name.data(), static_cast<int>(name.size())), 5, nullptr);
  };
  auto answer = [&](const Name& n, const Value& v) {
    reply.ElementAt(0) = new SnmpVar(new ObjectIdentifier(n.data(), static_cast<int>(n.size())), v.syntax, ValueObject(v));
  };
  Name instead;
  if (error) {
    echo();
  } else if (answerInstead && answerInstead(name, &instead)) {
    auto it = table.find(instead);
    // A substituted name need not be in the table; it then carries the integer 0.
    answer(instead, it != table.end() ? it->second : Value{SNMP_SYNTAX_INTEGER, 0});
  } else if (request.pduType == SNMP_PDU_GETNEXT) {
    // upper_bound finds the first name strictly after the asked one, present or not: with 1.3.1
    // and 1.3.2 in the table, 1.3 leads to 1.3.1 and 1.3.1 to 1.3.2. Past the last name the error
    // reply goes out.
    auto it = table.upper_bound(name);
    if (it == table.end()) echo();
    else answer(it->first, it->second);
  } else if (request.pduType == SNMP_PDU_SET) {
    auto it = table.find(name);
    if (it == table.end() || it->second.syntax != asked.GetSyntax()) {
      // An unknown name gives 2, a different syntax 3. Either way the table stays unchanged and
      // the asked variable is sent back.
      reply.errorStatus = it == table.end() ? 2 : 3;
      reply.errorIndex = 1;
      reply.ElementAt(0) = new SnmpVar(asked);
    } else {
      SnmpVar set(asked);
      Value v{asked.GetSyntax()};
      if (v.syntax == SNMP_SYNTAX_INTEGER) v.integer = static_cast<Integer*>(asked.GetValue())->GetValue();
      if (v.syntax == SNMP_SYNTAX_OCTETS) {
        auto* o = static_cast<OctetString*>(asked.GetValue());
        v.bytes.assign(reinterpret_cast<const char*>(o->GetData()), o->GetLength());
      }
      it->second = v;
      answer(name, v);
    }
  } else {
    auto it = table.find(name);
    if (it == table.end()) echo();
    else answer(it->first, it->second);
  }
  LPVOID unit = nullptr;
  WORD length = 0;
  EXPECT_EQ(SNMPREQ2COMUNIT(&reply, &unit, &length), 0u);
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, length);
  // The unit is copied into the handle before it is released; the handle passes to the caller.
  std::memcpy(GlobalLock(handle), unit, length);
  GlobalUnlock(handle);
  RELEASECOMUNIT(unit);
  return handle;
}

}  // namespace engine_test
