// What the screen shows. The last composition is kept beside the shown pixels, so a recomposition
// shows anew only pixels whose composition changed and what the screen DC drew stays elsewhere.
#include <algorithm>

#include "win_gdi_windows.h"
#include "win_user.h"

namespace win::gdi {

ShownScreen& TheScreen() {
  static ShownScreen screen;
  return screen;
}

// The surfaces follow the session's screen size; a new size, or a reset, starts from a fresh
// composition (into the same shown surface while the size stays, so DCs on it stay valid).
void ShownScreen::Fit() {
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  bool sized = shown_ && shown_->Width() == w && shown_->Height() == h;
  if (sized && !stale_) return;
  if (!sized) {
    composed_ = std::make_unique<Surface>(w, h, false);
    scratch_ = std::make_unique<Surface>(w, h, false);
    shown_ = std::make_shared<Surface>(w, h, false);
  }
  ComposeScreen(*composed_);
  *shown_ = *composed_;
  damage_ = Region();
  stale_ = false;
  SetDesktopSurface(shown_);
  if (listener_) listener_(Region(RECT{0, 0, w, h}));
}

void ShownScreen::Reset() { stale_ = true; }

void ShownScreen::SetShowListener(std::function<void(const Region&)> listener) { listener_ = std::move(listener); }

Surface& ShownScreen::Shown() {
  Fit();
  return *shown_;
}

// Before the screen is first shown there is nothing to show again: its first composition is whole.
void ShownScreen::AddDamage(const Region& damage) {
  if (shown_ && !stale_) damage_ = Region::Combine(damage_, damage, Region::Op::Or);
}

Region ShownScreen::ShowDamage() {
  Fit();
  Region area = Region::Combine(Region(RECT{0, 0, shown_->Width(), shown_->Height()}), damage_, Region::Op::And);
  damage_ = Region();
  if (area.Empty()) return area;
  ComposeScreen(*composed_, &area);
  for (const RECT& r : area.Rects())
    for (int y = r.top; y < r.bottom; ++y)
      std::copy(composed_->Row(y) + r.left, composed_->Row(y) + r.right, shown_->Row(y) + r.left);
  if (listener_) listener_(area);
  return area;
}

Region ShownScreen::Recompose() {
  Region damaged = ShowDamage(), changed;
  ComposeScreen(*scratch_);
  // Each run of changed rows counts as the box round its changes.
  RECT run{0, 0, 0, 0};
  auto flush = [&] {
    if (run.bottom > run.top) changed = Region::Combine(changed, Region(run), Region::Op::Or);
    run = RECT{0, 0, 0, 0};
  };
  for (int y = 0; y < shown_->Height(); ++y) {
    const uint32_t* now = scratch_->Row(y);
    uint32_t *before = composed_->Row(y), *shown = shown_->Row(y);
    int x0 = shown_->Width(), x1 = 0;
    for (int x = 0; x < shown_->Width(); ++x) {
      if (now[x] == before[x]) continue;
      before[x] = shown[x] = now[x];
      x0 = std::min(x0, x);
      x1 = x + 1;
    }
    if (x0 >= x1) {
      flush();
      continue;
    }
    if (run.bottom == y && run.bottom > run.top)
      run = RECT{std::min<int>(run.left, x0), run.top, std::max<int>(run.right, x1), y + 1};
    else
      run = RECT{x0, y, x1, y + 1};
  }
  flush();
  if (listener_ && !changed.Empty()) listener_(changed);
  return Region::Combine(damaged, changed, Region::Op::Or);
}

}  // namespace win::gdi
