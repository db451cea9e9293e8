// Transports of the program and the list that routes packets and socket events to them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "packet.h"
#include "winsock.h"

class Transport {
 public:
  Transport(WORD kind, WORD id, HWND window) : kind_(kind), id_(id), window_(window) {}
  virtual ~Transport() = default;
  Transport(const Transport&) = delete;
  Transport& operator=(const Transport&) = delete;

  // Sends the packet and calls its completion, if it has one, with the outcome.
  virtual void Send(Packet& packet) = 0;
  // A notification of the socket: error and event as WSAAsyncSelect gives them.
  virtual void SocketEvent(WORD error, WORD event) = 0;
  virtual SOCKET Socket() const = 0;
  // The address the transport receives on (4 bytes for UDP over IPv4), empty for none.
  virtual std::vector<uint8_t> LocalAddress() const = 0;
  virtual std::vector<uint8_t> DefaultAddress() const { return {}; }

  WORD Kind() const { return kind_; }
  WORD Id() const { return id_; }
  HWND Window() const { return window_; }

 private:
  WORD kind_;
  WORD id_;
  HWND window_;
};

class TransportList {
 public:
  void Add(std::unique_ptr<Transport> transport);
  void DeleteAll();
  bool Empty() const { return transports_.empty(); }

  Transport* ById(WORD id) const;
  // Routes by the packet's transport type; without such a transport the send ends with 266.
  void Send(Packet& packet) const;
  // Routes to the transport of the socket; an unknown socket is ignored.
  void SocketEvent(SOCKET socket, WORD error, WORD event) const;
  std::vector<uint8_t> LocalAddress(WORD id) const;

 private:
  std::vector<std::unique_ptr<Transport>> transports_;  // the newest first
};
