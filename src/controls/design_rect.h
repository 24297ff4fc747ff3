#pragma once
// Nine-part margins of a skin picture (TDesignRect) and the routine that draws a picture
// into a rectangle keeping its four corners unscaled (DrawNinePart).
#include <windows.h>

#include <functional>
#include <vector>

#include "ui/picture.h"

namespace menuvo::controls {

enum TSuperStretchMode { sdmDefault = 0, sdmStretch = 1, sdmFill = 2 };

class TDesignRect {
 public:
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Right() const { return right_; }
  int Bottom() const { return bottom_; }
  TSuperStretchMode StretchMode() const { return mode_; }
  bool Empty() const { return left_ == 0 && top_ == 0 && right_ == 0 && bottom_ == 0; }
  // Raised while an owner is asked to choose margins of its own (SetEmpty(false)).
  bool Requested() const { return requested_; }

  void SetLeft(int v) { Store(left_, v); }
  void SetTop(int v) { Store(top_, v); }
  void SetRight(int v) { Store(right_, v); }
  void SetBottom(int v) { Store(bottom_, v); }
  void SetStretchMode(TSuperStretchMode mode);
  // true zeroes the margins; false asks the owner for margins of its own choosing.
  void SetEmpty(bool empty);
  // All four at once without a change call; right -1000 = left, bottom -1000 = top.
  void SetMargins(int left, int top, int right = -1000, int bottom = -1000);
  // Copies the four margins (not the stretch mode); null is SetEmpty(true).
  void Assign(const TDesignRect* other);

  std::function<void(TDesignRect&)> OnChange;

 private:
  void Store(int& field, int value);
  void Changed();

  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  TSuperStretchMode mode_ = sdmDefault;
  bool requested_ = false;
};

// One piece of a nine-part drawing: the source part of the picture and where it goes.
struct NinePiece {
  RECT source;
  RECT dest;
  bool edgeOrCenter;  // may be tiled in sdmFill
};

// The pieces in drawing order for a W x H picture drawn into dest with the margins (empty
// margins: one piece, the whole picture stretched).
std::vector<NinePiece> NinePartPieces(int width, int height, const RECT& dest, const TDesignRect& margins);

// Draws the picture into dest by its margins; nothing for a missing or zero-sized picture.
void DrawNinePart(HDC dc, const ui::Picture& picture, const RECT& dest, const TDesignRect& margins);

}  // namespace menuvo::controls
