// What made a transport start-up fail, for the log line beside the box: the box keeps its one text
// ("TCP/IP stack cannot be initialized"), the line names the port, the address and the error, and who
// holds the port when it can be known.
#pragma once

#include <string>

#include "transport_settings.h"
#include "wintypes.h"

std::string TransportFailureCause(WORD status, int socketError, const TransportSettings& settings);

// The processes (pid and name) that hold a UDP socket bound to port, as /proc shows them; empty
// when none can be seen.
std::string UdpPortHolders(WORD port);
