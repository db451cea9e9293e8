// The class object of "&Windows Variable": creates variables through the dialog "SelectVariable"
// and loads them from archives; it keeps the module's help and the host "About Object" it made.
#pragma once

#include "qvclassobject.h"

namespace sysgauge {

class WindowsVariableObjectClass : public QVClassObject {
 public:
  WindowsVariableObjectClass(DWORD helpObject, DWORD helpId);

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

  DWORD HelpObject() const { return helpObject_; }
  DWORD HelpId() const { return helpId_; }
  DWORD AboutObject() const { return aboutObject_; }

 private:
  void CreateAboutObject();
  // OM_CREATE: the dialog; the id of the "Object Array Class" object holding the new variables.
  DWORD CreateVariables(WORD parentWindow, bool singleChoice);

  DWORD helpObject_;
  DWORD helpId_;
  DWORD aboutObject_ = 0;
};

}  // namespace sysgauge
