// The trap file's check at registration and the upgrade of the previous layout. The old file is never
// touched until the new one is complete: the new file is written under a fresh name beside it and
// renamed over it in one step, so a failure or a killed process leaves the old file whole.
#include "trap_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "browser_boxes.h"
#include "byte_order.h"
#include "gsend.h"
#include "language_texts.h"
#include "message_box.h"
#include "message_boxes.h"
#include "win_format.h"

namespace btr {
namespace {

BYTE KeyType(WORD code) {
  switch (code) {
    case 2: case 3: case 6: case 9: case 13: case 15: case 16: case 18: case 20: case 21: case 23: case 24:
    case 25: case 27: case 29: case 33: case 36: case 37:
      return btrieve::kUnsignedBinary;
    case 52: case 53: return btrieve::kFloat;
    case 0: case 22: case 31: case 32: case 34: case 35: case 50: return btrieve::kZString;
    default: return btrieve::kString;
  }
}

class HostNotices {
 public:
  explicit HostNotices(DWORD host) : host_(host) {
    Send(kHostBeginBusy);
    LPCSTR text = GetLanguageText(kTextTrapBrowser);
    Send(kHostStatusText, reinterpret_cast<LPARAM>(text ? text : ""));
  }
  ~HostNotices() {
    Send(kHostRestoreStatus);
    Send(kHostEndBusy);
  }
  void Progress(LPCSTR text) { Send(kHostProgressText, reinterpret_cast<LPARAM>(text)); }

 private:
  void Send(WORD message, LPARAM p1 = 0) {
    if (host_) GSend(0, host_, message, p1, 0);
  }
  DWORD host_;
};

// OK and Cancel with the stop icon, no help context.
bool AskUpgrade() {
  return BrowserHelpBoxHwndIdF(0, 0, 0, qv::kOkCancel | 0x0010, 0, kTextTrapBrowser, kTextUpgradeQuestion) == IDOK;
}

std::string PreImagePath(const std::string& path) {
  return path.size() >= 3 ? path.substr(0, path.size() - 3) + "PRE" : path;
}

// Copies every record of the old file into the table; 1 only when the copy reached the end of the
// old file with every record written.
BOOL CopyRecords(BtrColorTable& old, BtrColorTable& current, HostNotices& host) {
  const LONG counted = old.GetRecordCount();
  if (counted < 0) return FALSE;
  const DWORD n = static_cast<DWORD>(counted);
  const DWORD step = n / 100;
  DWORD countdown = 0, count = 0;
  LPCSTR progress = GetLanguageText(kTextUpgradeProgress);
  bool more = old.StepFirst();
  while (more) {
    ++count;
    if (countdown == 0) {
      countdown = step;
      const DWORD percent = n ? static_cast<DWORD>(static_cast<unsigned long long>(count) * 100 / n) : 100;
      if (progress) host.Progress(win::Format(progress, percent).c_str());
    } else {
      --countdown;
    }
    current.NewRecord();
    UpgradeRecord(old.DataBuffer(), current.DataBuffer());
    if (!current.Insert()) return FALSE;
    more = old.StepNext();
  }
  // Only the end of the file ends the copy well; any other failure of the step is the upgrade's.
  return old.Status() == btrieve::kEndOfFile && count == n;
}

BOOL Upgrade(BtrColorTable& current, HostNotices& host) {
  LPCSTR progressText = GetLanguageText(kTextUpgradeQuestion);
  host.Progress(progressText ? progressText : "");
  BtrColorTable old;
  if (!old.SetDescriptionName("DB_TRAPS_VER1") || !old.LoadDescription("DB_TRAPS_VER1", 0, nullptr) ||
      !old.Open(btrieve::kOpenExclusive)) {
    return FALSE;
  }
  const std::vector<BYTE> oldStructure = old.GetStat();
  if (oldStructure.empty()) return FALSE;
  current.SetFileName(kTrapFileName);
  if (!current.CreateUnderFreshName(UpgradedStructure(oldStructure))) return FALSE;
  const std::string temporary = current.GetFilePath();
  const std::string oldPath = old.GetFilePath();
  const BOOL copied = CopyRecords(old, current, host);
  const BOOL closed = current.Close() && copied;
  old.Close();
  const std::string from = win::MapPath(temporary), to = win::MapPath(oldPath);
  if (!closed || from.empty() || to.empty() || std::rename(from.c_str(), to.c_str()) != 0) {
    current.DeleteFile(temporary.c_str());
    return FALSE;
  }
  const std::string preImage = win::MapPath(PreImagePath(oldPath));
  if (!preImage.empty()) ::unlink(preImage.c_str());  // its absence is no failure
  return TRUE;
}

}  // namespace

std::vector<BYTE> StructureOf(const BtrTable& table, WORD pageSize) {
  std::vector<const Column*> keyed;
  for (int i = 0; i < table.FieldCount(); ++i)
    if (table.FieldAt(i)->keyNumber >= 0) keyed.push_back(table.FieldAt(i));
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const Column* a, const Column* b) { return a->keyNumber < b->keyNumber; });
  int keys = 0;
  for (size_t i = 0; i < keyed.size(); ++i)
    if (i == 0 || keyed[i]->keyNumber != keyed[i - 1]->keyNumber) ++keys;
  std::vector<BYTE> block(16 + 16 * keyed.size());
  put16(block.data(), table.RecordLength());
  put16(block.data() + 2, pageSize);
  put16(block.data() + 4, static_cast<uint16_t>(keys));
  const auto* variable = dynamic_cast<const BtrVarTable*>(&table);
  if (variable && variable->VariableField() >= 0) put16(block.data() + 10, btrieve::kFileVariableLength);
  for (size_t i = 0; i < keyed.size(); ++i) {
    BYTE* k = block.data() + 16 + 16 * i;
    const bool segmented = i + 1 < keyed.size() && keyed[i + 1]->keyNumber == keyed[i]->keyNumber;
    put16(k, static_cast<uint16_t>(keyed[i]->offset + 1));
    put16(k + 2, keyed[i]->length);
    put16(k + 4, btrieve::kKeyDuplicates | btrieve::kKeyModifiable | btrieve::kKeyExtendedType |
                     (segmented ? btrieve::kKeySegmented : 0));
    k[10] = KeyType(keyed[i]->typeCode);
  }
  return block;
}

std::vector<BYTE> UpgradedStructure(const std::vector<BYTE>& old) {
  std::vector<BYTE> block = old;
  if (block.size() < 16) return block;
  put16(block.data(), kTrapRecordLength);
  const size_t segments = (block.size() - 16) / 16;
  for (size_t i = 0; i < segments; ++i) {
    BYTE* k = block.data() + 16 + 16 * i;
    const uint16_t position = get16(k);  // 1-based
    if (position > kTrapAddressLength) put16(k, static_cast<uint16_t>(position + 4));
  }
  return block;
}

void UpgradeRecord(const BYTE* old, BYTE* current) {
  std::memcpy(current, old, kTrapAddressLength);
  std::memset(current + kTrapAddressLength, 0, 4);
  std::memcpy(current + kTrapAddressLength + 4, old + kTrapAddressLength, kTrapRecordLengthV1 - kTrapAddressLength);
}

BOOL CheckTrapFile(DWORD hostClassId) {
  HostNotices host(hostClassId);
  BtrColorTable current;
  if (!current.SetDescriptionName("DB_TRAPS") || !current.LoadDescription("DB_TRAPS", 0, nullptr)) return FALSE;
  const BOOL report = current.SetReportErrors(FALSE);
  BOOL opened = current.Open();
  if (!opened && current.Status() == btrieve::kFileNotFound) {
    // A new installation: an empty file in the current layout.
    opened = current.CreateWithStructure(StructureOf(current), current.GetFilePath().c_str(),
                                         btrieve::kCreateNoReplace) && current.Open();
  }
  current.SetReportErrors(report);
  if (!opened) {
    current.ShowRecordManagerError(current.LastOperation(), current.Status());
    return FALSE;
  }
  const SHORT length = current.GetFileRecordLength();
  current.Close();
  if (length < 0) return FALSE;
  if (length == static_cast<SHORT>(current.RecordLength())) return TRUE;
  if (length != static_cast<SHORT>(kTrapRecordLengthV1)) {
    // Neither layout: nothing to upgrade, and nothing asked.
    current.ShowRecordManagerError(btrieve::kOpen, kStatusOtherStructure);
    return FALSE;
  }
  if (!AskUpgrade()) return FALSE;
  return Upgrade(current, host);
}

}  // namespace btr
