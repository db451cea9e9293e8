// What an SNMP operation of the request engine asks of its client, the agent view: a callback per
// step. Ownership passes with the entries, texts and label lists handed over.
#pragma once

#include "afxcoll.h"

class OperationClient {
 public:
  virtual ~OperationClient() = default;

  // New lines under the parent: an array of TreeEntry pointers; the client takes array and entries.
  virtual void AddEntries(DWORD parentId, CObArray* entries) = 0;
  // The operation ended (post 1: by a posted notification, 0: at once).
  virtual void NotifyDone(WORD post) = 0;
  // The line's new text; the client takes it.
  virtual void SetItemText(DWORD itemId, CString* text) = 0;
  // The client answers with GetItem, AddItem or EditItem and a copy of that line's entry.
  virtual void SelectNextItem(DWORD itemId) = 0;
  // The client answers with SetItems: the selected lines, or the focus line alone.
  virtual void GetSelectedItems() = 0;
  virtual void GetCurrentItems() = 0;
  // Open the in-place editors; non-zero when one is open already. The client takes the labels.
  virtual WORD EditItemWithList(WORD initialIndex, CStringArray* labels) = 0;
  virtual WORD EditItem() = 0;
  virtual void ShowMessage(LPCSTR text) = 0;
  // "Snmp Var" objects gathered in this "Object Array Class" object; the client hands them on.
  virtual void GetObjectArray(DWORD arrayId) = 0;
  // Sends the far request block: 0 or the post's result when it went; -1 no server (or the post
  // failed), -2 the agent's connection is not the current one. Refused, the block stays the caller's.
  virtual LRESULT SubmitRequest(WORD cookie, void* block) = 0;
  // The next request cookie, counted over the whole view, so that no two operations of a view ever
  // wait for the same cookie and a late answer to an ended request matches nothing.
  virtual WORD NextCookie() = 0;
};
