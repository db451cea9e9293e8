// Lays out what was read from the modules as a book: the tree with its index chains, the trap
// records, and the texts fitted into the format's limits.
#pragma once
#include "mib_model.h"
#include "mib_reader.h"
#include "oidbook_writer.h"

namespace mibc {

// Throws oidbook_writer::BookError when the format cannot hold the book.
oidbook_writer::BookWriter AssembleBook(Mibs mibs, const Report& report);

}  // namespace mibc
