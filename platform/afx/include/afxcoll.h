// The collection classes: arrays, lists and maps.
#pragma once

#include "afx.h"
#include "afx_array.h"
#include "afx_list.h"
#include "afx_map.h"

#include <functional>

// Calls visit for each element (NULL ones too) of a collection of objects: a CObArray, CObList,
// CMapWordToOb or CMapStringToOb, or a class derived from one. FALSE for any other object.
BOOL AfxForEachObjectElement(const CObject* pOb, const std::function<void(CObject*)>& visit);
