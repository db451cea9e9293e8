/*
 * Builds an SnmpVar from text, choosing the parser by the syntax number. Each parser gives a new
 * value object, or null when the text does not fit its syntax. A null becomes an error message,
 * put together from two language texts with the value between them, while a good object goes with
 * the name and syntax into the new variable.
 */
#include "text_to_snmpvar.h"

#include <string>
#include <vector>

#include "language_texts.h"
#include "mib_access.h"
#include "snmp_var.h"

namespace {

enum ErrorText : WORD {
  kCannotSet = 769,
  kNotUnsigned = 770,
  kNotInteger = 771,
  kNotOctets = 772,
  kNotIpAddress = 773,
  kNotIdentifier = 774,
};

constexpr UINT kOctetLimit = 1024;
constexpr WORD kArcLimit = 256;

// "label(value)" -> "value".
std::string StripEnumLabel(const std::string& text) {
  const size_t open = text.find('(');
  if (open == std::string::npos) return text;
  const size_t close = text.find(')', open + 1);
  return text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

CObject* TextToIntegerVar(const std::string& text) {
  LONG v = 0;
  return MibAccess::ParseLong(text.c_str(), &v) ? new Integer(v) : nullptr;
}

CObject* TextToUnsignedVar(const std::string& text) {
  DWORD v = 0;
  return MibAccess::ParseUnsigned(text.c_str(), &v) ? new Unsigned(v) : nullptr;
}

CObject* TextToOctetVar(const std::string& text) {
  std::vector<BYTE> bytes(kOctetLimit);
  const UINT n = MibAccess::TextToOctets(text.c_str(), bytes.data(), kOctetLimit);
  // TextToOctets gives 0 both for empty text and for text over the limit. Only the second is a
  // failure; empty text makes an octet string of length 0.
  if (n == 0 && !text.empty()) return nullptr;
  return new OctetString(bytes.data(), static_cast<int>(n));
}

CObject* TextToIpAddressVar(const std::string& text) {
  BYTE address[4];
  return MibAccess::ParseIpAddress(text.c_str(), address) ? new OctetString(address, 4) : nullptr;
}

CObject* TextToOidVar(MibAccess& mib, const std::string& text) {
  std::vector<char> writable(text.begin(), text.end());  // the translator cuts names in place
  writable.push_back(0);
  std::vector<DWORD> arcs(kArcLimit);
  const WORD n = mib.StringToOid(writable.data(), arcs.data(), kArcLimit);
  if (n == 0) return nullptr;
  // A longer text counts arcs it could not store; only what was stored is the identifier.
  return new ObjectIdentifier(arcs.data(), n < kArcLimit ? n : kArcLimit);
}

}  // namespace

SnmpVar* TextToSnmpVar(LPCSTR text, BOOL withList, WORD syntax, ObjectIdentifier* name, CString& errorText) {
  MibAccess mib;
  const std::string value = withList ? StripEnumLabel(text ? text : "") : std::string(text ? text : "");

  CObject* object = nullptr;
  WORD failure = 0;
  switch (syntax) {
    case 2:
      object = TextToIntegerVar(value);
      failure = kNotInteger;
      break;
    case 65:
    case 66:  // a Gauge is unsigned, as its value class is
    case 67:
      object = TextToUnsignedVar(value);
      failure = kNotUnsigned;
      break;
    case 4:
    case 68:
      object = TextToOctetVar(value);
      failure = kNotOctets;
      break;
    case 64:
      object = TextToIpAddressVar(value);
      failure = kNotIpAddress;
      break;
    case 6:
      object = TextToOidVar(mib, value);
      failure = kNotIdentifier;
      break;
    // A syntax with no parser gives null and leaves errorText as it was, unlike a failed parse.
    default:
      return nullptr;
  }
  if (!object) {
    const LPCSTR head = GetLanguageText(kCannotSet);
    const LPCSTR tail = GetLanguageText(failure);
    errorText = head ? head : "";
    // The message quotes the value after its label was stripped, so "up(x)" is reported as x.
    errorText += value.c_str();
    errorText += tail ? tail : "";
    return nullptr;
  }
  return new SnmpVar(name, syntax, object, 0);
}
