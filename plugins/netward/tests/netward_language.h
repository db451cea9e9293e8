// The module's compiled language library as the resource module of a test, as the plug-in has it
// once loaded.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ini_access.h"
#include "language_texts.h"
#include "win_resources.h"

#ifndef NETWARD_QVL
#error NETWARD_QVL names the compiled language library
#endif

class NetwardLanguage {
 public:
  static constexpr HINSTANCE kLibrary = 0x4E57;
  NetwardLanguage() {
    std::ifstream in(NETWARD_QVL, std::ios::binary);
    image_.assign(std::istreambuf_iterator<char>(in), {});
    attached_ = !image_.empty() && win::AttachModuleResources(kLibrary, image_.data(), image_.size(), &error_);
    if (attached_) qv::SetResourceModule(kLibrary);
  }
  ~NetwardLanguage() {
    FreeLanguageTexts();
    qv::SetResourceModule(0);
    if (attached_) win::DetachModuleResources(kLibrary);
  }
  bool Attached() const { return attached_; }
  const std::string& Error() const { return error_; }

 private:
  std::vector<uint8_t> image_;
  bool attached_ = false;
  std::string error_;
};
