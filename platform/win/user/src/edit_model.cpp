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

bool IsWordChar(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }
}  // namespace

EditModel::EditModel(EditOptions options) : options_(options) { SetLimit(options_.limit); }

void EditModel::SetLimit(size_t limit) { options_.limit = limit == 0 || limit > kMaxLimit ? kMaxLimit : limit; }

std::string EditModel::Filter(std::string_view in) const {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (!options_.multiline && (c == '\r' || c == '\n')) break;  // one line takes the first line only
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

void EditModel::SetText(std::string_view text) {
  text_ = Filter(text);
  anchor_ = caret_ = 0;
  modified_ = false;
  canUndo_ = false;
}

void EditModel::SetSel(long start, long end) {
  const long len = static_cast<long>(text_.size());
  if (start < 0) {
    anchor_ = caret_;
    return;
  }
  if (end < 0 || end > len) end = len;
  start = std::min(start, len);
  anchor_ = static_cast<size_t>(start);
  caret_ = static_cast<size_t>(end);
}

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
  const size_t keep = text_.size() - (SelEnd() - SelStart());
  const size_t room = options_.limit > keep ? options_.limit - keep : 0;
  if (add.size() > room) {
    size_t cut = room;
    if (cut > 0 && add[cut - 1] == '\r') --cut;  // never half a line end
    add.resize(cut);
    r.maxText = true;
  }
  if (add.empty() && !HasSelection()) {
    r.refused = !in.empty();
    return r;
  }
  Remember();
  const size_t at = SelStart();
  text_.replace(at, SelEnd() - at, add);
  anchor_ = caret_ = at + add.size();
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
  if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return EditResult{};  // Ctrl keys: not text
  return ReplaceSel(std::string_view(&c, 1), true);
}

size_t EditModel::LineStartOf(size_t pos) const {
  if (!options_.multiline) return 0;
  const size_t nl = pos == 0 ? std::string::npos : text_.rfind('\n', pos - 1);
  return nl == std::string::npos ? 0 : nl + 1;
}

size_t EditModel::LineEnd(size_t lineStart) const {
  if (!options_.multiline) return text_.size();
  const size_t cr = text_.find("\r\n", lineStart);
  return cr == std::string::npos ? text_.size() : cr;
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
    case EditKey::End:
      to = ctrl ? text_.size() : LineEnd(LineStartOf(caret_));
      break;
    case EditKey::Up:
    case EditKey::Down: {
      if (!options_.multiline) return Key(key == EditKey::Up ? EditKey::Left : EditKey::Right, shift, ctrl);
      const size_t start = LineStartOf(caret_);
      const size_t column = caret_ - start;
      size_t target;
      if (key == EditKey::Up) {
        if (start == 0) break;
        target = LineStartOf(start - 2);
      } else {
        const size_t end = LineEnd(start);
        if (end == text_.size()) break;
        target = end + 2;
      }
      to = std::min(target + column, LineEnd(target));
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
  r.moved = oldAnchor != anchor_ || oldCaret != caret_;
  return r;
}

EditResult EditModel::Undo() {
  if (!canUndo_) return Refused();
  std::swap(text_, undoText_);
  std::swap(anchor_, undoAnchor_);
  std::swap(caret_, undoCaret_);
  modified_ = true;
  EditResult r;
  r.changed = true;
  return r;
}

int EditModel::LineCount() const {
  if (!options_.multiline) return 1;
  int n = 1;
  for (size_t p = text_.find("\r\n"); p != std::string::npos; p = text_.find("\r\n", p + 2)) ++n;
  return n;
}

int EditModel::LineFromChar(long pos) const {
  size_t p = pos < 0 ? SelStart() : std::min(static_cast<size_t>(pos), text_.size());
  if (!options_.multiline) return 0;
  return static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<long>(LineStartOf(p)), '\n'));
}

size_t EditModel::LineIndex(int line) const {
  if (line < 0) return LineStartOf(caret_);
  size_t start = 0;
  for (int i = 0; i < line; ++i) {
    const size_t end = LineEnd(start);
    if (end == text_.size()) return std::string::npos;
    start = end + 2;
  }
  return start;
}

size_t EditModel::LineLength(long pos) const {
  if (pos < 0) {
    const size_t first = LineStartOf(SelStart());
    const size_t last = LineEnd(LineStartOf(SelEnd()));
    return (SelStart() - first) + (last - SelEnd());
  }
  const size_t start = LineStartOf(std::min(static_cast<size_t>(pos), text_.size()));
  return LineEnd(start) - start;
}

std::string EditModel::Line(int line) const {
  const size_t start = LineIndex(line);
  if (start == std::string::npos) return {};
  return text_.substr(start, LineEnd(start) - start);
}

}  // namespace win::user
