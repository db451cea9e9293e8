// The Windows 3.1 interface of the desktop session: KERNEL, USER and GDI.
#pragma once

#include "wintypes.h"

#if __has_include("win_kernel.h")
#include "win_kernel.h"
#endif
#if __has_include("win_user.h")
#include "win_user.h"
#endif
#if __has_include("win_gdi.h")
#include "win_gdi.h"
#endif
#if __has_include("win_controls.h")
#include "win_controls.h"
#endif
