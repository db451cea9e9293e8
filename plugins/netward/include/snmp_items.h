// The operations on chosen lines: get their values (or switch the form of octet values), make
// pollable "Snmp Var" objects of them, and set one line's value.
#pragma once

#include "afxcoll.h"
#include "snmp_operation.h"

class TreeEntry;

class SnmpGetItems : public SnmpOperation {
 public:
  using SnmpOperation::SnmpOperation;

  // Asks the client for the selected lines (it answers with SetItems).
  void RequestItems();
  // The lines to work through, in order; none ends the operation.
  void SetItems(const CDWordArray& ids);
  // The entry of the current item (taken): a get of its value. A node or a text that does not
  // parse is skipped.
  void GetItem(TreeEntry* entry);
  // The entry of the current item (taken): an octet value changes between characters and
  // hex-colon form, without a request.
  void ToggleOctets(TreeEntry* entry);

 protected:
  void OnDecodedReply(const SnmpReq& reply) override;
  // Asks for the next item, or ends after the last.
  void NextItem();

  WORD itemIndex_ = 0;
  CDWordArray items_;
  WORD itemCount_ = 0;
};

class SnmpCreateVariables : public SnmpGetItems {
 public:
  using SnmpGetItems::SnmpGetItems;
  ~SnmpCreateVariables() override;  // destroys an array object that was not handed over

  // The entry of the current item (taken): a "Snmp Var" object for it in the object array.
  void AddItem(TreeEntry* entry);

 protected:
  void Finish() override;

 private:
  void NextVariable();
  // The request the variable polls, as a shareable handle; 0 when it cannot be stored.
  HGLOBAL StoredRequest();

  DWORD arrayId_ = 0;
  WORD added_ = 0;
};

class SnmpSetItem : public SnmpOperation {
 public:
  using SnmpOperation::SnmpOperation;

  // Asks the client for the focus line (it answers with SetItems).
  void RequestItem();
  // Exactly one line is edited; anything else ends the operation.
  void SetItems(const CDWordArray& ids);
  // The entry of the line (taken): opens the editor, with the enumeration's labels for an INTEGER
  // unless plain.
  void EditItem(TreeEntry* entry, BOOL plain);
  // The edited text: a set of the line's variable.
  void SendSet(LPCSTR text);

 protected:
  void OnDecodedReply(const SnmpReq& reply) override;

 private:
  DWORD itemId_ = 0;
  BYTE itemSyntax_ = 0;
  BYTE withList_ = 0;
};
