/*
 * Translates between host names and IPv4 addresses with a hosts-style file. Both directions go
 * through FindHostsLine, which reads the file anew at each call and answers the first line with
 * the key, together with the key's place in it. Dotted names are parsed without touching the file,
 * and an address without a usable name falls back to its dotted form.
 */
#include "hosts_lookup.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "mib_access.h"
#include "windows.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The whole file, or nothing when it cannot be opened, is over the limit or cannot be read.
std::optional<std::string> ReadWholeFile(LPCSTR path) {
  const HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_NONE);
  if (file == HFILE_ERROR) return std::nullopt;
  std::optional<std::string> text;
  const LONG size = _llseek(file, 0, 2);
  // Seeking to the end gives the size and a failed seek is negative; the position must return to 0
  // before the read. An empty file yields an empty text, not a failure.
  if (size >= 0 && size <= kHostsFileLimit && _llseek(file, 0, 0) == 0) {
    std::string bytes(static_cast<size_t>(size), '\0');
    if (_lread(file, bytes.data(), static_cast<UINT>(size)) == static_cast<UINT>(size)) text = std::move(bytes);
  }
  _lclose(file);
  return text;
}

// Where key stands as a whole word in line (both upper-cased already), or npos.
size_t FindWord(std::string_view line, std::string_view key) {
  for (size_t at = line.find(key); at != std::string_view::npos; at = line.find(key, at + 1)) {
    const size_t end = at + key.size();
    if ((at == 0 || IsBlank(line[at - 1])) && (end == line.size() || IsBlank(line[end]))) return at;
  }
  return std::string_view::npos;
}

struct Hit {
  std::string line;  // as in the file, comment cut off
  size_t at;         // where the key stands in it
};

std::optional<Hit> FindHostsLine(LPCSTR key, LPCSTR path) {
  if (!key || !*key || !path) return std::nullopt;
  const auto text = ReadWholeFile(path);
  if (!text) return std::nullopt;
  std::string upperKey(key);
  for (char& c : upperKey) c = Upper(c);

  std::string_view rest(*text);
  while (!rest.empty()) {
    // Cutting at either character serves both line-end styles: CR LF merely yields an extra empty
    // line, which cannot hold a key.
    const size_t cut = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    line = line.substr(0, line.find('#'));
    // Upper-casing replaces characters one for one, so a position found in the copy is valid in
    // the original line too.
    std::string upper(line);
    for (char& c : upper) c = Upper(c);
    const size_t at = FindWord(upper, upperKey);
    if (at != std::string_view::npos) return Hit{std::string(line), at};
  }
  return std::nullopt;
}

}  // namespace

BOOL LookupHostsFile(LPCSTR key, LPCSTR path, std::string& line) {
  auto hit = FindHostsLine(key, path);
  if (!hit) return FALSE;
  line = std::move(hit->line);
  return TRUE;
}

BOOL HostNameToAddress(LPCSTR name, BYTE* address, LPCSTR path) {
  if (!name) return FALSE;
  if (MibAccess::ParseIpAddress(name, address)) return TRUE;
  std::string line;
  if (!LookupHostsFile(name, path, line)) return FALSE;
  const size_t from = line.find_first_of("0123456789.");
  if (from == std::string::npos) return FALSE;
  const size_t to = line.find_first_of(" \t", from);
  const std::string field = line.substr(from, to == std::string::npos ? std::string::npos : to - from);
  return MibAccess::ParseIpAddress(field.c_str(), address);
}

void AddressToHostName(const BYTE* address, LPSTR buffer, UINT length, LPCSTR path, BOOL lookUp) {
  if (!buffer || length == 0) return;
  buffer[0] = 0;
  char dotted[16];
  MibAccess::FormatIpAddress(address, dotted, sizeof dotted);
  if (lookUp) {
    if (const auto hit = FindHostsLine(dotted, path)) {
      const std::string& line = hit->line;
      // The search starts behind the matched address, so the address itself is never taken for the
      // name.
      const size_t from = line.find_first_not_of(" \t", hit->at + std::strlen(dotted));
      if (from != std::string::npos) {
        const size_t to = line.find_first_of(" \t", from);
        const size_t n = (to == std::string::npos ? line.size() : to) - from;
        // A name of 8 characters needs a length of at least 9. One that does not fit is not cut
        // short but gives way to the dotted address.
        if (n + 1 <= length) {
          std::memcpy(buffer, line.data() + from, n);
          buffer[n] = 0;
          return;
        }
      }
    }
  }
  // This writes nothing when length is below 16, and the buffer then keeps the empty string set at
  // the start.
  MibAccess::FormatIpAddress(address, buffer, length);
}
