// The display side of the clipboard, set by the display back end and used by USER's clipboard.
#include "win_clipboard_backend.h"

namespace win {
namespace {
std::shared_ptr<ClipboardBackend>& Backend() {
  static std::shared_ptr<ClipboardBackend> backend;
  return backend;
}
}  // namespace

void SetClipboardBackend(std::shared_ptr<ClipboardBackend> backend) { Backend() = std::move(backend); }
std::shared_ptr<ClipboardBackend> GetClipboardBackend() { return Backend(); }

}  // namespace win
