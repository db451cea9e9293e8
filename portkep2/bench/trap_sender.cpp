// Sends SNMPv1 traps to 127.0.0.1 at a fixed rate for a fixed time, for scripts/bench-transport:
//   portkep2_trap_sender PORT RATE SECONDS    prints "sent N"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "support/snmp_units.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: portkep2_trap_sender PORT RATE SECONDS\n");
    return 2;
  }
  int port = std::atoi(argv[1]);
  double rate = std::atof(argv[2]);
  double seconds = std::atof(argv[3]);
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  units::Bytes trap = units::Trap(12345, "public");
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  long sent = 0, total = static_cast<long>(rate * seconds);
  // Paced in steps of a fraction of a millisecond: at each step, what the rate owes so far goes out.
  while (sent < total) {
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    long due = std::min(total, static_cast<long>(elapsed * rate) + 1);
    for (; sent < due; ++sent)
      if (sendto(fd, trap.data(), trap.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  close(fd);
  std::printf("sent %ld\n", sent);
  return 0;
}
