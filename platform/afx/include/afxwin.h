// The class library as the modules include it. The window classes join the base and the collections
// here when the window layer exists.
#pragma once

#include "afx.h"
#include "afxcoll.h"
