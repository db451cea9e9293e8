// The test writer of trap files of the previous layout.
#pragma once

#include <cstdint>
#include <vector>

#include "table_fixture.h"

namespace btr_test {

// Writes QVTRAP2.DAT in the previous layout (or, with another record length, a file of neither
// layout) with count records; answers the records as written.
std::vector<std::vector<uint8_t>> WriteOldFile(TableTest& test, int count, uint16_t recordLength = 475);

}  // namespace btr_test
