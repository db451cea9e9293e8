// The typed edit controls: edits that never show anything but a value of their type or their blank
// form. Every keystroke becomes a whole new text that is tested before it is shown (typed_rules.h),
// or it is refused: WM_COMMAND with TEN_REJECT to the parent and a beep.
#pragma once

#include <string>

#include "c3d_controls.h"
#include "cell_edit_messages.h"
#include "typed_rules.h"

// The skeleton that the six typed edits share: key filtering, the reject signal, caret helpers.
class TypedEdit : public C3DEdit {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void SetReadOnly(BOOL readOnly);
  virtual void OnReject();
  // The key handling; TRUE when the key is consumed.
  BOOL OnKeyDown(UINT vk);
  BOOL OnChar(UINT ch);
  virtual void SetText(LPCSTR text) = 0;
  std::string GetText() const { return ReadText(TextLength()); }

 protected:
  // VK_INSERT and VK_DELETE.
  virtual void OnClassKey(UINT vk) = 0;
  // A character typed without a selection; TRUE when it was accepted.
  virtual BOOL TypeChar(char ch) = 0;
  virtual bool CheckText(const std::string& text) const = 0;
  virtual std::string Separators() const { return ""; }
  virtual bool HexLetterKeys() const { return false; }
  // The most characters read back from the window.
  virtual size_t TextLength() const = 0;
  // Backspace: the caret moves back (the integer editor deletes).
  virtual void OnBack(int start);
  // A selection replaced by a character that the check refuses: the old text back, and for some
  // classes the caret too.
  virtual bool CaretBackAfterRefusal() const { return false; }
  // A separator key jumps the caret past the next copy of that separator; the time editor first
  // collapses the selection.
  virtual bool CollapseBeforeJump() const { return false; }

  std::string ReadText(size_t most) const;
  int SelStart() const { return LOWORD(GetSel()); }
  int SelEnd() const { return HIWORD(GetSel()); }
  void PutCaret(int at) { SetSel(at, at); }
  int LineLengthNow() const { return LineLength(-1); }
  // The message as the control itself handles it.
  LRESULT PassToControl(UINT message, WPARAM wParam, LPARAM lParam) {
    return C3DEdit::WindowProc(message, wParam, lParam);
  }
  // Shows an accepted typed text: the text, the caret, modified.
  void ShowTyped(const typed::Typed& t);
  static bool ShiftOrCtrlHeld();

  BOOL readOnly_ = FALSE;
  BOOL blank_ = FALSE;
};

class IntegerEdit : public TypedEdit {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void SetValue(DWORD value);
  DWORD GetValue() const;
  void SetText(LPCSTR text) override;

 protected:
  void OnClassKey(UINT vk) override;
  BOOL TypeChar(char ch) override;
  bool CheckText(const std::string& text) const override { return rules_.Validate(text); }
  bool HexLetterKeys() const override { return true; }
  size_t TextLength() const override { return 49; }
  void OnBack(int start) override;
  bool CaretBackAfterRefusal() const override { return true; }
  BOOL DeleteChar(BOOL before);

  typed::IntegerRules rules_{0};
};

// The date, time and date-and-time editors: overtype on VALFMT's pattern; Insert fills in now.
class DateTimeEditBase : public TypedEdit {
 public:
  void SetText(LPCSTR text) override;
  BOOL IsBlank() const { return blank_; }

 protected:
  DateTimeEditBase(typed::DateTimeRules::Kind kind) : kind_(kind) {}
  BOOL CreateEdit(DWORD style, const RECT& rect, CWnd* parent, UINT id, bool usesShortDate);
  void OnClassKey(UINT vk) override;
  BOOL TypeChar(char ch) override;
  bool CheckText(const std::string& text) const override { return rules_.Check(text); }
  std::string Separators() const override { return rules_.Separators(); }
  void FillNow();

  typed::DateTimeRules::Kind kind_;
  typed::DateTimeRules rules_{typed::DateTimeRules::Kind::Date, false, true};
  BOOL shortDate_ = FALSE;
  BOOL conversion_ = TRUE;
  std::string template_;
};

class DateEdit : public DateTimeEditBase {
 public:
  DateEdit() : DateTimeEditBase(typed::DateTimeRules::Kind::Date) {}
  // Style bit 0x2000: the short date (32-bit value); 0x4000: conversion flag 0.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override {
    return CreateEdit(style, rect, parent, id, true);
  }
  void SetValue(DWORD number);
  DWORD GetValue() const;

 protected:
  size_t TextLength() const override { return 11; }
};

class TimeEdit : public DateTimeEditBase {
 public:
  TimeEdit() : DateTimeEditBase(typed::DateTimeRules::Kind::Time) {}
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override {
    return CreateEdit(style, rect, parent, id, false);
  }
  void SetValue(DWORD number);
  DWORD GetValue() const;
  void SetLongValue(DWORD timeHalf);
  DWORD GetLongValue() const;

 protected:
  size_t TextLength() const override { return 99; }
  bool CollapseBeforeJump() const override { return true; }
};

class DateTimeEdit : public DateTimeEditBase {
 public:
  DateTimeEdit() : DateTimeEditBase(typed::DateTimeRules::Kind::DateTime) {}
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override {
    return CreateEdit(style, rect, parent, id, true);
  }
  void SetValue(DWORD number);
  DWORD GetValue() const;
  void SetLongValue(DWORD dateHalf, DWORD timeHalf);
  void GetLongValue(DWORD* dateHalf, DWORD* timeHalf) const;

 protected:
  size_t TextLength() const override { return 39; }
};

class IpxEdit : public TypedEdit {
 public:
  // Style bit 0x0001: the full network form.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void SetText(LPCSTR text) override;
  BOOL SetValue(const BYTE* address);
  BOOL GetValue(BYTE* address) const;
  BOOL IsBlank() const { return blank_; }

 protected:
  void OnClassKey(UINT vk) override;
  BOOL TypeChar(char ch) override;
  bool CheckText(const std::string& text) const override { return rules_.Check(text); }
  std::string Separators() const override { return ":"; }
  bool HexLetterKeys() const override { return true; }
  size_t TextLength() const override { return 24; }

  typed::IpxRules rules_{false};
};

class CurrencyEdit : public TypedEdit {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void SetText(LPCSTR text) override;
  void SetValue(DWORD units, WORD cents);
  DWORD GetValue() const;
  // The settings, read from WIN.INI at the module's first currency editor and kept.
  static const typed::CurrencySettings& ModuleSettings();

 protected:
  void OnClassKey(UINT vk) override;
  BOOL TypeChar(char ch) override;
  bool CheckText(const std::string& text) const override { return rules_.Check(text); }
  std::string Separators() const override { return std::string(1, rules_.Settings().decimal); }
  size_t TextLength() const override { return 24; }
  bool CaretBackAfterRefusal() const override { return true; }

  typed::CurrencyRules rules_{typed::CurrencySettings{}};
};
