/*
 * Writes and reads the record's fields in one fixed order, value first.
 */
#include "shared_record.h"

IMPLEMENT_SERIAL(SharedRecord, CObject, 1)

void SharedRecord::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << value << text;
  else
    ar >> value >> text;
}
