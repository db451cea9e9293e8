// libsmi's header, which names a parameter `class` and so is not valid C++ as it stands.
#pragma once
#define class smi_class
#include <smi.h>
#undef class
