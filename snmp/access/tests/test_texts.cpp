/*
 * Serves the language texts to the tests through a resource module built in memory.
 * UseLanguageTexts packs a map of texts into string blocks and attaches the image in place of the
 * one before; the destructor undoes this, so later tests start without it.
 */
#include "test_texts.h"

#include "language_texts.h"

#include <vector>

#include "ini_access.h"
#include "qvl_container.h"
#include "win_resource_layouts.h"
#include "win_resources.h"

namespace {
constexpr HINSTANCE kLibrary = 0x4355;
}

std::map<WORD, std::string> DefaultTexts() {
  return {
      {769, "Cannot set \""},
      {770, "\": an unsigned number is expected."},
      {771, "\": an integer is expected."},
      {772, "\": characters or hex pairs such as 0a:ff are expected."},
      {773, "\": an IP address such as 10.0.0.1 is expected."},
      {774, "\": an object identifier is expected."},
      {30000, "%lu days %lu:%02lu:%02lu"},
  };
}

void UseLanguageTexts(const std::map<WORD, std::string>& texts) {
  std::map<WORD, win::res::StringBlock> blocks;  // string n lives in block n / 16 + 1
  // Text 769 goes to block 49, slot 1, and text 30000 to block 1876, slot 0.
  for (const auto& [n, text] : texts) blocks[static_cast<WORD>(n / 16 + 1)][n % 16] = text;
  std::vector<win::qvl::Entry> entries;
  for (const auto& [number, block] : blocks) entries.push_back({{6, ""}, {number, ""}, win::res::EncodeStringBlock(block)});
  const std::vector<uint8_t> image = win::qvl::Write(entries);
  // The old texts are freed and the old image detached before the new one is attached under the
  // same handle.
  FreeLanguageTexts();
  win::DetachModuleResources(kLibrary);
  std::string error;
  win::AttachModuleResources(kLibrary, image.data(), image.size(), &error);
  qv::SetResourceModule(kLibrary);
}

LanguageTextsInUse::~LanguageTextsInUse() {
  FreeLanguageTexts();
  qv::SetResourceModule(0);
  win::DetachModuleResources(kLibrary);
}
