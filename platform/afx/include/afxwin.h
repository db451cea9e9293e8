// The class library as the modules include it: the base and the collections, and the window
// classes (windows, message maps, device contexts and GDI objects).
#pragma once

#include "afx.h"
#include "afxcoll.h"
#include "afx_dc.h"
#include "afx_gdi.h"
#include "afx_geometry.h"
#include "afx_msgmap.h"
#include "afx_wnd.h"
