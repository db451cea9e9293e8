// The two walks that fill a line's children: by the MIB's nodes, asking each object type of the
// node with get-next, or by get-next through the agent's whole subtree.
#pragma once

#include "afxcoll.h"
#include "snmp_operation.h"

class TreeEntry;

class SnmpWalkBase : public SnmpOperation {
 public:
  using SnmpOperation::SnmpOperation;
  ~SnmpWalkBase() override;

 protected:
  void Finish() override;  // undelivered entries are deleted first
  void BeginEntries(DWORD parentId);
  void AddEntry(TreeEntry* entry);
  // A line for the binding: its text and syntax, no children.
  void AddValueEntry(const SnmpVar& var);
  // The entries so far go to the client (which ends the operation when it has placed them).
  void Deliver();
  // A get-next for the name, kept as the name the answer must follow. FALSE when it did not go.
  BOOL SendGetNext(const DWORD* name, WORD count);
  // The answer's first binding names something after the one asked, and fits the arc buffer.
  BOOL AnswerFollows(const SnmpVar& var) const;

  DWORD entryCounter_ = 10;
  DWORD parentId_ = 0;
  CObArray* entries_ = nullptr;
  WORD entryCount_ = 0;
  WORD askedCount_ = 0;
  DWORD asked_[kMaxArcs] = {};
};

class SnmpNodeWalk : public SnmpWalkBase {
 public:
  using SnmpWalkBase::SnmpWalkBase;
  void Start(DWORD parentId, LPCSTR text);

 protected:
  void OnDecodedReply(const SnmpReq& reply) override;

 private:
  // The next child of the identifier from the position on; FALSE when there is none.
  BOOL NextChild();
  // Node children become lines at once; the first object type is asked for. At the end the
  // entries are delivered.
  void WalkChildren();

  DWORD childPosition_ = 0;
  DWORD childArc_ = 0;
  SHORT childSyntax_ = 0;
  BOOL childHasChildren_ = FALSE;
};

class SnmpSubtreeWalk : public SnmpWalkBase {
 public:
  using SnmpWalkBase::SnmpWalkBase;
  void Start(DWORD parentId, LPCSTR text);

 protected:
  void OnDecodedReply(const SnmpReq& reply) override;
};
