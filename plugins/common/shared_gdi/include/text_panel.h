// The sunken single-line text field of the status lines: a static child window that paints its
// steady text centred (or from the left when it does not fit) in the panel font, or the ticker text
// that a derived alarm bar sets. It holds the module's shared GDI set while it exists.
#pragma once

#include "afxwin.h"

class TextPanel : public CStatic {
 public:
  // Makes the visible child window (empty rectangle; the parent places it). `created` tells whether
  // the window exists; the object stays the caller's either way, to delete.
  TextPanel(LPCSTR text, CWnd* parent, UINT id, BOOL& created);
  ~TextPanel() override;

  // The steady text; it is shown at once unless a ticker text is on.
  void SetText(LPCSTR text);
  // The string resource (at most 255 characters; instance 0: the module's resources), only while no
  // ticker text is on.
  void SetText(UINT resourceId, HINSTANCE instance = 0);
  const CString& GetText() const { return text_; }

  void SetTextColour(COLORREF colour) { textColour_ = colour; }
  COLORREF GetTextColour() const { return textColour_; }
  void SetBackColour(COLORREF colour) { backColour_ = colour; }
  COLORREF GetBackColour() const { return backColour_; }
  void SetBrush(CBrush* brush) { brush_ = brush; }
  CBrush* GetBrush() const { return brush_; }

  // The client rectangle less 1 pixel on every side, and its width.
  CRect InnerRect() const;
  int InnerWidth() const;
  // How many space widths of the panel font fit in the pixels (0 when a space has no width).
  int SpacesIn(int pixels);
  void InvalidateAll() { Invalidate(FALSE); }
  void InvalidateInner();

 protected:
  // The sunken frame: white bottom and right edges, button-shadow top and left edges.
  void PaintFrame(CDC& dc, const CRect& client);
  // Single line, vertically centred, in the panel font and the panel's colours, transparent.
  void PaintText(CDC& dc, const CString& text, CRect rect, UINT alignment);
  // With a ticker text on: the frame and the text from the inner left edge. An alarm bar paints its
  // own background and scroll position.
  virtual void PaintTicker(CDC& dc, const CRect& client);

  int OnCreate(LPCREATESTRUCT create) override;
  void OnPaint() override;
  DECLARE_MESSAGE_MAP()

 protected:

  CBrush* brush_ = nullptr;  // the shared face brush by default, not owned
  COLORREF textColour_ = 0;
  COLORREF backColour_ = 0;
  CString tickerText_;
  CString text_;
  SHORT scroll_ = 0;
};
