// The lines a threshold gives the control-room report: its settings, value, levels and alarms, each
// from a language text used as a format (one optional tab between label and value).
#pragma once

#include <string>
#include <vector>

namespace thresh {

class ThresholdObject;

void AppendReportLines(ThresholdObject& threshold, std::vector<std::string>& lines);

}  // namespace thresh
