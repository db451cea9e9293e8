// The cell editors of the trap browser: a typed edit (or a plain text edit) put over a grid cell.
// It takes the parent's font and the focus, answers CEM_SETVALUE and CEM_GETVALUE, and tells its
// owner when the edit ends: Enter commits, Escape cancels. With an owner object the broker message
// `notifyMessage` goes to it (param1 the commit flag, param2 the editor's window); otherwise the
// window message goes to the parent (wParam the flag, lParam the window). The editor never closes
// itself: its owner destroys the window after reading the value, and the object deletes itself then.
#pragma once

#include "typed_edit.h"

template <class Edit>
class CellEditor : public Edit {
 public:
  // 0 when the parent is null or the window cannot be made (the caller deletes the object then).
  virtual BOOL Create(DWORD style, const RECT& rect, HWND parent, UINT id, UINT notifyMessage, DWORD ownerId);
  BOOL CreateInCell(const RECT& rect, HWND parent, UINT id, UINT notifyMessage, DWORD ownerId) {
    return Create(InCellStyle(), rect, parent, id, notifyMessage, ownerId);
  }
  // The parent's font when it has one (a parent that is no window: the module's shared Courier
  // New, while the shared set exists), then the focus.
  virtual BOOL SetFontAndFocus(HWND parent);
  void Notify(BOOL commit);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Enter and Escape end the edit; TRUE for a key taken.
  virtual BOOL OnEditKey(UINT vk);
  virtual DWORD InCellStyle() const { return kCellStyle; }
  virtual LRESULT OnSetValue(WPARAM wParam, LPARAM lParam) = 0;
  virtual LRESULT OnGetValue(WPARAM wParam, LPARAM lParam) = 0;
  void PostNcDestroy() override { delete this; }

  HWND notifyWindow_ = 0;
  UINT notifyMessage_ = 0;
  DWORD ownerId_ = 0;
};

class IntegerCellEdit : public CellEditor<IntegerEdit> {
 protected:
  LRESULT OnSetValue(WPARAM, LPARAM lParam) override;
  LRESULT OnGetValue(WPARAM, LPARAM) override { return GetValue(); }
};

class DateCellEdit : public CellEditor<DateEdit> {
 protected:
  LRESULT OnSetValue(WPARAM, LPARAM lParam) override;
  LRESULT OnGetValue(WPARAM, LPARAM) override { return GetValue(); }
};

class TimeCellEdit : public CellEditor<TimeEdit> {
 protected:
  LRESULT OnSetValue(WPARAM, LPARAM lParam) override;
  LRESULT OnGetValue(WPARAM, LPARAM) override { return GetValue(); }
};

class DateTimeCellEdit : public CellEditor<DateTimeEdit> {
 protected:
  LRESULT OnSetValue(WPARAM, LPARAM lParam) override;
  LRESULT OnGetValue(WPARAM, LPARAM) override { return GetValue(); }
};

// CEM_SETVALUE: lParam points to a 10-byte address (0 for none); CEM_GETVALUE: lParam points to a
// 10-byte buffer, the answer tells whether the text became an address.
class IpxCellEdit : public CellEditor<IpxEdit> {
 protected:
  LRESULT OnSetValue(WPARAM, LPARAM lParam) override;
  LRESULT OnGetValue(WPARAM, LPARAM lParam) override;
};

// CEM_SETVALUE: whole units (the cents become 00); CEM_GETVALUE: units * 100 + cents.
class CurrencyCellEdit : public CellEditor<CurrencyEdit> {
 protected:
  LRESULT OnSetValue(WPARAM, LPARAM lParam) override;
  LRESULT OnGetValue(WPARAM, LPARAM) override { return GetValue(); }
};

// CEM_SETVALUE: lParam points to the text; CEM_GETVALUE: wParam the buffer's size, lParam the
// buffer; the answer is the number of characters copied.
class TextCellEdit : public CellEditor<C3DEdit> {
 protected:
  LRESULT OnSetValue(WPARAM, LPARAM lParam) override;
  LRESULT OnGetValue(WPARAM wParam, LPARAM lParam) override;
};

// Several lines: Ctrl+Enter breaks a line. The window is at least half the full-screen height and
// never reaches below the parent's client area.
class MultiLineCellEdit : public TextCellEdit {
 public:
  BOOL Create(DWORD style, const RECT& rect, HWND parent, UINT id, UINT notifyMessage, DWORD ownerId) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  static constexpr DWORD kMultiLineStyle = 0x40B100C4;

 protected:
  BOOL OnEditKey(UINT vk) override;
  DWORD InCellStyle() const override { return kMultiLineStyle; }
};

extern template class CellEditor<IntegerEdit>;
extern template class CellEditor<DateEdit>;
extern template class CellEditor<TimeEdit>;
extern template class CellEditor<DateTimeEdit>;
extern template class CellEditor<IpxEdit>;
extern template class CellEditor<CurrencyEdit>;
extern template class CellEditor<C3DEdit>;
