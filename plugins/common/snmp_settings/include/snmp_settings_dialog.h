// The SNMP settings dialog (template "SETMAN") of the SNMP manager and the SNMP browser: an agent's
// community, time-out, retries, polling interval and refresh value. On OK the agent record takes
// them and they become the [SNMP] defaults of new agents. Its texts (1281-1286, 1290) and the
// template come from the language library of the module that shows it.
#pragma once

#include <string>

#include "c3d_dialogs.h"

class UserStat;

// An edit that takes digits, '.', Backspace and Enter; anything else beeps.
class NumberEdit : public CEdit {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class SnmpSettingsDialog : public C3DModalDialog {
 public:
  // caption null: language text 1281.
  SnmpSettingsDialog(DWORD helpObject, DWORD helpId, DWORD helpContext, CWnd* parent, UserStat* agent,
                     LPCSTR caption);
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  WORD Kind() const { return kind_; }
  const std::string& CommunityText() const { return communityText_; }

  enum Control : int {
    kCommunity = 101, kTimeout = 102, kRetries = 103, kPolling = 107, kAddress = 108, kRefresh = 109,
    kPlain = 201, kHex = 202,
  };
  static constexpr int kCommunityBuffer = 128;   // characters the community edit holds, NUL included
  static constexpr UINT kCommunityOctets = 100;  // bytes a community may have
  // The request's time-out travels in 16 bits of milliseconds.
  static constexpr DWORD kMaxTimeoutSeconds = 65;

 private:
  // Switches control 101 between the two forms; FALSE (nothing changed) when the text does not parse.
  BOOL SwitchKind(WORD kind);
  // The octets of control 101 read as the chosen kind; FALSE after a warning.
  BOOL ReadCommunity(BYTE* octets, UINT& count);
  void Warn(WORD textNumber, DWORD context);
  // The number in the control, within 0 and maximum; FALSE when it is none.
  BOOL ReadNumber(int control, DWORD minimum, DWORD maximum, DWORD& value);

  WORD kind_ = kPlain;
  std::string caption_;
  std::string communityText_;
  std::string addressText_;
  NumberEdit edits_[4];
  UserStat* agent_;
};
