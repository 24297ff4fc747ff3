#pragma once
// The control library's labels. TLabel is the plain label whose text drawing ignores
// errors and never uses themed glow; on glass its background fill is made opaque. TRdLabel adds a nine-part background picture, text
// insets and its own disabled colour, and sizes itself around its text plus the insets.
#include "controls/design_rect.h"
#include "ui/label.h"
#include "ui/picture.h"

namespace menuvo::controls {

class TLabel : public ui::Label {
 public:
  explicit TLabel(ui::Component* owner) : ui::Label(owner) {}
  int GlowSize() const { return glowSize_; }
  void SetGlowSize(int value) { glowSize_ = value; }  // kept, never drawn

 protected:
  void DrawCaption(HDC dc, RECT& rect, UINT flags) override;
  void PaintBackground(ui::Canvas& canvas) override;

 private:
  int glowSize_ = 0;
};

// Fills rect with a colour and full alpha, as a window manager needs it over glass (GDI
// fills leave the alpha at zero, which shows as glass).
void FillOpaque(HDC dc, const RECT& rect, COLORREF color);

// Where an auto-sized background label goes for the size its text wants: right-aligned
// labels keep their right edge and bottom-laid ones their bottom edge, centre-laid ones move
// by half; the constraints limit the size first, and a pinned side never moves.
RECT AutoSizedBounds(const RECT& old, SIZE wanted, ui::Alignment alignment, ui::VerticalAlignment layout,
                     const ui::SizeConstraints& constraints);

// The area a background label's text goes into, for the label's layout; measuredHeight is
// the text's height measured in the client width less the side insets.
RECT BackgroundLabelTextArea(const RECT& client, const TDesignRect& border, ui::VerticalAlignment layout,
                             int measuredHeight);

class TRdLabel : public TLabel {
 public:
  explicit TRdLabel(ui::Component* owner);
  ui::Kind GetKind() const override { return ui::Kind::RdLabel; }
  bool IsKindOf(ui::Kind kind) const override { return kind == ui::Kind::RdLabel || TLabel::IsKindOf(kind); }

  const ui::Picture& Background() const { return background_; }
  void SetBackground(const ui::Picture& picture);
  TDesignRect& BackgroundOption() { return backgroundOption_; }
  TDesignRect& TextBorder() { return textBorder_; }
  ui::Color FontColorDisabled() const { return fontColorDisabled_; }
  void SetFontColorDisabled(ui::Color color);
  bool WrapChar() const { return wrapChar_; }
  void SetWrapChar(bool value);

  void Paint(ui::Canvas& canvas) override;
  void AdjustBounds() override;

 private:
  UINT Flags() const;
  void BackgroundChanged(bool marginRequest);
  // The text's size measured in the client width less the side insets.
  SIZE MeasureText(HDC dc);

  ui::Picture background_;
  TDesignRect backgroundOption_;
  TDesignRect textBorder_;
  ui::Color fontColorDisabled_ = ui::kColorGrayText;
  bool wrapChar_ = true;
};

}  // namespace menuvo::controls
