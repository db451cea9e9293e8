// The text, selection, limit and undo of an edit control, without a window. Positions are byte offsets
// into the CP1252 text; multi-line text keeps Windows' "\r\n" line ends. With a wrap width, lines
// also break at blanks (a word too long for a line between characters); the line calls count those
// wrapped lines, as the edit control's messages do.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win::user {

enum class EditCase { Asis, Upper, Lower };
enum class EditKey { Left, Right, Home, End, Up, Down, Delete };

struct EditOptions {
  bool multiline = false;
  bool readOnly = false;
  EditCase letterCase = EditCase::Asis;
  size_t limit = 30000;  // Windows' initial limit
  int maxLines = 0;      // multi-line: typing that would need more lines is refused (0: no bound)
};

// What an edit did, so the control can send EN_UPDATE/EN_CHANGE, EN_MAXTEXT or beep.
struct EditResult {
  bool changed = false;   // the text changed
  bool moved = false;     // only the selection or caret moved
  bool maxText = false;   // input was cut at the limit
  bool refused = false;   // nothing could be done (read-only, limit reached, nothing to delete)
};

class EditModel {
 public:
  explicit EditModel(EditOptions options = {});

  const std::string& Text() const { return text_; }
  const EditOptions& Options() const { return options_; }
  // Replaces the whole text (WM_SETTEXT): no undo, not modified, caret at the start. The limit does not
  // apply, as in Windows; the letter case does.
  void SetText(std::string_view text);
  void SetReadOnly(bool readOnly) { options_.readOnly = readOnly; }
  void SetLimit(size_t limit);  // 0: the largest a 16-bit edit holds
  void SetMaxLines(int lines) { options_.maxLines = lines; }
  size_t Limit() const { return options_.limit; }

  size_t SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  size_t SelEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  size_t Caret() const { return caret_; }
  bool HasSelection() const { return anchor_ != caret_; }
  std::string Selected() const { return text_.substr(SelStart(), SelEnd() - SelStart()); }
  // EM_SETSEL: positions past the end are the end; start -1 removes the selection, leaving the caret.
  void SetSel(long start, long end);

  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // Replaces the selection with text (typing, pasting, EM_REPLACESEL). fromUser is false for
  // EM_REPLACESEL, which read-only does not stop.
  EditResult ReplaceSel(std::string_view text, bool fromUser);
  EditResult Char(char c);  // WM_CHAR: printable characters, backspace, Enter and Tab in multi-line
  EditResult Key(EditKey key, bool shift, bool ctrl);
  EditResult Clear();       // WM_CLEAR and the cut half of WM_CUT

  bool CanUndo() const { return canUndo_; }
  EditResult Undo();        // swaps the text with the one before the last change, so undo undoes itself
  void EmptyUndo() { canUndo_ = false; }

  // Word wrap of a multi-line text: lines no wider than width as measure gives it (0: no wrap).
  using Measure = std::function<int(std::string_view)>;
  void SetWrap(int width, Measure measure);
  // The text with "\r\r\n" at each wrapped line's end (EM_FMTLINES).
  std::string TextWithSoftBreaks() const;

  // Lines (a single-line edit is one line).
  int LineCount() const;
  int LineFromChar(long pos) const;     // -1: the line of the selection's start
  size_t LineIndex(int line) const;     // -1: the caret's line; npos past the last line
  size_t LineLength(long pos) const;    // -1: the unselected characters of the selection's lines
  std::string Line(int line) const;

 private:
  // A line as shown: the text from start, length characters, then a line end or the next line.
  struct Span {
    size_t start;
    size_t length;
    bool hardEnd;  // "\r\n" follows
  };
  std::string Filter(std::string_view text) const;
  void Remember();
  const std::vector<Span>& Spans() const;
  size_t SpanOf(size_t pos) const;
  size_t LineEnd(size_t lineStart) const;
  size_t LineStartOf(size_t pos) const;
  void WrapLine(size_t start, size_t end, std::vector<Span>* out) const;

  EditOptions options_;
  std::string text_;
  size_t anchor_ = 0;
  size_t caret_ = 0;
  bool modified_ = false;
  bool canUndo_ = false;
  std::string undoText_;
  size_t undoAnchor_ = 0;
  size_t undoCaret_ = 0;
  int wrapWidth_ = 0;
  Measure measure_;
  mutable std::vector<Span> spans_;
  mutable bool spansValid_ = false;  // cleared whenever the text or the wrap changes
};

}  // namespace win::user
