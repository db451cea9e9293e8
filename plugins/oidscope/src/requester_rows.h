// The message description rows of a requester of the SNMP server ("SNMP GETS", "SNMP TAB").
#pragma once

#include "description.h"

extern const DescriptionRow kRequesterRows[];
