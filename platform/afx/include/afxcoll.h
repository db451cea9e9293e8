// The collection classes: arrays, lists and maps.
#pragma once

#include "afx.h"
#include "afx_array.h"
#include "afx_list.h"
#include "afx_map.h"
