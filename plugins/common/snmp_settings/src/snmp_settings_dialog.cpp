/*
 * Shows an agent's SNMP settings and writes them back on OK. The constructor reads the community
 * and the address from the agent as text, OnInitDialog fills the controls, and OnOK reads them
 * again. kind_ says how the text in the community control is to be read, so it and that text must
 * change together, which SwitchKind does. Without an agent the dialog starts with fixed values and
 * OK writes only the [SNMP] defaults.
 */
#include "snmp_settings_dialog.h"

#include <cstdio>
#include <cstring>

#include "ini_access.h"
#include "language_texts.h"
#include "mib_access.h"
#include "snmp_values.h"
#include "user_stat.h"

namespace {

constexpr WORD kCaption = 1281, kBadTimeout = 1282, kBadRetries = 1283, kBadPolling = 1284, kBadRefresh = 1285,
               kBadHex = 1286, kCommunityTooLong = 1290;
constexpr DWORD kHelpTimeout = 0x832F, kHelpRetries = 0x8330, kHelpPolling = 0x8331, kHelpRefresh = 0x8332,
                kHelpHex = 0x8333;

std::string Text(WORD number) {
  const LPCSTR text = GetLanguageText(number);
  return text ? text : "";
}

// Octets as the dialog shows them in the given form: 1 hex-colon, 2 characters.
std::string FormatCommunity(const BYTE* octets, UINT count, int mode) {
  // Three characters an octet, two hex digits and a colon: 100 octets take 299 and a NUL.
  char text[3 * SnmpSettingsDialog::kCommunityOctets + 1] = "";
  MibAccess::FormatOctets(octets, count, text, sizeof text, mode);
  return text;
}

}  // namespace

// Only typed characters pass through WM_CHAR. Pasted text does not, and a '.' is let through, so
// ReadNumber still has to check the result.
LRESULT NumberEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR) {
    const char c = static_cast<char>(wParam);
    if (!((c >= '0' && c <= '9') || c == '.' || c == '\b' || c == '\r')) {
      MessageBeep(static_cast<UINT>(-1));
      return 0;
    }
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

SnmpSettingsDialog::SnmpSettingsDialog(DWORD helpObject, DWORD helpId, DWORD helpContext, CWnd* parent,
                                       UserStat* agent, LPCSTR caption)
    : C3DModalDialog("SETMAN", parent, helpObject, helpId, helpContext),
      caption_(caption ? caption : Text(kCaption)),
      agent_(agent) {
  const OctetString* community = agent_ ? agent_->GetCommunity() : nullptr;
  const BYTE* bytes = community ? community->GetData() : nullptr;
  const UINT count = community ? community->GetLength() : 0;
  communityText_ = bytes && count ? FormatCommunity(bytes, count, 0) : "";
  // Hex is chosen only for bytes that are not printable. A community made of the characters 41:42
  // reads like hex octets, yet stays plain because its bytes can be shown as they are.
  kind_ = count && MibAccess::IsHexOctetText(communityText_.c_str()) && !MibAccess::IsPrintable(bytes, count) ? kHex
                                                                                                          : kPlain;
  const OctetString* address = agent_ ? agent_->GetAddress() : nullptr;
  if (address && address->GetLength() >= 4) {
    char text[16];
    const BYTE* a = address->GetData();
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", a[0], a[1], a[2], a[3]);
    addressText_ = text;
  }
}

BOOL SnmpSettingsDialog::OnInitDialog() {
  const BOOL focus = C3DModalDialog::OnInitDialog();
  SetWindowText(caption_.c_str());
  const int numbers[4] = {kTimeout, kRetries, kPolling, kRefresh};
  for (int i = 0; i < 4; ++i) {
    edits_[i].SubclassDlgItem(numbers[i], this);
    ::SendDlgItemMessage(m_hWnd, numbers[i], EM_LIMITTEXT, 5, 0);
  }
  // Milliseconds become whole seconds: 2500 shows as 2. 400 would give 0, which OnOK refuses, so 1
  // is shown instead.
  const DWORD timeout = agent_ ? agent_->GetTimeout() / 1000 : 1;
  SetDlgItemInt(kRetries, agent_ ? agent_->GetRetries() : 0, FALSE);
  SetDlgItemInt(kTimeout, timeout ? timeout : 1, FALSE);
  SetDlgItemInt(kPolling, agent_ ? agent_->GetPolling() / 1000 : 0, FALSE);
  SetDlgItemInt(kRefresh, agent_ ? agent_->GetRefresh() : 0, FALSE);
  CheckRadioButton(kPlain, kHex, kind_);
  ::SendDlgItemMessage(m_hWnd, kCommunity, EM_LIMITTEXT, kCommunityBuffer - 1, 0);
  SetDlgItemText(kCommunity, communityText_.c_str());
  SetDlgItemText(kAddress, addressText_.c_str());
  return focus;
}

BOOL SnmpSettingsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam);
  if (id == kPlain || id == kHex) {
    if (id != kind_) SwitchKind(id);
    // Set from kind_ rather than from the button clicked, so a switch that failed puts the mark
    // back.
    CheckRadioButton(kPlain, kHex, kind_);
    return TRUE;
  }
  return C3DModalDialog::OnCommand(wParam, lParam);
}

void SnmpSettingsDialog::Warn(WORD textNumber, DWORD context) {
  MessageBox(context, Text(textNumber).c_str(), Text(kCaption).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

BOOL SnmpSettingsDialog::ReadCommunity(BYTE* octets, UINT& count) {
  // One character more than the edit takes tells a text that does not fit.
  char text[kCommunityBuffer + 1] = "";
  GetDlgItemText(kCommunity, text, sizeof text);
  // The edit's limit holds back typing only. A text set by SwitchKind can be longer, 50 octets as
  // hex being 149 characters, and is refused here instead of being read cut.
  if (std::strlen(text) >= kCommunityBuffer) {
    Warn(kCommunityTooLong, kHelpHex);
    return FALSE;
  }
  if (kind_ == kHex) {
    // An empty text is a valid empty community. It has to be caught here, since a count of 0 from
    // the parser below means failure.
    if (!*text) {
      count = 0;
      return TRUE;
    }
    if (!MibAccess::IsHexOctetText(text)) {
      Warn(kBadHex, kHelpHex);
      return FALSE;
    }
    count = MibAccess::ParseHexOctets(text, octets, kCommunityOctets);
    if (!count) {
      Warn(kCommunityTooLong, kHelpHex);
      return FALSE;
    }
    return TRUE;
  }
  count = static_cast<UINT>(std::strlen(text));
  if (count > kCommunityOctets) {
    Warn(kCommunityTooLong, kHelpHex);
    return FALSE;
  }
  std::memcpy(octets, text, count);
  return TRUE;
}

BOOL SnmpSettingsDialog::SwitchKind(WORD kind) {
  BYTE octets[kCommunityOctets];
  UINT count = 0;
  if (!ReadCommunity(octets, count)) return FALSE;
  // Only now, as ReadCommunity reads the old text by the old kind.
  kind_ = kind;
  SetDlgItemText(kCommunity, FormatCommunity(octets, count, kind == kHex ? 1 : 2).c_str());
  return TRUE;
}

BOOL SnmpSettingsDialog::ReadNumber(int control, DWORD minimum, DWORD maximum, DWORD& value) {
  char text[16] = "";
  GetDlgItemText(control, text, sizeof text);
  DWORD parsed = 0;
  if (!MibAccess::ParseUnsigned(text, &parsed) || parsed < minimum || parsed > maximum) return FALSE;
  value = parsed;
  return TRUE;
}

// Everything is read and checked before anything is stored, so a bad field leaves the agent and
// the defaults as they were and the dialog open. The first bad field is the one reported.
void SnmpSettingsDialog::OnOK() {
  DWORD timeout = 0, retries = 0, polling = 0, refresh = 0;
  if (!ReadNumber(kTimeout, 1, kMaxTimeoutSeconds, timeout)) return Warn(kBadTimeout, kHelpTimeout);
  if (!ReadNumber(kRetries, 0, 255, retries)) return Warn(kBadRetries, kHelpRetries);
  if (!ReadNumber(kPolling, 0, 65000, polling)) return Warn(kBadPolling, kHelpPolling);
  if (!ReadNumber(kRefresh, 0, 255, refresh)) return Warn(kBadRefresh, kHelpRefresh);
  BYTE octets[kCommunityOctets];
  UINT count = 0;
  if (!ReadCommunity(octets, count)) return;
  if (agent_) {
    agent_->SetCommunity(new OctetString(octets, count));
    // 65 seconds give 65000, which fits in 16 bits; 66 would not.
    agent_->SetTimeout(timeout * 1000);
    agent_->SetPolling(polling * 1000);
    agent_->SetRetries(static_cast<BYTE>(retries));
    agent_->SetRefresh(refresh);
  }
  // The defaults of new agents, as the numbers were understood; the community as typed.
  char number[16];
  const std::pair<const char*, DWORD> values[] = {
      {"Timeout", timeout}, {"RetryCount", retries}, {"Polling", polling}, {"Refresh", refresh}};
  for (const auto& [key, value] : values) {
    std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(value));
    WriteIniString("SNMP", key, number);
  }
  // Large enough, as ReadCommunity has refused any text of 128 characters or more.
  char text[kCommunityBuffer] = "";
  GetDlgItemText(kCommunity, text, sizeof text);
  WriteIniString("SNMP", "Community", text);
  communityText_ = text;
  C3DModalDialog::OnOK();
}
