// The formatted message-box helpers. Texts are formatted with Windows' wsprintf directives into
// at most 511 characters, each argument checked against its directive; a language text used as
// a format that does not match its arguments is shown as it stands, never formatted with them.
#pragma once

#include <cstddef>
#include <string>

#include "afx_wnd.h"
#include "language_texts.h"
#include "message_box.h"
#include "win_format.h"

namespace qv {

// Button and icon styles of the boxes.
inline constexpr UINT kOk = 0x0000, kOkCancel = 0x0001, kAbortRetryIgnore = 0x0002, kYesNo = 0x0004,
                      kRetryCancel = 0x0005;
inline constexpr UINT kIconQuestion = 0x0020, kIconExclamation = 0x0030, kIconInformation = 0x0040;
inline constexpr size_t kBoxTextLimit = 511;

// The owner of a box: a class-library window, a window handle, or none (0 or null).
class BoxOwner {
 public:
  BoxOwner(std::nullptr_t) {}
  BoxOwner(int window) : window_(static_cast<HWND>(window)) {}  // a handle, or 0 for none
  BoxOwner(const CWnd* window) : window_(window ? window->GetSafeHwnd() : 0) {}
  HWND Window() const { return window_; }

 private:
  HWND window_ = 0;
};

// A box without an owner window is task-modal.
int Box(BoxOwner owner, LPCSTR caption, LPCSTR text, UINT style);

template <typename... A>
std::string FormatBoxText(LPCSTR format, const A&... args) {
  if (!format) return {};
  if (!win::FormatMatchesArgs<A...>(format)) return std::string(format).substr(0, kBoxTextLimit);
  char text[kBoxTextLimit + 1];
  const win::FormatArg list[] = {win::FormatArg(args)..., win::FormatArg(0)};
  win::FormatInto(text, sizeof text, format, win::FormatArgs{list, sizeof...(A)});
  return text;
}

template <typename... A>
int BoxF(BoxOwner owner, LPCSTR caption, UINT style, LPCSTR format, const A&... args) {
  return Box(owner, caption, FormatBoxText(format, args...).c_str(), style);
}

// A language text in a buffer of its own (see LoadStringAlloc); empty when it cannot be had.
std::string LoadBoxText(WORD n);

// The format is a language text.
template <typename... A>
int BoxId(BoxOwner owner, const std::string& caption, UINT style, WORD formatId, const A&... args) {
  std::string format = LoadBoxText(formatId);
  return Box(owner, caption.c_str(), FormatBoxText(format.c_str(), args...).c_str(), style);
}

}  // namespace qv

inline int MsgBox(qv::BoxOwner owner, LPCSTR caption, LPCSTR text, UINT style) {
  return qv::Box(owner, caption ? caption : "", text, style);
}

#define QV_BOX_F(name, style)                                                \
  template <typename... A>                                                   \
  int name(qv::BoxOwner owner, LPCSTR caption, LPCSTR format, const A&... args) {    \
    return qv::BoxF(owner, caption, style, format, args...);                 \
  }
#define QV_WARNING_F(name, style)                         \
  template <typename... A>                                \
  int name(qv::BoxOwner owner, LPCSTR format, const A&... args) { \
    return qv::BoxF(owner, "WARNING", style, format, args...); \
  }
#define QV_BOX_ID(name, style)                                           \
  template <typename... A>                                               \
  int name(qv::BoxOwner owner, WORD captionId, WORD formatId, const A&... args) { \
    return qv::BoxId(owner, qv::LoadBoxText(captionId), style, formatId, args...); \
  }
#define QV_WARNING_ID(name, style)                        \
  template <typename... A>                                \
  int name(qv::BoxOwner owner, WORD formatId, const A&... args) { \
    return qv::BoxId(owner, "WARNING", style, formatId, args...); \
  }

QV_BOX_F(MsgBoxF, qv::kIconExclamation | qv::kOk)
QV_BOX_F(AlertBoxF, qv::kIconExclamation | qv::kOk)
QV_BOX_F(MsgBoxFOkCancel, qv::kIconExclamation | qv::kOkCancel)
QV_BOX_F(MsgBoxFYesNo, qv::kIconExclamation | qv::kYesNo)
QV_BOX_F(MsgBoxFAbortRetryIgnore, qv::kIconExclamation | qv::kAbortRetryIgnore)
QV_BOX_F(QuestionBoxF, qv::kIconQuestion | qv::kYesNo)
QV_BOX_F(InfoBoxF, qv::kIconInformation | qv::kOk)
QV_BOX_F(InfoBoxFRetryCancel, qv::kIconInformation | qv::kRetryCancel)
QV_WARNING_F(WarningBoxF, qv::kIconExclamation | qv::kOk)
QV_WARNING_F(WarningBoxFOkCancel, qv::kIconExclamation | qv::kOkCancel)
QV_WARNING_F(WarningBoxFYesNo, qv::kIconExclamation | qv::kYesNo)
QV_WARNING_F(WarningBoxFAbortRetryIgnore, qv::kIconExclamation | qv::kAbortRetryIgnore)
QV_BOX_ID(MsgBoxId, qv::kIconExclamation | qv::kOk)
QV_BOX_ID(MsgBoxIdOkCancel, qv::kIconExclamation | qv::kOkCancel)
QV_BOX_ID(MsgBoxIdYesNo, qv::kIconExclamation | qv::kYesNo)
QV_BOX_ID(MsgBoxIdAbortRetryIgnore, qv::kIconExclamation | qv::kAbortRetryIgnore)
QV_BOX_ID(QuestionBoxId, qv::kIconQuestion | qv::kYesNo)
QV_BOX_ID(AlertBoxId, qv::kIconExclamation | qv::kOk)
QV_BOX_ID(InfoBoxId, qv::kIconInformation | qv::kOk)
QV_BOX_ID(InfoBoxIdRetryCancel, qv::kIconInformation | qv::kRetryCancel)
QV_WARNING_ID(WarningBoxId, qv::kIconExclamation | qv::kOk)
QV_WARNING_ID(WarningBoxIdOkCancel, qv::kIconExclamation | qv::kOkCancel)
QV_WARNING_ID(WarningBoxIdYesNo, qv::kIconExclamation | qv::kYesNo)
QV_WARNING_ID(WarningBoxIdAbortRetryIgnore, qv::kIconExclamation | qv::kAbortRetryIgnore)

#undef QV_BOX_F
#undef QV_WARNING_F
#undef QV_BOX_ID
#undef QV_WARNING_ID

// A new 255-byte buffer holding text n of the module (0: the language library), which the caller
// frees with delete[]; null when no memory.
char* LoadStringAlloc(WORD n, HINSTANCE module);
