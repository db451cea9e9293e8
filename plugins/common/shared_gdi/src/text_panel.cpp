/*
 * Paints a framed one-line text with the shared GDI set. The constructor acquires the set before
 * it creates the window, because OnCreate already takes the panel font from it. SetText stores the
 * text and invalidates the inside; OnPaint then draws background, frame and text, or leaves all of
 * it to PaintTicker while a ticker text is set.
 */
#include "text_panel.h"

#include "shared_gdi.h"

BEGIN_MESSAGE_MAP(TextPanel, CStatic)
  ON_WM_CREATE()
  ON_WM_PAINT()
END_MESSAGE_MAP()

TextPanel::TextPanel(LPCSTR text, CWnd* parent, UINT id, BOOL& created) {
  AcquireSharedGdi();
  created = Create(text, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id);
  // After a failed create the brush stays null and the colours 0, and the destructor still
  // releases the set.
  if (!created) return;
  scroll_ = 0;
  brush_ = TheSharedGdi().faceBrush;
  textColour_ = GetSysColor(COLOR_BTNTEXT);
  backColour_ = GetSysColor(COLOR_BTNFACE);
}

TextPanel::~TextPanel() {
  // The window goes first: its last paint may still use the set.
  DestroyWindow();
  ReleaseSharedGdi();
}

int TextPanel::OnCreate(LPCREATESTRUCT create) {
  if (CStatic::OnCreate(create) == -1) return -1;
  SetFont(TheSharedGdi().panelFont, FALSE);
  return 0;
}

void TextPanel::SetText(LPCSTR text) {
  text_ = text ? text : "";
  if (tickerText_.IsEmpty()) InvalidateInner();
}

void TextPanel::SetText(UINT resourceId, HINSTANCE instance) {
  if (!tickerText_.IsEmpty()) return;
  // Starts empty so that a missing resource clears the text.
  char buffer[256] = "";
  ::LoadString(instance ? instance : AfxGetResourceHandle(), resourceId, buffer, sizeof buffer);
  SetText(buffer);
}

CRect TextPanel::InnerRect() const {
  CRect r;
  GetClientRect(&r);
  r.InflateRect(-1, -1);
  return r;
}

int TextPanel::InnerWidth() const { return InnerRect().Width(); }

int TextPanel::SpacesIn(int pixels) {
  CClientDC dc(this);
  CFont* old = dc.SelectObject(TheSharedGdi().panelFont);
  const int space = dc.GetTextExtent(" ", 1).cx;
  dc.SelectObject(old);
  return space ? pixels / space : 0;
}

void TextPanel::InvalidateInner() {
  const CRect inner = InnerRect();
  InvalidateRect(&inner, FALSE);
}

void TextPanel::PaintFrame(CDC& dc, const CRect& client) {
  const SharedGdi& gdi = TheSharedGdi();
  CPen* old = dc.SelectObject(gdi.frameLightPen);
  dc.MoveTo(client.left, client.bottom - 1);
  dc.LineTo(client.right - 1, client.bottom - 1);
  dc.LineTo(client.right - 1, client.top);
  dc.SelectObject(gdi.frameDarkPen);
  // LineTo leaves out its end point, so this line starts on the undrawn top right pixel; in a 100
  // x 20 client the next one runs to y 19 and darkens the white bottom left corner.
  dc.LineTo(client.left, client.top);
  dc.LineTo(client.left, client.bottom);
  dc.SelectObject(old);
}

void TextPanel::PaintText(CDC& dc, const CString& text, CRect rect, UINT alignment) {
  CFont* old = dc.SelectObject(TheSharedGdi().panelFont);
  dc.SetTextColor(textColour_);
  dc.SetBkColor(backColour_);
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(text, text.GetLength(), &rect, DT_SINGLELINE | DT_VCENTER | alignment);
  dc.SelectObject(old);
}

void TextPanel::PaintTicker(CDC& dc, const CRect& client) {
  PaintFrame(dc, client);
  const CRect inner = InnerRect();
  dc.IntersectClipRect(&inner);
  PaintText(dc, tickerText_, inner, DT_LEFT);
}

void TextPanel::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (!tickerText_.IsEmpty()) {
    PaintTicker(dc, client);
    return;
  }
  if (brush_) dc.FillRect(&client, brush_);
  PaintFrame(dc, client);
  const CRect inner = InnerRect();
  // Clipping comes after the frame, which lies in the pixel it cuts off.
  dc.IntersectClipRect(&inner);
  if (text_.IsEmpty()) return;
  CFont* old = dc.SelectObject(TheSharedGdi().panelFont);
  const int width = dc.GetTextExtent(text_, text_.GetLength()).cx;
  dc.SelectObject(old);
  // Text too wide is drawn from the left so that its beginning stays visible; one exactly as wide
  // as the inside counts as too wide.
  PaintText(dc, text_, inner, width < inner.Width() ? DT_CENTER : DT_LEFT);
}
