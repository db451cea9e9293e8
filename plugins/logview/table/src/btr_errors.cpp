// The error boxes of the table layer: texts found through the seven bases of BT_ERR_SCRIPT.
#include <string>

#include "btr_table.h"
#include "ini_access.h"
#include "language_texts.h"
#include "message_boxes.h"
#include "win_resource_api.h"

namespace btr {
namespace {

// Message texts are found by adding an offset to one of seven base numbers, read once from a
// resource by LoadErrorScript. ShowRecordManagerError and ShowStartError both load them first,
// then combine caption, format, operation and status text into one box. ErrorBase only hands out a
// base and loads nothing, so it gives -1 until a load has succeeded.
int bases[7] = {-1, -1, -1, -1, -1, -1, -1};
bool loaded = false;

std::string Text(int number) {
  // Checked before the narrowing cast: -1 as a WORD would ask for text 65535.
  if (number < 0 || number > 0xFFFF) return {};
  LPCSTR text = GetLanguageText(static_cast<WORD>(number));
  return text ? text : "";
}

// Each status range counts from its own base: 5 is bases[0] + 5, 205 is bases[6] + 5, 1003 is
// bases[4] + 3, 2005 is bases[5] + 5. A negative status has no text.
std::string StatusText(SHORT status) {
  if (status >= 0 && status <= 199) return Text(bases[0] + status);
  if (status >= 200 && status <= 1000) return Text(bases[6] + status - 200);
  if (status >= 1001 && status <= 2000) return Text(bases[4] + status - 1000);
  if (status > 2000) return Text(bases[5] + status - 2000);
  return {};
}

std::string Caption(SHORT status) { return Text(status > 2000 ? bases[3] + 10 : bases[3]); }

// Peels lock biases off the operation, largest first. 255 exceeds 200, leaving 55, then 50,
// leaving 5: the text of operation 5 followed by those of the two biases.
std::string OperationText(WORD operation) {
  std::string biases;
  int code = operation;
  for (int bias : {400, 300, 200, 100}) {
    if (code > bias) {
      code -= bias;
      biases += Text(bases[2] + bias / 100);
    }
  }
  if (code > 50) {
    code -= 50;
    biases += Text(bases[2]);
  }
  return Text(bases[1] + code) + biases;
}

}  // namespace

BOOL LoadErrorScript() {
  if (loaded) return TRUE;
  HINSTANCE module = qv::ResourceModule();
  HRSRC res = FindResource(module, "BT_ERR_SCRIPT", RT_RCDATA);
  if (!res) {
    AlertBoxF(0, "WARNING !", "Cannot find resource <%s>", "BT_ERR_SCRIPT");
    return FALSE;
  }
  HGLOBAL block = LoadResource(module, res);
  const BYTE* data = block ? static_cast<const BYTE*>(LockResource(block)) : nullptr;
  if (!data) return FALSE;
  if (SizeofResource(module, res) >= 14) {
    // Low byte first and signed: bytes 2C 01 give 300, FF FF gives -1.
    for (int i = 0; i < 7; ++i) bases[i] = static_cast<SHORT>(data[2 * i] | (data[2 * i + 1] << 8));
    loaded = true;
  }
  UnlockResource(block);
  FreeResource(block);
  return loaded;
}

int ErrorBase(int n) { return n >= 0 && n < 7 ? bases[n] : -1; }

void BtrTable::ShowRecordManagerError(WORD operation, SHORT status, LPCSTR name) const {
  if (!reportErrors_ || !LoadErrorScript()) return;
  const std::string file = name ? name : GetFilePath();
  const std::string statusText = StatusText(status);
  const std::string caption = Caption(status);
  const std::string op = OperationText(operation);
  const int n = status;
  // A status without a text gets the shorter format, which takes no fourth argument.
  if (!statusText.empty()) {
    const std::string format = Text(bases[3] + 1);
    if (!format.empty()) AlertBoxF(0, caption.c_str(), format.c_str(), file.c_str(), op.c_str(), n, statusText.c_str());
  } else {
    const std::string format = Text(bases[3] + 2);
    if (!format.empty()) AlertBoxF(0, caption.c_str(), format.c_str(), file.c_str(), op.c_str(), n);
  }
}

// Unlike ShowRecordManagerError, shows nothing when the status has no text.
void ShowStartError(SHORT status) {
  if (!LoadErrorScript()) return;
  const std::string statusText = StatusText(status);
  const std::string format = Text(bases[3] + 12);
  const int n = status;
  if (!statusText.empty() && !format.empty())
    AlertBoxF(0, Caption(status).c_str(), format.c_str(), n, statusText.c_str());
}

}  // namespace btr
