// Menu item texts: "&x" marks the mnemonic, "&&" is an ampersand, a tab parts the label from its
// accelerator text.
#pragma once

#include <string>

namespace win::user {

// The mnemonic letter in upper case, 0 for none.
char MnemonicOf(const std::string& text);
// Width in the system font of the label before any tab, without the marks.
int LabelWidth(const std::string& text);

}  // namespace win::user
