/*
 * Backs an MFC memory file with a movable global block, so that a stored object can be handed on
 * as an HGLOBAL. Alloc, Realloc and Free replace the base class's heap calls; m_hMem must name the
 * locked block whose address the base uses as its buffer.
 */
#include "qvobjectfile.h"

IMPLEMENT_DYNAMIC(QVObjectFile, CMemFile)

namespace {

// Buffer and file sizes are 16-bit: a block holds at most 64 KB.
constexpr DWORD kMaxBlock = 0xFFFF;
constexpr UINT kShareable = GMEM_DDESHARE | GMEM_ZEROINIT | GMEM_MOVEABLE;

}  // namespace

QVObjectFile::QVObjectFile() : CMemFile(128) {}

QVObjectFile::QVObjectFile(HGLOBAL hMem, UINT nGrowBytes) : CMemFile(nGrowBytes) {
  if (hMem) Attach(hMem);
}

QVObjectFile::~QVObjectFile() {
  // Closed here, so that this class's Free gives the block back.
  if (m_lpBuffer) Close();
}

void QVObjectFile::Attach(HGLOBAL hMem) {
  auto* buffer = static_cast<BYTE*>(GlobalLock(hMem));
  if (!buffer) AfxThrowMemoryException();
  DWORD size = GlobalSize(hMem);
  CMemFile::Attach(buffer, size > kMaxBlock ? kMaxBlock : size, m_nGrowBytes ? m_nGrowBytes : 128);
  m_hMem = hMem;
}

HGLOBAL QVObjectFile::Detach() {
  HGLOBAL hMem = m_hMem;
  // After this the destructor finds no buffer and leaves the block alone; the caller owns it.
  if (hMem) GlobalUnlock(hMem);
  m_hMem = 0;
  CMemFile::Detach();
  return hMem;
}

BYTE* QVObjectFile::Alloc(DWORD nBytes) {
  if (nBytes > kMaxBlock) return NULL;
  HGLOBAL h = GlobalAlloc(kShareable, nBytes);
  auto* p = h ? static_cast<BYTE*>(GlobalLock(h)) : NULL;
  if (!p) {
    if (h) GlobalFree(h);
    return NULL;
  }
  m_hMem = h;
  return p;
}

BYTE* QVObjectFile::Realloc(BYTE* lpMem, DWORD nBytes) {
  if (nBytes > kMaxBlock || !m_hMem) return NULL;
  // The lock is dropped so that the block may move, which is why the address is taken anew
  // afterwards.
  GlobalUnlock(m_hMem);
  HGLOBAL h = GlobalReAlloc(m_hMem, nBytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (!h) {
    GlobalLock(m_hMem);  // the old block stays the buffer
    return NULL;
  }
  m_hMem = h;
  return static_cast<BYTE*>(GlobalLock(h));
}

void QVObjectFile::Free(BYTE* lpMem) {
  if (!m_hMem) return;
  GlobalUnlock(m_hMem);
  GlobalFree(m_hMem);
  m_hMem = 0;
}

HGLOBAL StoreObjectToMemory(CObject* pObject) {
  QVObjectFile file;
  {
    // The archive must be closed before Detach, since Close flushes its buffer into the file. If
    // writing throws, the file's destructor frees the block.
    CArchive ar(&file, CArchive::store, 512);
    ar.WriteObject(pObject);
    ar.Close();
  }
  return file.Detach();
}

CObject* LoadObjectFromMemory(HGLOBAL hMem, BOOL bFree) {
  QVObjectFile file(hMem, 128);
  try {
    CArchive ar(&file, CArchive::load, 512);
    CObject* pObject = ar.ReadObject(NULL);
    ar.Close();
    if (!bFree) file.Detach();
    return pObject;
  } catch (...) {
    if (!bFree) file.Detach();
    throw;
  }
}
