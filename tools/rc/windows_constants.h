// The Windows constants scripts use without including anything: window, dialog and control
// styles, virtual keys and the standard dialog command ids.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qvlrc {

std::optional<uint32_t> WindowsConstant(const std::string& name);

}  // namespace qvlrc
