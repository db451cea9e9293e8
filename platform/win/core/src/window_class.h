/*
 * Lets window creation find a class by name or atom.
 */
#pragma once

#include "session_impl.h"

namespace win {
WindowClass* FindClass(LPCSTR name, HINSTANCE hInstance);
}
