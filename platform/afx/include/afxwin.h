// The class library as the modules include it: the base and the collections, and the window
// classes (windows, message maps, device contexts and GDI objects; dialogs, controls and menus
// with USER's controls).
#pragma once

#include "afx.h"
#include "afxcoll.h"
#include "afx_dc.h"
#include "afx_gdi.h"
#include "afx_geometry.h"
#include "afx_msgmap.h"
#include "afx_wnd.h"
#if __has_include("win_controls.h")
#include "afx_ctl.h"
#include "afx_commdlg.h"
#include "afx_dialog.h"
#include "afx_frame.h"
#include "afx_menu.h"
#endif
