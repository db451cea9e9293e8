// Window messages between the SNMP server's hidden window and the transport program's window.
#pragma once

#include "windows.h"

inline constexpr UINT SRVM_BASE = WM_USER;

inline constexpr UINT SRVM_REPLY = SRVM_BASE + 2;                  // transport -> server: cookie, reply unit
inline constexpr UINT SRVM_FAILED = SRVM_BASE + 3;                 // transport -> server: cookie, failure unit
inline constexpr UINT SRVM_REPLY_LOST = SRVM_BASE + 4;             // transport -> server: cookie, requester id
inline constexpr UINT SRVM_SUBMIT = SRVM_BASE + 6;                 // server -> transport: cookie, request unit
inline constexpr UINT SRVM_REGISTER_CLIENT = SRVM_BASE + 7;        // server -> transport: client window
inline constexpr UINT SRVM_UNREGISTER_CLIENT = SRVM_BASE + 8;      // server -> transport: client window
inline constexpr UINT SRVM_QUERY = SRVM_BASE + 10;                 // any -> transport; answers SRVM_QUERY_ANSWER
inline constexpr UINT SRVM_TRAP = SRVM_BASE + 11;                  // transport -> clients: trap unit
inline constexpr UINT SRVM_SEND_PACKET = SRVM_BASE + 101;          // transport -> itself: 1, packet record
inline constexpr UINT SRVM_DATAGRAM = SRVM_BASE + 102;             // transport -> itself: transport id, packet
inline constexpr UINT SRVM_GET_LOCAL_ADDRESS = SRVM_BASE + 103;    // server -> transport: transport id
inline constexpr UINT SRVM_GET_DEFAULT_ADDRESS = SRVM_BASE + 104;  // server -> transport
inline constexpr UINT SRVM_PING = SRVM_BASE + 105;                 // server -> transport; answers 1
inline constexpr UINT SRVM_SOCKET_EVENT = SRVM_BASE + 106;         // sockets -> transport: socket, event

inline constexpr LRESULT SRVM_QUERY_ANSWER = 512;
