/*
 * Holds an edit control's text with one selection and one level of undo, and divides the text into
 * lines on demand. Char, Clear and the Delete key reduce their work to a selection that ReplaceSel
 * then replaces, so filtering, the limit, the line budget and undo are handled in one place. The
 * other keys move only the caret and anchor. The line calls read a cached list of spans, so code
 * that changes the text or the wrap must clear spansValid_ before the next line call. Each edit
 * answers with a result from which the caller decides what to repaint and report.
 */
#include "edit_model.h"

#include <algorithm>

#include "win_strings.h"

namespace win::user {

namespace {
constexpr size_t kMaxLimit = 0xFFFE;

EditResult Refused() {
  EditResult r;
  r.refused = true;
  return r;
}

// Punctuation counts as part of a word here, so Ctrl+arrow stops only around blanks, tabs and line
// ends.
bool IsWordChar(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

// The initial limit goes through SetLimit too, so an option of 0 or one too large is brought into
// range from the start.
EditModel::EditModel(EditOptions options) : options_(options) { SetLimit(options_.limit); }

void EditModel::SetLimit(size_t limit) { options_.limit = limit == 0 || limit > kMaxLimit ? kMaxLimit : limit; }

// Brings incoming text into the stored form. The result can be longer than the input, since "a\nb"
// becomes "a\r\nb", so ReplaceSel measures against the limit only after this step.
std::string EditModel::Filter(std::string_view in) const {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (!options_.multiline && (c == '\r' || c == '\n')) break;  // one line takes the first line only
    // Near the end of the input substr returns fewer than three characters, so the comparison just
    // fails. Skipping the sequence means that text read with soft breaks and put back does not
    // gain line ends.
    if (options_.multiline && in.substr(i, 3) == "\r\r\n") {
      i += 2;  // a soft line break from EM_FMTLINES: the lines wrap again by themselves
      continue;
    }
    if (options_.multiline && c == '\n' && (i == 0 || in[i - 1] != '\r')) {
      out += "\r\n";  // a bare line feed becomes Windows' line end
      continue;
    }
    out += c;
  }
  if (options_.letterCase == EditCase::Upper) AnsiUpperBuff(out.data(), static_cast<UINT>(out.size()));
  if (options_.letterCase == EditCase::Lower) AnsiLowerBuff(out.data(), static_cast<UINT>(out.size()));
  return out;
}

// Writes the text directly instead of through ReplaceSel, so the line budget does not refuse it
// either. The old undo text may remain in memory, but canUndo_ keeps it out of use.
void EditModel::SetText(std::string_view text) {
  text_ = Filter(text);
  spansValid_ = false;
  anchor_ = caret_ = 0;
  modified_ = false;
  canUndo_ = false;
}

void EditModel::SetSel(long start, long end) {
  const long len = static_cast<long>(text_.size());
  // A negative start ignores end altogether and collapses the selection at the caret.
  if (start < 0) {
    anchor_ = caret_;
    return;
  }
  if (end < 0 || end > len) end = len;
  start = std::min(start, len);
  // The ends are not sorted: SetSel(8, 3) leaves the anchor at 8 and the caret at 3, while
  // SelStart still answers 3. Dragging to the left depends on this.
  anchor_ = static_cast<size_t>(start);
  caret_ = static_cast<size_t>(end);
}

// Takes a full copy of the text and selection, replacing the one kept before. It must run before
// the text changes.
void EditModel::Remember() {
  undoText_ = text_;
  undoAnchor_ = anchor_;
  undoCaret_ = caret_;
  canUndo_ = true;
}

EditResult EditModel::ReplaceSel(std::string_view in, bool fromUser) {
  EditResult r;
  if (fromUser && options_.readOnly) {
    r.refused = true;
    return r;
  }
  std::string add = Filter(in);
  // What stays once the selection is gone counts against the limit. With a limit of 10, 9
  // characters and 2 selected, keep is 7 and room is 3, so a paste of 5 is cut to 3 and maxText is
  // set.
  const size_t keep = text_.size() - (SelEnd() - SelStart());
  // SetText can load more than the limit; the comparison then gives a room of 0 instead of letting
  // the unsigned subtraction wrap round.
  const size_t room = options_.limit > keep ? options_.limit - keep : 0;
  if (add.size() > room) {
    size_t cut = room;
    if (cut > 0 && add[cut - 1] == '\r') --cut;  // never half a line end
    add.resize(cut);
    r.maxText = true;
  }
  // Nothing to insert and nothing to remove. Empty input is simply no change, but input that was
  // filtered or cut away entirely counts as refused.
  if (add.empty() && !HasSelection()) {
    r.refused = !in.empty();
    return r;
  }
  // LineCount is at least 1, so 0 can stand for "no budget to check". The old undo text is copied
  // only when the edit might have to be taken back.
  const int linesBefore = options_.maxLines > 0 && fromUser ? LineCount() : 0;
  const std::string oldUndo = linesBefore ? undoText_ : std::string();
  const bool oldCanUndo = canUndo_;
  const size_t oldUndoAnchor = undoAnchor_, oldUndoCaret = undoCaret_;
  Remember();
  const size_t at = SelStart();
  text_.replace(at, SelEnd() - at, add);
  spansValid_ = false;
  anchor_ = caret_ = at + add.size();
  // Both tests are needed: text already over the budget may still be edited while it gains no
  // line. With a budget of 4, going from 4 lines to 5 is refused, while staying at 6 is accepted.
  if (linesBefore && LineCount() > options_.maxLines && LineCount() > linesBefore) {
    // No room below the last line shown: the edit stays as it was, undo included.
    text_ = std::move(undoText_);
    anchor_ = undoAnchor_;
    caret_ = undoCaret_;
    undoText_ = oldUndo;
    undoAnchor_ = oldUndoAnchor;
    undoCaret_ = oldUndoCaret;
    canUndo_ = oldCanUndo;
    spansValid_ = false;
    return Refused();
  }
  modified_ = true;
  r.changed = true;
  return r;
}

EditResult EditModel::Clear() {
  if (!HasSelection() || options_.readOnly) return Refused();
  return ReplaceSel("", true);
}

EditResult EditModel::Char(char c) {
  if (options_.readOnly) return Refused();
  if (c == '\b') {
    // Without a selection, Backspace first selects the character before the caret, or both bytes
    // of a line end, and lets ReplaceSel delete it. Undo therefore brings the character back
    // selected.
    if (!HasSelection()) {
      if (caret_ == 0) return Refused();
      const bool lineEnd = caret_ >= 2 && text_.compare(caret_ - 2, 2, "\r\n") == 0;
      anchor_ = caret_ - (lineEnd ? 2 : 1);
    }
    return ReplaceSel("", true);
  }
  if (c == '\r' || c == '\n') {
    if (!options_.multiline) return Refused();
    return ReplaceSel("\r\n", true);
  }
  if (c == '\t' && !options_.multiline) return Refused();
  // The unsigned cast matters for accented letters: 0xE9 is negative as a signed char and would
  // otherwise be taken for a control code. The empty result causes neither a beep nor a repaint.
  if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return EditResult{};  // Ctrl keys: not text
  return ReplaceSel(std::string_view(&c, 1), true);
}

void EditModel::SetWrap(int width, Measure measure) {
  // measure is tested here, before the next line moves it away. It is called later, whenever the
  // lines are rebuilt, so whatever it captures must stay valid until it is replaced.
  wrapWidth_ = options_.multiline && measure ? std::max(0, width) : 0;
  measure_ = std::move(measure);
  spansValid_ = false;
}

// Greedy: whole words (with the blanks after them) while they fit; a first word wider than the line
// is cut between characters, at least one character a line.
void EditModel::WrapLine(size_t start, size_t end, std::vector<Span>* out) const {
  // An empty line still gets a span of length 0, so blank lines are counted and can hold the
  // caret.
  if (wrapWidth_ <= 0 || start == end) {
    out->push_back({start, end - start, false});
    return;
  }
  const std::string_view text(text_);
  size_t pos = start;
  while (pos < end) {
    size_t fit = pos;
    for (size_t k = pos; k < end;) {
      size_t wordEnd = k;
      while (wordEnd < end && !IsBlank(text[wordEnd])) ++wordEnd;
      // The word is measured from the line's start without its trailing blanks, which may hang
      // over the edge. With a width of 8 and characters 1 wide, "aaa bbb ccc" gives "aaa bbb " and
      // then "ccc".
      if (wordEnd > k && measure_(text.substr(pos, wordEnd - pos)) > wrapWidth_) break;
      while (wordEnd < end && IsBlank(text[wordEnd])) ++wordEnd;
      fit = k = wordEnd;
    }
    // Not even the first word fits. One character is taken regardless of its width, so pos moves
    // on and the loop ends; at width 3, "abcdefg" becomes "abc", "def" and "g".
    if (fit == pos) {
      fit = pos + 1;
      while (fit < end && measure_(text.substr(pos, fit + 1 - pos)) <= wrapWidth_) ++fit;
    }
    out->push_back({pos, fit - pos, false});
    pos = fit;
  }
}

// Rebuilds the lines only after a change and yields at least one span, even for empty text. The
// reference shows the current lines only until the next change of text or wrap.
const std::vector<EditModel::Span>& EditModel::Spans() const {
  if (spansValid_) return spans_;
  spans_.clear();
  if (!options_.multiline) {
    spans_.push_back({0, text_.size(), false});
  } else {
    for (size_t start = 0;;) {
      // Text that ends in a line end gets an empty last line: "a\r\n" gives a span at 0 of length
      // 1 and another at 3 of length 0.
      const size_t cr = text_.find("\r\n", start);
      WrapLine(start, cr == std::string::npos ? text_.size() : cr, &spans_);
      if (cr == std::string::npos) break;
      // WrapLine leaves hardEnd false on its pieces; only the last piece of the paragraph is
      // followed by the real line end.
      spans_.back().hardEnd = true;
      start = cr + 2;
    }
  }
  spansValid_ = true;
  return spans_;
}

// The line holding pos: the last that starts at or before it (a wrapped line's end is the next
// line's start; the "\r\n" belongs to the line before it).
size_t EditModel::SpanOf(size_t pos) const {
  const std::vector<Span>& spans = Spans();
  auto it = std::upper_bound(spans.begin(), spans.end(), pos, [](size_t p, const Span& s) { return p < s.start; });
  return it == spans.begin() ? 0 : static_cast<size_t>(it - spans.begin()) - 1;
}

size_t EditModel::LineStartOf(size_t pos) const { return Spans()[SpanOf(pos)].start; }

size_t EditModel::LineEnd(size_t lineStart) const {
  const Span& s = Spans()[SpanOf(lineStart)];
  return s.start + s.length;
}

std::string EditModel::TextWithSoftBreaks() const {
  const std::vector<Span>& spans = Spans();
  std::string out;
  for (size_t i = 0; i < spans.size(); ++i) {
    out.append(text_, spans[i].start, spans[i].length);
    if (spans[i].hardEnd) out += "\r\n";
    else if (i + 1 < spans.size()) out += "\r\r\n";
  }
  return out;
}

EditResult EditModel::Key(EditKey key, bool shift, bool ctrl) {
  EditResult r;
  size_t to = caret_;
  switch (key) {
    case EditKey::Left:
      if (!shift && HasSelection()) {
        to = SelStart();
      } else if (ctrl) {
        while (to > 0 && !IsWordChar(text_[to - 1])) --to;
        while (to > 0 && IsWordChar(text_[to - 1])) --to;
      } else if (to > 0) {
        // A line end is crossed in one step, so the arrow does not stop between "\r" and "\n".
        to -= (to >= 2 && text_.compare(to - 2, 2, "\r\n") == 0) ? 2 : 1;
      }
      break;
    case EditKey::Right:
      if (!shift && HasSelection()) {
        to = SelEnd();
      } else if (ctrl) {
        while (to < text_.size() && IsWordChar(text_[to])) ++to;
        while (to < text_.size() && !IsWordChar(text_[to])) ++to;
      } else if (to < text_.size()) {
        to += text_.compare(to, 2, "\r\n") == 0 ? 2 : 1;
      }
      break;
    case EditKey::Home:
      to = ctrl ? 0 : LineStartOf(caret_);
      break;
    case EditKey::End: {
      if (ctrl) {
        to = text_.size();
        break;
      }
      const Span& line = Spans()[SpanOf(caret_)];
      to = line.start + line.length;
      // A wrapped line's end is the next line's start: stop before its last blank instead.
      if (!line.hardEnd && SpanOf(caret_) + 1 < Spans().size() && line.length > 0) --to;
      break;
    }
    case EditKey::Up:
    case EditKey::Down: {
      if (!options_.multiline) return Key(key == EditKey::Up ? EditKey::Left : EditKey::Right, shift, ctrl);
      const size_t i = SpanOf(caret_);
      // The column is a count of bytes, not a width on screen. Moving from column 7 to a line of 3
      // characters puts the caret at that line's end.
      const size_t column = caret_ - Spans()[i].start;
      // On the first or last line the caret stays put, but without Shift the code below still
      // drops the selection.
      if (key == EditKey::Up ? i == 0 : i + 1 >= Spans().size()) break;
      const Span& target = Spans()[key == EditKey::Up ? i - 1 : i + 1];
      to = target.start + std::min(column, target.length);
      break;
    }
    case EditKey::Delete:
      if (options_.readOnly) return Refused();
      if (shift && HasSelection()) return Clear();  // Shift+Del is cut; the control copies first
      if (!HasSelection()) {
        if (caret_ >= text_.size()) return Refused();
        caret_ += text_.compare(caret_, 2, "\r\n") == 0 ? 2 : 1;
      }
      return ReplaceSel("", true);
  }
  const size_t oldAnchor = anchor_, oldCaret = caret_;
  caret_ = to;
  if (!shift) anchor_ = to;
  // Both ends are compared because dropping a selection can leave the caret where it was and still
  // need a repaint.
  r.moved = oldAnchor != anchor_ || oldCaret != caret_;
  return r;
}

EditResult EditModel::Undo() {
  if (!canUndo_) return Refused();
  // Text, anchor and caret are swapped together, since the offsets are valid only for the text
  // they were saved with.
  std::swap(text_, undoText_);
  spansValid_ = false;
  std::swap(anchor_, undoAnchor_);
  std::swap(caret_, undoCaret_);
  modified_ = true;
  EditResult r;
  r.changed = true;
  return r;
}

int EditModel::LineCount() const { return static_cast<int>(Spans().size()); }

int EditModel::LineFromChar(long pos) const {
  const size_t p = pos < 0 ? SelStart() : std::min(static_cast<size_t>(pos), text_.size());
  return static_cast<int>(SpanOf(p));
}

size_t EditModel::LineIndex(int line) const {
  if (line < 0) return LineStartOf(caret_);
  if (static_cast<size_t>(line) >= Spans().size()) return std::string::npos;
  return Spans()[static_cast<size_t>(line)].start;
}

size_t EditModel::LineLength(long pos) const {
  if (pos < 0) {
    // Counts what lies before the selection on its first line and after it on its last. For
    // "hello" with 1 to 3 selected that is 1 + 2 = 3.
    const size_t first = LineStartOf(SelStart());
    const size_t last = LineEnd(LineStartOf(SelEnd()));
    return (SelStart() - first) + (last - SelEnd());
  }
  return Spans()[SpanOf(std::min(static_cast<size_t>(pos), text_.size()))].length;
}

std::string EditModel::Line(int line) const {
  // A line number out of range gives an empty string, and the line end is not part of the answer.
  if (line < 0 || static_cast<size_t>(line) >= Spans().size()) return {};
  const Span& s = Spans()[static_cast<size_t>(line)];
  return text_.substr(s.start, s.length);
}

}  // namespace win::user
