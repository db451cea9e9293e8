// What the debug reset needs of the resource manager.
#pragma once

namespace win::kernel {

void ForgetLoadedResources();

}  // namespace win::kernel
