/*
 * Reads the '&' marks in menu texts, to find the mnemonic and measure the label.
 */
#include "menu_labels.h"

#include "control_draw.h"
#include "windows.h"

namespace win::user {

char MnemonicOf(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    // Skipping both marks makes "A&&B&c" give 'C'.
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    char key[2] = {text[i + 1], 0};
    AnsiUpper(key);
    return key[0];
  }
  return 0;
}

int LabelWidth(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
    // "A&&B" measures as "A&B"; a lone final '&' is kept.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return TextWidth(0, shown);
}

}  // namespace win::user
