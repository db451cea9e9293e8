// Names a plug-in exports with C linkage (QV_REGISTERDLL, WEP, gates). Everything else of the
// framework stays inside the module, so each module keeps its own statics.
#pragma once

#define QV_EXPORT extern "C" __attribute__((visibility("default")))

// C++ interfaces a host library offers the host task and tests.
#define QV_HOST_API __attribute__((visibility("default")))
