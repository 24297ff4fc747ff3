/*
 * Holds the four margins of a skin picture and tells its owner through OnChange when a setter
 * changes them. NinePartPieces splits a picture and a destination into up to nine matching
 * rectangles, and DrawNinePart draws them. The edges and centre are stretched or tiled, while the
 * corners keep their size.
 */
#include "controls/design_rect.h"

#include <cstdlib>

namespace menuvo::controls {

void TDesignRect::Store(int& field, int value) {
  // Notifies only on a real change, so setting the same value twice raises OnChange once.
  if (field == value) return;
  field = value;
  Changed();
}

void TDesignRect::Changed() {
  if (OnChange) OnChange(*this);
}

void TDesignRect::SetStretchMode(TSuperStretchMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  Changed();
}

void TDesignRect::SetEmpty(bool empty) {
  if (empty) {
    left_ = top_ = right_ = bottom_ = 0;
    Changed();
    return;
  }
  // Requested() is true only during this one OnChange call, so the handler can tell a request for
  // owner-chosen margins from an ordinary change.
  requested_ = true;
  Changed();
  requested_ = false;
}

void TDesignRect::SetMargins(int left, int top, int right, int bottom) {
  left_ = left;
  top_ = top;
  // -1000 mirrors the opposite side: SetMargins(5, 3) gives left 5, top 3, right 5, bottom 3.
  right_ = right == -1000 ? left : right;
  bottom_ = bottom == -1000 ? top : bottom;
}

void TDesignRect::Assign(const TDesignRect* other) {
  if (!other) {
    SetEmpty(true);
    return;
  }
  // Compared before copying, so OnChange fires once and only when some margin differs.
  bool differs = left_ != other->left_ || top_ != other->top_ || right_ != other->right_ ||
                 bottom_ != other->bottom_;
  left_ = other->left_;
  top_ = other->top_;
  right_ = other->right_;
  bottom_ = other->bottom_;
  if (differs) Changed();
}

std::vector<NinePiece> NinePartPieces(int W, int H, const RECT& dest, const TDesignRect& margins) {
  std::vector<NinePiece> pieces;
  if (W <= 0 || H <= 0) return pieces;
  int x0 = dest.left, y0 = dest.top;
  int w = dest.right - dest.left, h = dest.bottom - dest.top;
  if (margins.Empty()) {
    pieces.push_back({RECT{0, 0, W, H}, dest, false});
    return pieces;
  }
  int L = margins.Left(), T = margins.Top(), R = margins.Right(), B = margins.Bottom();
  // A destination within one pixel of the picture needs no stretching on that axis, so its margins
  // are dropped; a 30-high picture drawn 31 high comes out as one row.
  if (std::abs(h - H) <= 1) T = B = 0;  // already fits: no rows
  if (std::abs(w - W) <= 1) L = R = 0;  // already fits: no columns
  // The middle column exists only when both the picture and the destination leave width between
  // the margins; without it, that column's edges and centre are skipped.
  bool midX = W - L - R != 0 && w - L - R != 0;
  bool midY = H - T - B != 0 && h - T - B != 0;
  auto add = [&](RECT s, RECT d, bool edge) {
    pieces.push_back({s, d, edge});
  };
  auto r = [](int x, int y, int cx, int cy) { return RECT{x, y, x + cx, y + cy}; };
  // Corners are flagged false and drawn at their own size; edges and centre are flagged true.
  // Example: a 30 x 30 picture with margins 10 drawn into 100 x 40 gives nine pieces, with the 10
  // x 10 centre stretched to 80 x 20.
  if (L && T) add(r(0, 0, L, T), r(x0, y0, L, T), false);
  if (T && midX) add(r(L, 0, W - L - R, T), r(x0 + L, y0, w - L - R, T), true);
  if (R && T) add(r(W - R, 0, R, T), r(x0 + w - R, y0, R, T), false);
  if (L && midY) add(r(0, T, L, H - T - B), r(x0, y0 + T, L, h - T - B), true);
  if (R && midY) add(r(W - R, T, R, H - T - B), r(x0 + w - R, y0 + T, R, h - T - B), true);
  if (L && B) add(r(0, H - B, L, B), r(x0, y0 + h - B, L, B), false);
  if (B && midX) add(r(L, H - B, W - L - R, B), r(x0 + L, y0 + h - B, w - L - R, B), true);
  if (R && B) add(r(W - R, H - B, R, B), r(x0 + w - R, y0 + h - B, R, B), false);
  if (midX && midY) add(r(L, T, W - L - R, H - T - B), r(x0 + L, y0 + T, w - L - R, h - T - B), true);
  return pieces;
}

namespace {
void Tile(HDC dc, const ui::Picture& picture, const RECT& src, const RECT& dst) {
  int sw = src.right - src.left, sh = src.bottom - src.top;
  // Copies source-sized blocks left to right and top to bottom, clipping the last row and column
  // to the destination.
  for (int y = dst.top; y < dst.bottom; y += sh)
    for (int x = dst.left; x < dst.right; x += sw) {
      int cw = std::min(sw, int(dst.right - x)), ch = std::min(sh, int(dst.bottom - y));
      ui::DrawPicturePart(dc, RECT{x, y, x + cw, y + ch}, picture,
                          RECT{src.left, src.top, src.left + cw, src.top + ch});
    }
}
}  // namespace

void DrawNinePart(HDC dc, const ui::Picture& picture, const RECT& dest, const TDesignRect& margins) {
  if (picture.Empty() || picture.Width() == 0 || picture.Height() == 0) return;
  for (const NinePiece& piece : NinePartPieces(picture.Width(), picture.Height(), dest, margins)) {
    int sw = piece.source.right - piece.source.left, sh = piece.source.bottom - piece.source.top;
    // Tiling applies only in sdmFill, and only to edge or centre pieces whose source is at least 4
    // x 4, so Tile's loops always advance; every other piece is stretched.
    if (piece.edgeOrCenter && margins.StretchMode() == sdmFill && sw >= 4 && sh >= 4)
      Tile(dc, picture, piece.source, piece.dest);
    else
      ui::DrawPicturePart(dc, piece.dest, picture, piece.source);
  }
}

}  // namespace menuvo::controls
