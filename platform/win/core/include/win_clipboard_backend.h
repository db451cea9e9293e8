// The clipboard's display side: while a display back end is attached, CF_TEXT the session puts on
// its clipboard is offered to the display's other programs, and their text is read when the session
// does not own the display's clipboard. Text crosses this seam in CP1252 with "\r\n" line ends; the
// back end converts at its edge. Without a back end the clipboard is the session's alone.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace win {

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  // The session's clipboard holds text now: the display's clipboard becomes the session's.
  virtual void Offer(const std::string& text) = 0;
  // The session's clipboard was emptied: the session no longer offers text.
  virtual void Withdraw() = 0;
  // Whether another program owns the display's clipboard.
  virtual bool OthersOwn() = 0;
  // That program's text, bounded in size and in the time it may take; none when it did not come.
  virtual std::optional<std::string> Fetch() = 0;
};

void SetClipboardBackend(std::shared_ptr<ClipboardBackend> backend);
std::shared_ptr<ClipboardBackend> GetClipboardBackend();

}  // namespace win
