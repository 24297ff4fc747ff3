#pragma once
// The plain text label: a windowless control drawing its caption with alignment, vertical
// layout, word wrap, ellipsis and disabled look; optional auto-size. All text, measured or
// drawn, goes through a replaceable text routine (DrawTextW by default).
#include <functional>
#include <string>
#include <string_view>

#include "ui/captioned.h"
#include "ui/control.h"

namespace menuvo::ui {

enum class EllipsisPosition { None, Path, End, Word };

// Shortens text for a word-wrapped label with end or word ellipsis: while the text (plus
// "...") does not fit, cut it before its last blank or tab. fits() measures a candidate.
// Returns the text to draw (the original when it fits).
std::wstring ShortenAtLastBlank(std::wstring text, const std::function<bool(const std::wstring&)>& fits);

class Label : public Control, public Captioned {
 public:
  using TextRoutine = std::function<int(HDC dc, std::wstring_view text, RECT& rect, UINT flags)>;

  explicit Label(Component* owner);

  Kind GetKind() const override { return Kind::Label; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::Label || Control::IsKindOf(kind); }

  const std::wstring& Caption() const override { return caption_; }
  void SetCaption(std::wstring caption) override;
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment value);
  VerticalAlignment Layout() const { return layout_; }
  void SetLayout(VerticalAlignment value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  EllipsisPosition Ellipsis() const { return ellipsis_; }
  void SetEllipsis(EllipsisPosition value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);

  // The routine every measurement and drawing goes through.
  void SetTextRoutine(TextRoutine routine) { textRoutine_ = std::move(routine); }
  int CallTextRoutine(HDC dc, std::wstring_view text, RECT& rect, UINT flags);

  void Paint(Canvas& canvas) override;
  // Sets the size from the caption when AutoSize is on.
  virtual void AdjustBounds();

 protected:
  UINT TextFlags() const;
  // Draws the caption into rect (DT_CALCRECT in flags only measures).
  virtual void DrawCaption(HDC dc, RECT& rect, UINT flags);
  virtual void PaintBackground(Canvas& canvas);
  void FontChanged() override;
  void Loaded() override { AdjustBounds(); }

 private:
  std::wstring caption_;
  Alignment alignment_ = Alignment::Left;
  VerticalAlignment layout_ = VerticalAlignment::Top;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  EllipsisPosition ellipsis_ = EllipsisPosition::None;
  bool transparent_ = false;
  bool showAccelChar_ = true;
  TextRoutine textRoutine_;
};

}  // namespace menuvo::ui
