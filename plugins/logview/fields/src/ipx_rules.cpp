#include <array>

#include "typed_rules.h"
#include "valfmt.h"

namespace typed {
namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Overtype at p, or behind the field drop the first digit and append.
void Fixed(std::string& f, size_t p, char ch, int& caret) {
  if (p < f.size()) {
    f[p] = ch;
    ++caret;
  } else {
    f = f.substr(1) + ch;
  }
}

// The short network: appended digits grow it up to 8, leading zeros go.
void Variable(std::string& f, size_t p, char ch, int& caret) {
  if (p == f.size()) {
    f += ch;
    if (f.size() <= 8)
      ++caret;
    else
      f.erase(0, 1);
  } else {
    Fixed(f, p, ch, caret);
  }
  size_t zeros = 0;
  while (zeros + 1 < f.size() && f[zeros] == '0') ++zeros;
  f.erase(0, zeros);
  caret -= static_cast<int>(zeros);
}

}  // namespace

bool IpxRules::Check(const std::string& text) const {
  WORD b[10];
  DWORD network = 0;
  char extra = 0;
  const int items =
      full_ ? _QV_SSCANF(text.c_str(), "%02x%02x%02x%02x:%02x%02x%02x%02x%02x%02x%c", &b[0], &b[1], &b[2], &b[3],
                         &b[4], &b[5], &b[6], &b[7], &b[8], &b[9], &extra)
            : _QV_SSCANF(text.c_str(), "%lx:%02x%02x%02x%02x%02x%02x%c", &network, &b[0], &b[1], &b[2], &b[3], &b[4],
                         &b[5], &extra);
  if (items != (full_ ? 10 : 7)) return false;
  // The groups of the patterns also take one digit, or blanks before them; the address must be
  // one that VALFMT reads back, with the network in this editor's form.
  std::array<BYTE, 10> address;
  if (!QV_IPXADDRESS_S2N(address.data(), text.c_str())) return false;
  const size_t colon = text.find(':');
  return full_ ? colon == 8 : (colon == 1 || text[0] != '0');
}

std::optional<Typed> IpxRules::TypeChar(const std::string& t, int caret, char ch) const {
  if (!IsHex(ch) || caret < 0) return std::nullopt;
  const size_t colon = t.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const size_t x = static_cast<size_t>(caret);
  int c = caret;
  std::string text;
  if (x <= colon) {
    std::string n = t.substr(0, colon);
    if (full_)
      Fixed(n, x, ch, c);
    else
      Variable(n, x, ch, c);
    text = n + t.substr(colon);
  } else {
    std::string m = t.substr(colon + 1);
    Fixed(m, x - colon - 1, ch, c);
    text = t.substr(0, colon + 1) + m;
  }
  for (char& k : text)
    if (k >= 'a' && k <= 'z') k = static_cast<char>(k - 'a' + 'A');
  if (!Check(text)) return std::nullopt;
  return Typed{text, c};
}

}  // namespace typed
