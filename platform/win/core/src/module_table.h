// Loaded modules, program instances and started Linux processes share one table of handles, whose
// numbers start above 32 so that no handle reads as one of Windows' error codes.
#pragma once

#include <string>

#include "session_impl.h"

namespace win {

// Upper case, no directory, no extension, at most 8 characters.
std::string ModuleNameOf(const std::string& file);
// Words of a command line: blanks separate, double quotes group and are dropped.
std::vector<std::string> SplitCommandLine(const std::string& line);
// The file a module name or path stands for, searched in the session's module path; empty when none.
std::string ResolveModuleFile(const std::string& name);

Module* ModuleOf(HINSTANCE h);  // an instance answers its program module
HMODULE FindModule(const std::string& name);
void* OwnSymbol(const Module* m, const char* name);
// LoadLibrary's work: answers the handle, or an error code of 32 or below.
HINSTANCE LoadModuleFile(const std::string& request);
void ReleaseModule(HMODULE h);

}  // namespace win
