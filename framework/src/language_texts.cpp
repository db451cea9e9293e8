/*
 * Fetches language texts from the resource module by number and keeps a copy of each for later
 * calls. Library texts are numbered from a base that is read from RCDATA at first use; GetLibText
 * adds its argument to that base.
 */
#include "language_texts.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "far_copy.h"
#include "ini_access.h"
#include "windows.h"

namespace {

// Owns the copies; FreeLanguageTexts frees them.
std::unordered_map<WORD, char*> textCache;
WORD libTextBase = 0;
bool libTextBaseKnown = false;

// A string-table entry holds at most this many characters.
constexpr int kMaxText = 4096;

}  // namespace

// The pointer is valid until FreeLanguageTexts, and callers must not free it. Null when the text
// is absent or empty; that is not cached, so the next call tries again.
LPCSTR GetLanguageText(WORD number) {
  if (auto it = textCache.find(number); it != textCache.end()) return it->second;
  std::string text(kMaxText + 1, '\0');
  int length = LoadString(qv::ResourceModule(), number, text.data(), kMaxText + 1);
  if (length <= 0) return nullptr;
  auto* copy = reinterpret_cast<char*>(qv::FarCopy(std::string_view(text.data(), static_cast<size_t>(length))));
  if (copy) textCache[number] = copy;
  return copy;
}

void FreeLanguageTexts() {
  for (auto& [number, text] : textCache) GLOBALFREEPOINTER(text);
  textCache.clear();
}

LONG LoadRcDataWord(LPCSTR resourceName) {
  HINSTANCE module = qv::ResourceModule();
  HRSRC res = FindResource(module, resourceName, RT_RCDATA);
  if (!res || SizeofResource(module, res) < 2) return -1;
  HGLOBAL data = LoadResource(module, res);
  const auto* bytes = data ? static_cast<const uint8_t*>(LockResource(data)) : nullptr;
  // Low byte first: 0x10, 0x27 gives 0x2710 = 10000. A word is never negative, which leaves -1
  // free for failure.
  LONG word = bytes ? static_cast<LONG>(bytes[0] | bytes[1] << 8) : -1;
  if (data) {
    UnlockResource(data);
    FreeResource(data);
  }
  return word;
}

// Only success is remembered; after a failure the next call looks again.
BOOL LoadLibTextBase() {
  if (!libTextBaseKnown) {
    LONG base = LoadRcDataWord("HUBXLIB_MESSAGE_RESOURCE");
    if (base >= 0) {
      libTextBase = static_cast<WORD>(base);
      libTextBaseKnown = true;
    }
  }
  return libTextBaseKnown;
}

LPCSTR GetLibText(WORD n) {
  // With a base of 1000, text 5 is string 1005; the sum wraps at 16 bits.
  return LoadLibTextBase() ? GetLanguageText(static_cast<WORD>(libTextBase + n)) : nullptr;
}
