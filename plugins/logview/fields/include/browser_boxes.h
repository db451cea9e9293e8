// The trap browser's message boxes: the owner as a window handle or a window object, the texts as
// strings or as string-table numbers of the language library, and optionally a help context that
// the host's Help Manager shows while the box is up. Texts are formatted with Windows' wsprintf
// directives into at most 511 characters, each argument checked against its directive (a format
// that does not match its arguments is shown as it stands). A box without an owner is task-modal.
// Each answers the box's result.
#pragma once

#include <memory>
#include <string>

#include "message_box.h"
#include "message_boxes.h"

// A language text in a new block of 255 bytes ("" when missing); module 0 is the resource module.
std::unique_ptr<char[]> BrowserLoadString(WORD number, HINSTANCE module = 0);

int BrowserMsgBox(HWND owner, LPCSTR caption, LPCSTR text, UINT style);
int BrowserHelpBox(DWORD helpManager, DWORD helpId, DWORD context, HWND owner, LPCSTR caption, LPCSTR text,
                   UINT style);

namespace browser_boxes {
inline std::string Loaded(WORD number) { return BrowserLoadString(number).get(); }
}  // namespace browser_boxes

template <typename... A>
int BrowserMsgBoxHwndF(UINT style, HWND owner, LPCSTR caption, LPCSTR format, const A&... args) {
  return BrowserMsgBox(owner, caption, qv::FormatBoxText(format, args...).c_str(), style);
}

template <typename... A>
int BrowserMsgBoxF(UINT style, const CWnd* owner, LPCSTR caption, LPCSTR format, const A&... args) {
  return BrowserMsgBoxHwndF(style, CWnd::SafeHwnd(owner), caption, format, args...);
}

template <typename... A>
int BrowserMsgBoxHwndIdF(UINT style, HWND owner, WORD captionId, WORD formatId, const A&... args) {
  const std::string caption = browser_boxes::Loaded(captionId), format = browser_boxes::Loaded(formatId);
  return BrowserMsgBoxHwndF(style, owner, caption.c_str(), format.c_str(), args...);
}

template <typename... A>
int BrowserMsgBoxIdF(UINT style, const CWnd* owner, WORD captionId, WORD formatId, const A&... args) {
  return BrowserMsgBoxHwndIdF(style, CWnd::SafeHwnd(owner), captionId, formatId, args...);
}

template <typename... A>
int BrowserHelpBoxHwndF(DWORD helpManager, DWORD helpId, DWORD context, UINT style, HWND owner, LPCSTR caption,
                        LPCSTR format, const A&... args) {
  return BrowserHelpBox(helpManager, helpId, context, owner, caption, qv::FormatBoxText(format, args...).c_str(),
                        style);
}

template <typename... A>
int BrowserHelpBoxF(DWORD helpManager, DWORD helpId, DWORD context, UINT style, const CWnd* owner, LPCSTR caption,
                    LPCSTR format, const A&... args) {
  return BrowserHelpBoxHwndF(helpManager, helpId, context, style, CWnd::SafeHwnd(owner), caption, format, args...);
}

template <typename... A>
int BrowserHelpBoxHwndIdF(DWORD helpManager, DWORD helpId, DWORD context, UINT style, HWND owner, WORD captionId,
                          WORD formatId, const A&... args) {
  const std::string caption = browser_boxes::Loaded(captionId), format = browser_boxes::Loaded(formatId);
  return BrowserHelpBoxHwndF(helpManager, helpId, context, style, owner, caption.c_str(), format.c_str(), args...);
}

template <typename... A>
int BrowserHelpBoxIdF(DWORD helpManager, DWORD helpId, DWORD context, UINT style, const CWnd* owner, WORD captionId,
                      WORD formatId, const A&... args) {
  return BrowserHelpBoxHwndIdF(helpManager, helpId, context, style, CWnd::SafeHwnd(owner), captionId, formatId,
                               args...);
}
