// DrawText: lines (or one line), word wrapping, alignment in the rectangle, tab expansion and the
// "&" mnemonic (underlined; "&&" shows one "&").
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "blit.h"
#include "text.h"

using namespace win::gdi;

namespace {

struct Line {
  std::string text;
  int mnemonic = -1;  // index of the underlined character, or -1
  int width = 0;
};

struct Layout {
  DcObj& dc;
  RealFont& f;
  UINT fmt;
  TabStops tabs;

  int Width(const std::string& s) {
    // Measured from position 0, so tab stops count from the start of the line and not from the
    // edge of the surface.
    if (fmt & DT_EXPANDTABS) return TabbedRun(dc, f, 0, 0, s.data(), static_cast<int>(s.size()), tabs, false, nullptr);
    return RunWidth(f, s.data(), static_cast<int>(s.size()));
  }
};

// Removes the prefix characters; answers the index of the last marked character.
std::string StripPrefixes(const std::string& s, int& mnemonic) {
  std::string out;
  mnemonic = -1;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    if (i + 1 >= s.size()) break;  // a lone "&" at the end shows nothing
    // The index counts characters of the output, where earlier prefixes are already gone: "a&&b
    // &Cd" becomes "a&b Cd" with mnemonic 4.
    if (s[i + 1] != '&') mnemonic = static_cast<int>(out.size());
    // Takes the character after the prefix as well, so the second half of "&&" is not read as a
    // new prefix.
    out += s[++i];
  }
  return out;
}

// Greedy wrapping at blanks; a word longer than the line is cut between characters.
void Wrap(Layout& lay, const std::string& para, int mnemonic, int width, std::vector<Line>& out) {
  size_t start = 0;
  while (true) {
    while (start < para.size() && start > 0 && para[start] == ' ') ++start;  // blanks at a break vanish
    std::string rest = para.substr(start);
    // A single character is accepted even if it is too wide, as it cannot be split further.
    if (lay.Width(rest) <= width || rest.size() <= 1) {
      Line l{rest, mnemonic >= static_cast<int>(start) ? mnemonic - static_cast<int>(start) : -1, 0};
      out.push_back(l);
      return;
    }
    size_t end = 0, lastBreak = std::string::npos;
    for (size_t i = 1; i <= rest.size(); ++i) {
      if (lay.Width(rest.substr(0, i)) > width) break;
      end = i;
      // Remembers the last blank whose preceding text still fits. If nine characters fit, "one two
      // three" breaks at index 7, giving "one two"; the next round skips the blank and continues
      // with "three".
      if (i < rest.size() && rest[i] == ' ') lastBreak = i;
    }
    // At least one character is taken, so the loop advances even when the width is zero or
    // negative.
    size_t cut = lastBreak != std::string::npos ? lastBreak : std::max<size_t>(end, 1);
    std::string piece = rest.substr(0, cut);
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    int m = mnemonic - static_cast<int>(start);
    // The mnemonic belongs only to the piece that contains it, counted from the start of that
    // piece.
    out.push_back(Line{piece, m >= 0 && m < static_cast<int>(piece.size()) ? m : -1, 0});
    start += cut;
  }
}

}  // namespace

int DrawText(HDC hdc, LPCSTR text, int count, LPRECT r, UINT fmt) {
  DcObj* dc = DcObject(hdc);
  if (!dc || !text || !r) return 0;
  size_t n = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
  RealFont& f = DcFont(*dc);
  int perTab = (fmt & DT_TABSTOP) ? static_cast<int>(fmt >> 8 & 0xFF) : 8;
  Layout lay{*dc, f, fmt, TabStops{0, nullptr, 0, perTab * f.aveWidth}};
  RECT dr = ToDeviceRect(dc->st, *r);
  int lineHeight = f.height + ((fmt & DT_EXTERNALLEADING) ? f.externalLeading : 0);

  std::vector<std::string> paras;
  std::string all(text, n);
  if (fmt & DT_SINGLELINE) {
    paras.push_back(all);
  } else {
    size_t i = 0, from = 0;
    for (; i < all.size(); ++i) {
      if (all[i] != '\r' && all[i] != '\n') continue;
      paras.push_back(all.substr(from, i - from));
      // "\r\n" counts as one line break.
      if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
      from = i + 1;
    }
    // A final line break adds no empty line, but empty text still gives one: "a\r\nb\n" yields "a"
    // and "b".
    if (from < all.size() || paras.empty()) paras.push_back(all.substr(from));
  }
  std::vector<Line> lines;
  for (const std::string& p : paras) {
    int m = -1;
    std::string shown = (fmt & DT_NOPREFIX) ? p : StripPrefixes(p, m);
    if ((fmt & DT_WORDBREAK) && !(fmt & DT_SINGLELINE))
      Wrap(lay, shown, m, dr.right - dr.left, lines);
    else
      lines.push_back(Line{shown, m, 0});
  }
  int widest = 0;
  // Widths are filled in only now, since wrapping leaves them at 0.
  for (Line& l : lines) widest = std::max(widest, l.width = lay.Width(l.text));
  int total = lineHeight * static_cast<int>(lines.size());

  if (fmt & DT_CALCRECT) {
    POINT a = ToLogical(dc->st, POINT{dr.left, dr.top}), b = ToLogical(dc->st, POINT{dr.left + widest, dr.top + total});
    // Only right and bottom change, and nothing is drawn. The differences are taken in logical
    // units, so where y grows upwards bottom ends up smaller than top.
    r->right = r->left + (b.x - a.x);
    r->bottom = r->top + (b.y - a.y);
    return ToLogicalY(dc->st, total);
  }
  int y = dr.top;
  if (fmt & DT_SINGLELINE) {
    if (fmt & DT_VCENTER)
      y = dr.top + (dr.bottom - dr.top - lineHeight) / 2;
    else if (fmt & DT_BOTTOM)
      y = dr.bottom - lineHeight;
  }
  const RECT* clip = (fmt & DT_NOCLIP) ? nullptr : &dr;
  uint32_t ink = PixelOf(*dc, dc->st.textColor);
  for (const Line& l : lines) {
    int x = dr.left;
    if (fmt & DT_CENTER)
      x = dr.left + (dr.right - dr.left - l.width) / 2;
    else if (fmt & DT_RIGHT)
      x = dr.right - l.width;
    int len = static_cast<int>(l.text.size());
    if (fmt & DT_EXPANDTABS)
      TabbedRun(*dc, f, x, y, l.text.data(), len, lay.tabs, true, clip);
    else
      DrawRun(*dc, f, x, y, l.text.data(), len, nullptr, clip);
    if (l.mnemonic >= 0) {
      // The text before the mnemonic is measured in the same way as the whole line, so the
      // underline also lands correctly after expanded tabs.
      int ux = x + lay.Width(l.text.substr(0, static_cast<size_t>(l.mnemonic)));
      int uw = f.Advance(static_cast<BYTE>(l.text[static_cast<size_t>(l.mnemonic)]));
      RECT u{ux, y + f.ascent + 1, ux + uw, y + f.ascent + 2};
      PatFill(*dc, clip ? Intersect(u, *clip) : u, SolidPaint(ink), 0xF0);
    }
    y += lineHeight;
  }
  // Measured from the top of the rectangle to the end of the last line, so it includes the shift
  // from vertical alignment: a 16-pixel line centred in 100 pixels starts at 42 and gives 58 in
  // MM_TEXT.
  return ToLogicalY(dc->st, y - dr.top);
}
