#pragma once
// The image button's geometry and choices as plain functions: icon and caption rectangles,
// check box placement, which background and icon to draw, the grey icon and the hit mask.
// The control calls these; tests drive them with tables.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "ui/bitmap32.h"
#include "ui/types.h"

namespace menuvo::controls {

enum TRdButtonState { rbsUp = 0, rbsDown = 1, rbsDisabled = 2, rbsSelected = 3 };
enum class TIconState { Normal = 0, Down = 1, Hover = 2, Disabled = 3 };
enum class TCheckState { Unchecked, Checked, Grayed };

// Icon rectangle in a width x height button; empty when the icon is not visible.
RECT IconRect(int width, int height, SIZE icon, ui::Alignment align, int offset, bool visible);

// The area the caption may use: the client less the text offset on the aligned side, and
// less the icon on its side (a centred icon does not move the text).
RECT CaptionTextArea(const RECT& client, ui::Alignment captionAlign, int textOffset,
                     bool iconInUse, const RECT& icon, ui::Alignment iconAlign);

// Measures the caption laid out from the top-left of area; returns its rectangle.
using MeasureCaption = std::function<RECT(const RECT& area)>;

// Where the caption goes: measured in area, placed by alignment, kept right of
// textLeftMargin (re-measured in the narrower room when that pushes it past the area).
RECT PlaceCaption(const RECT& client, const RECT& area, ui::Alignment align, int textLeftMargin,
                  const MeasureCaption& measure);

// Check box rectangle for a picture of size box, the vertical place relative to caption.
RECT CheckBoxRect(const RECT& client, SIZE box, const RECT& caption, ui::Alignment alignX,
                  ui::VerticalAlignment alignY, int offsetX, int offsetY);

TCheckState ToggledCheckState(TCheckState state);

// Which background picture a paint uses (first match wins).
enum class Background { Down, Over, Disabled, Selected, Expand, Normal };
struct BackgroundInputs {
  TRdButtonState state;
  bool hot, expand, enabled;
  bool hasDown, hasOver, hasDisabled, hasSelected, hasExpand;
};
Background ChooseBackground(const BackgroundInputs& in);

// Margins chosen for a square normal picture: a third of its side, when it is wider than
// 14 pixels; 0 otherwise.
int AutoMarginFor(int width, int height);

// The grey of a premultiplied pixel: (28 blue + 151 green + 77 red) >> 8, alpha kept.
uint32_t GreyPixel(uint32_t argb);
ui::Bitmap32 GreyCopy(const ui::Bitmap32& source);

// Hit mask: an empty mask lets every point belong; otherwise a point belongs when it lies
// on the mask and its colour is not black.
bool MaskAllows(const ui::Bitmap32& mask, int x, int y);

}  // namespace menuvo::controls
