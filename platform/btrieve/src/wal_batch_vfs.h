// A VFS over SQLite's default one that hands a commit's WAL frames to the system in one write instead
// of two per frame. The frames reach the system before the commit returns, so a commit is as durable
// as without it; it only spares system calls.
#pragma once

namespace btrieve {

// The VFS's name for sqlite3_open_v2, registered on the first call.
const char* WalBatchVfs();

}  // namespace btrieve
