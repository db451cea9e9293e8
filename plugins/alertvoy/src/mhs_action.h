// "Send an MHS message": drops an SMF-70 mail message for every trap into the MHS folder
// (mhs_file.h). The settings come from section "MHS" of the product INI file when the operator makes
// an instance, and go back there when the operator confirms one.
#pragma once

#include <string>

#include "action.h"

struct TrapEvent;

namespace alertvoy {

struct MhsSettings {
  std::string dir, subject, to, from, actionName;
};

// An at sign followed by something other than a blank gets one blank after it (the first at sign
// only); one at the end gets a blank too.
std::string NormaliseMhsAddress(std::string address);

class MhsAction : public Action {
 public:
  explicit MhsAction(DWORD classId) : Action(classId) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

  // From section "MHS" (the defaults where a key is missing), addresses normalised.
  void ReadSettings();
  // The operator's dialog "MHS": TRUE when confirmed (the values are taken over and written back).
  BOOL Configure(HWND parent);
  const MhsSettings& Settings() const { return settings_; }

 private:
  LRESULT Send(const TrapEvent& event);
  void Take(MhsSettings settings);
  MhsSettings settings_;
};

class MhsActionClass : public ActionKindClass {
 public:
  MhsActionClass();

 protected:
  QVLeaf* MakeInstance() override;
  LRESULT Create(LPARAM parent) override;
  bool UserMade() const override { return true; }
};

}  // namespace alertvoy
