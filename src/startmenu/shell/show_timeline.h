#pragma once
// Timestamps of the steps of one menu opening, from the request to the menu's first paint.
// Traced as one line when the paint is done, so the opening benchmark can show where the
// time goes. Marks cost a counter read; the step names are string literals.
#include <array>
#include <string>

namespace menuvo::startmenu {

class ShowTimeline {
 public:
  // Starts a new opening (the first mark, "request", at zero).
  void Begin();
  // Notes that a step ended now; ignored outside an opening or past the last slot.
  void Mark(const wchar_t* step);
  bool Active() const { return count_ > 0; }
  // The request's moment on the performance counter, in milliseconds (the same clock in
  // every process), so a benchmark can place what it saw among the steps; 0 outside one.
  double BeganMs() const;
  // Ends the opening: "request 0.00 reset 0.41 ..." (milliseconds since the request);
  // empty when none was under way.
  std::wstring Finish();

 private:
  struct Entry {
    const wchar_t* step;
    long long ticks;
  };
  std::array<Entry, 40> entries_{};
  size_t count_ = 0;
};

}  // namespace menuvo::startmenu
