// QVClassObject: the one object that stands for a broker class: its name, display text, base
// class, instance count and the description rows of its instances.
#pragma once

#include <string>

#include "description.h"
#include "qvleaf.h"

class QVClassObject : public QVLeaf {
 public:
  QVClassObject(DWORD baseClassId, std::string className);

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

  // Registers an instance under the next free id (number 0) or under the given number; the
  // reply becomes the instance's id, and unless it is -1 the instance count rises. The id.
  DWORD RegisterInstance(QVLeaf* instance, DWORD number);

  // Registers this class object with object 1 under `gate`; the reply becomes its id.
  DWORD Register(GATEPROC gate);

  DWORD BaseClassId() const { return baseClassId_; }
  WORD InstanceCount() const { return instanceCount_; }
  void SetDisplayText(std::string text) { displayText_ = std::move(text); }
  void SetInstanceRows(const DescriptionRow* rows) { instanceRows_ = rows; }

 protected:
  // For classes that make instances. OM_CREATE: registers the new instance under the next free
  // id; the id, or 0 (the instance deleted). OM_LOAD: registers it under the requested number
  // and has it load itself from the archive; 1, or 0 when a parameter is 0, the registration
  // fails (the instance deleted) or the load fails (the instance destroyed).
  DWORD CreateInstance(QVLeaf* instance);
  LRESULT LoadInstance(QVLeaf* instance, LPARAM archiveId, LPARAM number);

  std::string displayText_;
  DWORD baseClassId_;
  WORD instanceCount_ = 0;
  const DescriptionRow* instanceRows_ = nullptr;

 private:
  LRESULT QueryClose();
  LRESULT ShutDownClass();
  LRESULT DescribeClass();
  LRESULT SaveInstances(DWORD archiveId);
  LRESULT MenuText();
};

// The class object of "QVLeaf", the root of plain broker objects; it makes no instances.
class QVLeafClass : public QVClassObject {
 public:
  QVLeafClass();
};

// The id of the class `name`; when none is registered, the class object that make() gives is
// registered under `gate`. 0 when the class could not be had.
DWORD FindOrRegisterClass(const char* name, GATEPROC gate, QVClassObject* (*make)());

// Registers "QVLeaf" unless it is registered: its new id, or 0 when it was there already or the
// class object could not be made.
DWORD RegisterClassQVLeaf();
