// Resources attached to a module: what the module loader hands to the resource manager.
// A .QVL library is a resource file on disk; a shared object may carry the same image in its
// exported symbols tolvex_module_resources / tolvex_module_resources_size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "wintypes.h"

extern "C" {
extern const unsigned char tolvex_module_resources[];
extern const size_t tolvex_module_resources_size;
}

namespace win {

// Parses the image and makes it the resources of module h; false with a reason when it is damaged.
bool AttachModuleResources(HINSTANCE h, const uint8_t* data, size_t size, std::string* error);
bool AttachModuleResourceFile(HINSTANCE h, const std::string& path, std::string* error);
void DetachModuleResources(HINSTANCE h);
// The module of a task's instance handle: a program finds its resources through the instance
// WinMain got, as on Windows. The session installs it; without it handles are taken as modules.
void SetInstanceModuleMapper(HINSTANCE (*mapper)(HINSTANCE instance));

}  // namespace win
