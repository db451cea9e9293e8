// The agent window in a desktop archive: after the tool-bar frame's part, its icon choice, its
// connection object, the view's walk kind and root, and the agent record.
#include <cstring>
#include <vector>

#include "afx_exception.h"
#include "agent_view.h"
#include "agent_window.h"
#include "host_messages.h"
#include "qvobjectfile.h"
#include "user_stat.h"
#include "windows.h"

namespace arc = om::archive;

namespace {
constexpr WORD kMarker = 16;
// The same record followed by the expanded lines of the tree (a count, then each text as the root's):
// written only when lines are expanded, so a record without them keeps the first form.
constexpr WORD kMarkerWithBranches = 17;
constexpr WORD kBranchLimit = 2000;
// Bounds of what a record may claim: a root text is a MIB name or a dotted identifier, and an
// agent record a few hundred bytes.
constexpr WORD kRootLimit = 1024;
constexpr WORD kAgentRecordLimit = 16384;
}  // namespace

SHORT AgentWindow::Store(DWORD archiveId) {
  if (!ToolBarFrame::Store(archiveId)) return 0;
  const WORD walkKind = view_ ? view_->ViewMode() : viewMode_;
  std::string root = rootName_;
  if (view_) {
    auto text = view_->RootText();
    if (!text) return 0;
    root = *text;
  }
  if (!agent_ || root.size() + 1 > kRootLimit) return 0;
  const HGLOBAL stored = StoreObjectToMemory(agent_.get());
  if (!stored) return 0;
  const DWORD size = GlobalSize(stored);
  const bool fits = size > 0 && size <= kAgentRecordLimit;
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(stored));
  const WORD n = static_cast<WORD>(root.size() + 1);
  std::vector<std::string> branches = view_ ? view_->ExpandedBranches() : branches_;
  if (branches.size() > kBranchLimit) branches.resize(kBranchLimit);
  std::erase_if(branches, [](const std::string& b) { return b.size() + 1 > kRootLimit; });
  bool ok = fits && bytes &&
            Send(archiveId, arc::OM_ARC_WRITE_WORD, branches.empty() ? kMarker : kMarkerWithBranches) == 0 &&
                  Send(archiveId, arc::OM_ARC_WRITE_WORD, altIcon_) == 0 &&
                  Send(archiveId, arc::OM_ARC_WRITE_WORD, userWord_) == 0 &&
                  Send(archiveId, arc::OM_ARC_WRITE_REFERENCE, originId_) == 0 &&
                  Send(archiveId, arc::OM_ARC_WRITE_WORD, walkKind) == 0 &&
                  Send(archiveId, arc::OM_ARC_WRITE_WORD, n) == 0 &&
                  Send(archiveId, arc::OM_ARC_WRITE_BYTES, reinterpret_cast<LPARAM>(root.c_str()), n) == 0 &&
                  Send(archiveId, arc::OM_ARC_WRITE_WORD, static_cast<WORD>(size)) == 0 &&
                  Send(archiveId, arc::OM_ARC_WRITE_BYTES, reinterpret_cast<LPARAM>(bytes), size) == 0;
  if (ok && !branches.empty()) {
    ok = Send(archiveId, arc::OM_ARC_WRITE_WORD, static_cast<WORD>(branches.size())) == 0;
    for (const std::string& b : branches) {
      if (!ok) break;
      const WORD length = static_cast<WORD>(b.size() + 1);
      ok = Send(archiveId, arc::OM_ARC_WRITE_WORD, length) == 0 &&
           Send(archiveId, arc::OM_ARC_WRITE_BYTES, reinterpret_cast<LPARAM>(b.c_str()), length) == 0;
    }
  }
  GlobalUnlock(stored);
  GlobalFree(stored);
  return ok ? 1 : 0;
}

SHORT AgentWindow::Load(DWORD archiveId) {
  if (!ToolBarFrame::Load(archiveId)) return 0;
  auto readWord = [&](WORD& value) { return Send(archiveId, arc::OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&value)) == 0; };
  WORD first = 0;
  if (!readWord(first)) return 0;
  if (first == kMarker || first == kMarkerWithBranches) {
    if (!readWord(altIcon_) || !readWord(userWord_)) return 0;
  } else {
    // A record written before the marker: its first value is the user word.
    userWord_ = first;
    altIcon_ = 0;
  }
  DWORD origin = 0;
  WORD walkKind = 1, n = 0;
  if (Send(archiveId, arc::OM_ARC_READ_REFERENCE, reinterpret_cast<LPARAM>(&origin)) != 0) return 0;
  if (!readWord(walkKind) || !readWord(n) || n == 0 || n > kRootLimit) return 0;
  std::vector<char> root(n + 1, '\0');
  if (Send(archiveId, arc::OM_ARC_READ_BYTES, reinterpret_cast<LPARAM>(root.data()), n) != 0) return 0;
  if (std::strlen(root.data()) + 1 != n) return 0;  // the text and its NUL, nothing else
  WORD m = 0;
  if (!readWord(m) || m == 0 || m > kAgentRecordLimit) return 0;
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, m);
  if (!block) return 0;
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  const bool read = bytes && Send(archiveId, arc::OM_ARC_READ_BYTES, reinterpret_cast<LPARAM>(bytes), m) == 0;
  GlobalUnlock(block);
  if (!read) {
    GlobalFree(block);
    return 0;
  }
  CObject* object = nullptr;
  try {
    object = LoadObjectFromMemory(block, TRUE);
  } catch (CException* e) {
    e->Delete();
    return 0;
  } catch (...) {
    return 0;
  }
  if (!object || !object->IsKindOf(RUNTIME_CLASS(UserStat))) {
    delete object;
    return 0;
  }
  std::unique_ptr<UserStat> agent(static_cast<UserStat*>(object));
  std::vector<std::string> branches;
  if (first == kMarkerWithBranches) {
    WORD count = 0;
    if (!readWord(count) || count > kBranchLimit) return 0;
    for (WORD i = 0; i < count; ++i) {
      WORD length = 0;
      if (!readWord(length) || length == 0 || length > kRootLimit) return 0;
      std::vector<char> text(length + 1, '\0');
      if (Send(archiveId, arc::OM_ARC_READ_BYTES, reinterpret_cast<LPARAM>(text.data()), length) != 0) return 0;
      if (std::strlen(text.data()) + 1 != length) return 0;
      branches.emplace_back(text.data());
    }
  }
  agent_ = std::move(agent);
  branches_ = std::move(branches);
  originId_ = origin;
  viewMode_ = walkKind ? 1 : 0;
  rootName_ = root.data();
  if (altIcon_) icon_ = iconAlt_;
  return 1;
}
