/*
 * Maps each status to fixed English text for logs and test output. The strings are literals, so
 * the caller may keep the pointer and must not free it.
 */
#include "ber/status.h"

namespace ber {

const char* StatusText(Status s) {
  switch (s) {
    case Status::Ok: return "ok";
    case Status::Truncated: return "length past the end of the input";
    case Status::IndefiniteLength: return "indefinite length";
    case Status::OverlongLength: return "overlong length";
    case Status::WrongTag: return "wrong tag";
    case Status::TrailingBytes: return "trailing bytes inside a sequence";
    case Status::IntegerRange: return "integer out of range";
    case Status::ArcRange: return "identifier arc above 32 bits";
    case Status::TooManyArcs: return "too many identifier arcs";
    case Status::BadOid: return "malformed object identifier";
    case Status::BadNull: return "NULL with content";
    case Status::BadIpAddress: return "IpAddress not four octets";
    case Status::BadVersion: return "not an SNMPv1 message";
    case Status::BadEnumeration: return "error-status or generic-trap out of range";
    case Status::BadValue: return "value the message cannot carry";
  }
  // Reached when the value matches no case, for example a number cast to Status, so the result is
  // never null.
  return "unknown status";
}

}  // namespace ber
