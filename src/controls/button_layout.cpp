/*
 * Layout and decision helpers for the image button: each takes sizes, alignments and flags and
 * returns a rectangle, a state or a pixel, without touching any window. The button works out the
 * icon rectangle first and passes it to CaptionTextArea. PlaceCaption then positions the caption
 * in that area, and the caption's rectangle in turn sets the check box's vertical place.
 * ChooseBackground, GreyCopy and MaskAllows serve painting and hit testing.
 */
#include "controls/button_layout.h"

#include <algorithm>

namespace menuvo::controls {

using ui::Alignment;

RECT IconRect(int width, int height, SIZE icon, Alignment align, int offset, bool visible) {
  if (!visible) return RECT{0, 0, 0, 0};
  // Centre treats offset as a shift, not a margin. Example: width 100, icon 16 wide, Right, offset
  // 10 gives x = 74; Center with offset 0 gives x = (100 - 16) / 2 = 42.
  int x = align == Alignment::Left    ? offset
          : align == Alignment::Right ? width - icon.cx - offset
                                      : (width - icon.cx) / 2 + offset;
  // The icon is always centred vertically; a 16-high icon in a 23-high button gets y = 3.
  int y = (height - icon.cy) / 2;
  return RECT{x, y, x + icon.cx, y + icon.cy};
}

RECT CaptionTextArea(const RECT& client, Alignment captionAlign, int textOffset, bool iconInUse,
                     const RECT& icon, Alignment iconAlign) {
  RECT area = client;
  if (captionAlign == Alignment::Left) area.left += textOffset;
  if (captionAlign == Alignment::Right) area.right -= textOffset;
  // The icon narrows the area only when it is in use and not empty; a centred icon falls through
  // both branches below and leaves the area as it is.
  if (!iconInUse || ::IsRectEmpty(&icon)) return area;
  if (iconAlign == Alignment::Left) {
    // When caption and icon share a side, the text offset stays between them. Example: Left
    // caption, offset 20, icon spanning 10..26 gives left = max(46, 20) = 46.
    int start = captionAlign == Alignment::Left ? icon.right + textOffset : icon.right;
    area.left = std::max<LONG>(start, area.left);
  } else if (iconAlign == Alignment::Right) {
    int end = captionAlign == Alignment::Right ? icon.left - textOffset : icon.left;
    area.right = std::min<LONG>(end, area.right);
  }
  return area;
}

RECT PlaceCaption(const RECT& client, const RECT& area, Alignment align, int textLeftMargin,
                  const MeasureCaption& measure) {
  // The first measure, in the whole area, gives the text's width and height; the caption is
  // centred vertically in the client, not in the area.
  RECT text = measure(area);
  int w = ui::RectWidth(text), h = ui::RectHeight(text);
  int top = client.top + (ui::RectHeight(client) - h) / 2;
  RECT placed;
  switch (align) {
    case Alignment::Left:
      placed = RECT{area.left, top, area.right, top + h};
      break;
    case Alignment::Right:
      // A caption wider than the area is pinned to the area's left edge rather than spilling past
      // it.
      placed = RECT{std::max<LONG>(area.left, area.right - w), top, area.right, top + h};
      break;
    default: {
      int left = area.left + (ui::RectWidth(area) - w) / 2;
      placed = RECT{left, top, left + w, top + h};
    }
  }
  // Keeps the caption right of textLeftMargin. Example: area 0..100, text 95 wide centred at left
  // 2, margin 10: it is shifted to 10..105, which passes area.right, so it is measured again in
  // 10..100, where wrapping may give more lines and a new height.
  if (placed.left < textLeftMargin) {
    ::OffsetRect(&placed, textLeftMargin - placed.left, 0);
    if (placed.right > area.right) {
      RECT room{textLeftMargin, client.top, area.right, client.bottom};
      RECT again = measure(room);
      int h2 = ui::RectHeight(again);
      int top2 = client.top + (ui::RectHeight(client) - h2) / 2;
      placed = RECT{textLeftMargin, top2, area.right, top2 + h2};
    }
  }
  return placed;
}

RECT CheckBoxRect(const RECT& client, SIZE box, const RECT& caption, Alignment alignX,
                  ui::VerticalAlignment alignY, int offsetX, int offsetY) {
  int width = ui::RectWidth(client), height = ui::RectHeight(client);
  int x = alignX == Alignment::Left    ? client.left + offsetX
          : alignX == Alignment::Right ? width - box.cx - offsetX
                                       : (width - box.cx) / 2 + offsetX;
  // Top and Bottom place the box against the caption's edges; Center ignores the caption and
  // centres the box in the client.
  int y = alignY == ui::VerticalAlignment::Top      ? caption.top + offsetY
          : alignY == ui::VerticalAlignment::Bottom ? caption.bottom - box.cy - offsetY
                                                    : (height - box.cy) / 2 + offsetY;
  return RECT{x, y, x + box.cx, y + box.cy};
}

TCheckState ToggledCheckState(TCheckState state) {
  // Grayed toggles to Checked, just as Unchecked does.
  return state == TCheckState::Checked ? TCheckState::Unchecked : TCheckState::Checked;
}

Background ChooseBackground(const BackgroundInputs& in) {
  // The order is the priority. A Down picture wins whenever it exists and the button is pressed
  // under the pointer, or whenever expand is set.
  if (in.hasDown && ((in.state == rbsDown && in.hot) || in.expand)) return Background::Down;
  // Missing pictures fall through, so a hot button without an Over picture can still show
  // Disabled, Selected, Expand or Normal.
  if (in.hot && in.hasOver && in.enabled) return Background::Over;
  if (in.state == rbsDisabled && in.hasDisabled) return Background::Disabled;
  if (in.state == rbsSelected && in.hasSelected) return Background::Selected;
  if (in.expand && in.hasExpand) return Background::Expand;
  return Background::Normal;
}

int AutoMarginFor(int width, int height) {
  // Only square pictures wider than 14 get margins: 30 x 30 gives 10, while 14 x 14 and 30 x 20
  // give 0.
  return width == height && width > 14 ? width / 3 : 0;
}

uint32_t GreyPixel(uint32_t argb) {
  uint32_t b = argb & 0xFF, g = (argb >> 8) & 0xFF, r = (argb >> 16) & 0xFF;
  // The weights sum to 256, so the shift keeps grey within 0..255; white gives (256 * 255) >> 8 =
  // 255.
  uint32_t grey = (28 * b + 151 * g + 77 * r) >> 8;
  return (argb & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
}

ui::Bitmap32 GreyCopy(const ui::Bitmap32& source) {
  ui::Bitmap32 grey = source;
  if (grey.Empty()) return grey;
  uint32_t* p = grey.Pixels();
  // The pixel count is taken in 64 bits so width times height cannot overflow int.
  for (int64_t i = 0, n = int64_t(grey.Width()) * grey.Height(); i < n; ++i) p[i] = GreyPixel(p[i]);
  return grey;
}

bool MaskAllows(const ui::Bitmap32& mask, int x, int y) {
  if (mask.Empty()) return true;
  if (x < 0 || y < 0 || x >= mask.Width() || y >= mask.Height()) return false;
  // The alpha byte is ignored; only the three colour bytes decide.
  return (mask.Pixel(x, y) & 0x00FFFFFFu) != 0;
}

}  // namespace menuvo::controls
