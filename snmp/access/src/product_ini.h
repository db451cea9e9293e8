// The product INI file the SNMP settings live in.
#pragma once

inline constexpr char kProductIni[] = "TOLVEX20.INI";
