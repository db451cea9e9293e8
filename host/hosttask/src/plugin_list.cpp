/*
 * Turns the INI's plug-in list into module names ready to load, plus a message for each entry that
 * was refused. ReadPluginList fetches the text, or the default list when the key is missing, and
 * ParsePluginList splits and checks it.
 */
#include "plugin_list.h"

#include <algorithm>
#include <cctype>

#include "windows.h"

namespace hosttask {

namespace {

bool EndsWithDll(const std::string& word) {
  if (word.size() < 4) return false;
  std::string tail = word.substr(word.size() - 4);
  // The lambda takes unsigned char because toupper is undefined for negative char values.
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::toupper(c); });
  return tail == ".DLL";
}

bool IsModuleName(const std::string& name) {
  return !name.empty() && name.size() <= 8 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$';
  });
}

}  // namespace

PluginList ParsePluginList(std::string_view value) {
  PluginList list;
  std::string word;
  auto take = [&] {
    // Separators in a row end empty words: in "A, B" the comma ends A and the blank ends nothing.
    if (word.empty()) return;
    // The suffix goes before the check, so "netward.dll" becomes NETWARD and the limit of 8
    // applies to the bare name; ".DLL" alone becomes empty and is refused.
    std::string name = EndsWithDll(word) ? word.substr(0, word.size() - 4) : word;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    if (!IsModuleName(name))
      list.problems.push_back("\"" + word + "\" in [Plugins] Load is not a module name; skipped");
    else if (std::find(list.names.begin(), list.names.end(), name) != list.names.end())
      list.problems.push_back(name + " is listed twice in [Plugins] Load; loaded once");
    else
      list.names.push_back(name);
    word.clear();
  };
  for (char c : value) {
    if (c == ',' || c == ' ' || c == '\t')
      take();
    else
      word += c;
  }
  // The last word has no separator after it to end it.
  take();
  return list;
}

PluginList ReadPluginList() {
  char value[1024];
  int n = GetPrivateProfileString("Plugins", "Load", kDefaultPlugins, value, sizeof value, "TOLVEX20.INI");
  PluginList list = ParsePluginList(std::string_view(value, static_cast<size_t>(n)));
  // A value that filled the buffer may end in a cut name, which must not be loaded.
  if (n == static_cast<int>(sizeof value) - 1) {
    if (!list.names.empty()) list.names.pop_back();
    list.problems.push_back("[Plugins] Load is longer than " + std::to_string(n) +
                            " characters; the names after that are not loaded");
  }
  return list;
}

}  // namespace hosttask
