// The class library's non-window base: objects and run-time classes, exceptions, strings, files,
// archives and diagnostics.
#pragma once

#include "windows.h"

#include "afx_archive.h"
#include "afx_dump.h"
#include "afx_exception.h"
#include "afx_file.h"
#include "afx_object.h"
#include "afx_string.h"
#include "afx_winapp.h"
