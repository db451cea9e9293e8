/*
 * Turns the text of an XPM file into an image of 0xAARRGGBB pixels. The C source is not parsed:
 * the quoted strings are pulled out in file order, each with its line number, and what a string
 * means depends only on its position. The first holds the sizes, the next n the colours and the h
 * after those the pixel rows. Colour lines fill a palette keyed by pixel code, so they must all be
 * read before the rows, which are looked up in it. Malformed input ends in a CompileError; no
 * partial image is returned.
 */
#include "xpm.h"

#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "rc_error.h"
#include "source_file.h"

namespace qvlrc {

namespace {

// A quoted string without its quotes, with its line kept so that later errors can point into the
// XPM file.
struct Str {
  std::string text;
  int line;
};

// The quoted strings of the file in order, comments skipped.
std::vector<Str> Strings(const std::string& path) {
  std::string s;
  if (const SourceRead r = ReadSourceFile(path, &s); r != SourceRead::Ok)
    throw CompileError(Location{path, 0}, r == SourceRead::Missing ? "cannot open the image" : Describe(r, path));
  std::vector<Str> out;
  int line = 1;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n') ++line;
    else if (s.compare(i, 2, "/*") == 0) {
      const size_t e = s.find("*/", i + 2);
      if (e == std::string::npos) throw CompileError(Location{path, line}, "unterminated comment");
      // The jump to the comment's end bypasses the newline test above, so its newlines are counted
      // here to keep later line numbers right.
      for (size_t k = i; k < e; ++k) line += s[k] == '\n';
      i = e + 1;
    } else if (s[i] == '"') {
      const size_t e = s.find('"', i + 1);
      const size_t nl = s.find('\n', i + 1);
      // A string must close on the line it starts on, which is why the line count needs no update
      // after one.
      if (e == std::string::npos || (nl != std::string::npos && nl < e))
        throw CompileError(Location{path, line}, "unterminated string");
      out.push_back({s.substr(i + 1, e - i - 1), line});
      i = e;
    }
  }
  return out;
}

std::optional<uint32_t> NamedColour(std::string name) {
  static const std::unordered_map<std::string, uint32_t> colours = {
      {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000}, {"green", 0x00FF00},
      {"blue", 0x0000FF}, {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF}, {"magenta", 0xFF00FF},
      {"gray", 0xBEBEBE}, {"grey", 0xBEBEBE}, {"darkgray", 0xA9A9A9}, {"darkgrey", 0xA9A9A9},
      {"lightgray", 0xD3D3D3}, {"lightgrey", 0xD3D3D3}, {"navy", 0x000080},
      {"maroon", 0x800000}, {"olive", 0x808000}, {"purple", 0x800080}, {"teal", 0x008080},
      {"silver", 0xC0C0C0}, {"orange", 0xFFA500}, {"brown", 0xA52A2A},
      {"darkred", 0x8B0000}, {"darkgreen", 0x006400}, {"darkblue", 0x00008B}};
  std::string key;
  // Spaces and case are ignored, so "Dark Green" finds "darkgreen".
  for (char c : name)
    if (c != ' ') key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  auto it = colours.find(key);
  if (it == colours.end()) return std::nullopt;
  return it->second;
}

// Value of a hex digit in either case, or -1 for any other character.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// 0xAARRGGBB of a colour value, or nullopt when it is not understood.
std::optional<uint32_t> Colour(const std::string& v) {
  std::string lower;
  for (char c : v) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // Transparent is alpha 0; every other colour gets alpha 0xFF, so black (0xFF000000) stays
  // distinct from it.
  if (lower == "none") return 0u;
  if (!v.empty() && v[0] == '#') {
    const std::string h = v.substr(1);
    if (h.empty() || h.size() % 3 != 0 || h.size() > 12) return std::nullopt;
    for (char c : h)
      if (Hex(c) < 0) return std::nullopt;
    // Digits per channel, 1 to 4. "#F80" gives 0xFF8800; "#123456789ABC" splits into 1234, 5678
    // and 9ABC and gives 0x12569A.
    const size_t n = h.size() / 3;
    uint32_t rgb = 0;
    for (int k = 0; k < 3; ++k) {
      // Keep the top eight bits of each channel; one digit stands for itself twice.
      const std::string part = h.substr(k * n, n);
      const int hi = Hex(part[0]);
      const int lo = n == 1 ? hi : Hex(part[1]);
      rgb = rgb << 8 | static_cast<uint32_t>(hi << 4 | lo);
    }
    return 0xFF000000u | rgb;
  }
  if (auto c = NamedColour(v)) return 0xFF000000u | *c;
  return std::nullopt;
}

}  // namespace

win::res::Image ReadXpm(const std::string& path) {
  const std::vector<Str> s = Strings(path);
  if (s.empty()) throw CompileError(Location{path, 1}, "no XPM data (no strings)");
  std::istringstream values(s[0].text);
  long w = 0, h = 0, n = 0, cpp = 0;
  if (!(values >> w >> h >> n >> cpp)) throw CompileError(Location{path, s[0].line}, "bad XPM values line");
  long hx = 0, hy = 0;
  // The hot spot is optional and stays at 0,0 without one, but x without y is an error.
  if (values >> hx) {
    if (!(values >> hy)) throw CompileError(Location{path, s[0].line}, "hot spot needs x and y");
  }
  const Location at{path, s[0].line};
  // These limits come before any arithmetic on the values: they keep the products and the string
  // count below small, and the indexes non-negative.
  if (w < 1 || h < 1 || w > win::res::kMaxImageSide || h > win::res::kMaxImageSide)
    throw CompileError(at, "image size must be 1 to 1024 pixels each way");
  if (cpp < 1 || cpp > 4) throw CompileError(at, "characters per pixel must be 1 to 4");
  if (n < 1 || n > 65536) throw CompileError(at, "colour count out of range");
  if (hx < 0 || hy < 0 || hx >= w || hy >= h) throw CompileError(at, "hot spot outside the image");
  // Strings are laid out as s[0] values, s[1] to s[n] colours, s[1 + n] to s[n + h] rows. Any
  // after that are ignored.
  if (s.size() < static_cast<size_t>(1 + n + h)) throw CompileError(at, "fewer colour or pixel lines than the values line says");

  std::map<std::string, uint32_t> palette;
  for (long i = 1; i <= n; ++i) {
    const Str& c = s[i];
    const Location where{path, c.line};
    if (c.text.size() < static_cast<size_t>(cpp)) throw CompileError(where, "colour line too short");
    // The code is cut off by position, not read as a word, because it may be a space or a key
    // letter. With cpp 1, "  c None" has the code " " and leaves " c None" to parse.
    const std::string chars = c.text.substr(0, cpp);
    std::istringstream rest(c.text.substr(cpp));
    std::map<std::string, std::string> byKey;
    std::string word, key;
    while (rest >> word) {
      if (word == "c" || word == "m" || word == "g" || word == "g4" || word == "s") {
        key = word;
        // Creates the entry even if no value follows; the choice of colour below passes over empty
        // ones.
        byKey[key];
      } else if (key.empty()) {
        throw CompileError(where, "colour line needs a key (c, m, g, g4 or s) before '" + word + "'");
      } else {
        std::string& v = byKey[key];
        // Colour names may have several words, so everything up to the next key is joined with
        // single spaces.
        v += (v.empty() ? "" : " ") + word;
      }
    }
    std::string value;
    // The first key with a value wins, colour before grey before mono, even if Colour then rejects
    // it. The s key is accepted but never used as a colour, so a line with nothing else is an
    // error.
    for (const char* k : {"c", "g", "g4", "m"})
      if (byKey.count(k) && !byKey[k].empty()) {
        value = byKey[k];
        break;
      }
    auto colour = Colour(value);
    if (!colour) throw CompileError(where, "unknown colour '" + value + "'");
    if (!palette.emplace(chars, *colour).second) throw CompileError(where, "pixel code '" + chars + "' defined twice");
  }
  win::res::Image im;
  im.width = static_cast<uint16_t>(w);
  im.height = static_cast<uint16_t>(h);
  im.hotX = static_cast<uint16_t>(hx);
  im.hotY = static_cast<uint16_t>(hy);
  im.pixels.reserve(static_cast<size_t>(w * h));
  for (long y = 0; y < h; ++y) {
    const Str& row = s[1 + n + y];
    const Location where{path, row.line};
    // The exact length keeps each substr below within the row: 16 pixels at cpp 2 need 32
    // characters.
    if (row.text.size() != static_cast<size_t>(w * cpp))
      throw CompileError(where, "pixel row has " + std::to_string(row.text.size()) + " characters, not " +
                                    std::to_string(w * cpp));
    for (long x = 0; x < w; ++x) {
      auto p = palette.find(row.text.substr(x * cpp, cpp));
      if (p == palette.end()) throw CompileError(where, "pixel code '" + row.text.substr(x * cpp, cpp) + "' has no colour");
      // Pixels are stored row by row from the first row string, so pixel x, y is at index y * w +
      // x.
      im.pixels.push_back(p->second);
    }
  }
  return im;
}

}  // namespace qvlrc
