// Storing into and loading from memory files, for the archive tests.
#pragma once

#include <functional>
#include <vector>

#include "afx.h"

using Bytes = std::vector<BYTE>;

inline Bytes Stored(const std::function<void(CArchive&)>& write, int nBufSize = 512) {
  CMemFile file(64);
  {
    CArchive ar(&file, CArchive::store, nBufSize);
    write(ar);
    ar.Close();
  }
  Bytes bytes(file.GetLength());
  file.SeekToBegin();
  file.Read(bytes.data(), (UINT)bytes.size());
  return bytes;
}

inline void Loaded(const Bytes& bytes, const std::function<void(CArchive&)>& read, int nBufSize = 512) {
  CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
  CArchive ar(&file, CArchive::load, nBufSize);
  read(ar);
}

// The cause of the archive exception that loading raises, -1 when it raises none.
inline int LoadFailure(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
  int cause = -1;
  TRY {
    Loaded(bytes, read);
  }
  CATCH(CArchiveException, e) {
    cause = e->m_cause;
  }
  END_CATCH
  return cause;
}

// An object record written by hand: new class, then the object's data.
inline Bytes ClassRecord(WORD wSchema, const char* name) {
  Bytes b = {0xFF, 0xFF, (BYTE)wSchema, (BYTE)(wSchema >> 8)};
  WORD n = (WORD)std::strlen(name);
  b.push_back((BYTE)n);
  b.push_back((BYTE)(n >> 8));
  for (WORD i = 0; i < n; i++) b.push_back((BYTE)name[i]);
  return b;
}
