// A memory file whose buffer is a shareable global memory block, so that a serialised object can
// be detached as a handle and handed to another module, which re-creates the object from it.
#pragma once

#include "afx.h"
#include "windows.h"

class QVObjectFile : public CMemFile {
  DECLARE_DYNAMIC(QVObjectFile)

 public:
  // An empty file that grows by 128 bytes at a time.
  QVObjectFile();
  // The same with the given grow size, attached to the block when the handle is not 0.
  QVObjectFile(HGLOBAL hMem, UINT nGrowBytes);
  ~QVObjectFile() override;

  // Takes the block: it is locked, and buffer and file size become the block's size.
  void Attach(HGLOBAL hMem);
  // Hands the block to the caller (unlocked) and forgets it, the buffer and the sizes.
  HGLOBAL Detach();

 protected:
  BYTE* Alloc(DWORD nBytes) override;
  BYTE* Realloc(BYTE* lpMem, DWORD nBytes) override;
  void Free(BYTE* lpMem) override;

  HGLOBAL m_hMem = 0;
};

// Serialises the object as a full object record (class first) into a new shareable block: the
// handle. Exceptions of the class library pass to the caller; no block is left then.
HGLOBAL StoreObjectToMemory(CObject* pObject);
// Re-creates the object held by the block. With bFree the block is freed with the file, without
// it the block stays the caller's. Exceptions pass to the caller (the block handled as above).
CObject* LoadObjectFromMemory(HGLOBAL hMem, BOOL bFree);
