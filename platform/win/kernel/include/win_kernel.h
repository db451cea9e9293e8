// KERNEL of the desktop session, the part that needs no tasks or windows: global memory,
// resources, profiles, files and paths, strings and formatting.
#pragma once

#include "wintypes.h"
#include "win_files.h"
#include "win_format.h"
#include "win_memory.h"
#include "win_paths.h"
#include "win_profile.h"
#include "win_resource_api.h"
#include "win_resources.h"
#include "win_strings.h"
