/*
 * Maps a libsmi type to the syntax code and size that the book stores. SyntaxOf climbs from the
 * type through its parents, stopping at a 64-bit base type or at an application type that a base
 * module defines. If the climb finds neither, the base type of the starting type decides. A type
 * that matches nothing stays Unresolved, and the reader then leaves its object out with a warning.
 */
#include "node_syntax.h"

#include "smi_api.h"

#include <cstring>

#include "oidbook_format.h"

namespace mibc {

namespace fmt = oidbook::format;

namespace {

struct Application {
  const char* name;
  std::uint16_t syntax;
  std::uint16_t size;
};

// The application types of RFC 1155 and SNMPv2-SMI, which the base types alone do not tell apart.
constexpr Application kApplicationTypes[] = {
    {"IpAddress", fmt::kSyntaxIpAddress, 4},      {"NetworkAddress", fmt::kSyntaxIpAddress, fmt::kSizeNetworkAddress},
    {"Counter", fmt::kSyntaxCounter, 4},          {"Counter32", fmt::kSyntaxCounter, 4},
    {"Gauge", fmt::kSyntaxGauge, 4},              {"Gauge32", fmt::kSyntaxGauge, 4},
    {"Unsigned32", fmt::kSyntaxGauge, 4},         {"TimeTicks", fmt::kSyntaxTimeTicks, 4},
    {"Opaque", fmt::kSyntaxOpaque, fmt::kSizeVariable}, {"Integer32", fmt::kSyntaxInteger, 4},
};

// The module counts as well as the name, so a MIB's own type called Counter is not taken for the
// application type.
bool IsBaseModule(SmiType* type) {
  SmiModule* m = smiGetTypeModule(type);
  return m && m->name && (!std::strcmp(m->name, "SNMPv2-SMI") || !std::strcmp(m->name, "RFC1155-SMI"));
}

// A fixed size of an OCTET STRING type (all size ranges one and the same length), else 0.
std::uint16_t fixed_size(SmiType* type) {
  // A size of 6 alone gives 6, while 0..255 gives kSizeVariable.
  unsigned int min = smiGetMinSize(type), max = smiGetMaxSize(type);
  return min == max && max <= 0xFFFF ? static_cast<std::uint16_t>(max) : fmt::kSizeVariable;
}

}  // namespace

NodeSyntax SyntaxOf(SmiType* type) {
  NodeSyntax s;
  if (!type) return s;
  for (SmiType* t = type; t; t = smiGetParentType(t)) {
    if (t->basetype == SMI_BASETYPE_UNSIGNED64 || t->basetype == SMI_BASETYPE_INTEGER64) {
      s.kind = TypeClass::SixtyFourBit;
      return s;
    }
    // A type that a MIB derives from IpAddress is passed over here and matches one step later, at
    // its parent.
    if (!t->name || !IsBaseModule(t)) continue;
    for (const Application& a : kApplicationTypes) {
      if (std::strcmp(t->name, a.name) != 0) continue;
      s.kind = TypeClass::Value;
      s.syntax = a.syntax;
      s.size = a.size;
      return s;
    }
  }
  switch (type->basetype) {
    case SMI_BASETYPE_INTEGER32:
    case SMI_BASETYPE_ENUM:
      s = {TypeClass::Value, fmt::kSyntaxInteger, 4};
      break;
    case SMI_BASETYPE_UNSIGNED32:
      s = {TypeClass::Value, fmt::kSyntaxGauge, 4};
      break;
    case SMI_BASETYPE_OCTETSTRING:
    case SMI_BASETYPE_BITS:
      // SNMP carries BITS as an octet string, so both share one syntax.
      s = {TypeClass::Value, fmt::kSyntaxOctetString, fixed_size(type)};
      break;
    case SMI_BASETYPE_OBJECTIDENTIFIER:
      s = {TypeClass::Value, fmt::kSyntaxObjectId, fmt::kSizeVariable};
      break;
    default:
      break;
  }
  return s;
}

}  // namespace mibc
