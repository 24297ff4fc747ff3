/*
 * Computes the contributors' next scroll position and the version caption without touching any
 * window.
 */
#include "about/about_rules.h"

namespace menuvo::about {

int NextScrollTop(int top) {
  // For example, a top of 0 gives -1; a top of -288 gives -289, which is below the lowest top, so
  // the list restarts at 165.
  const int next = top - 1;
  return next < kScrollLowestTop ? kScrollRestartTop : next;
}

std::wstring VersionCaption(const std::wstring& fileVersion) {
  return L"v" + (fileVersion.empty() ? std::wstring(L"Unknown") : fileVersion);
}

}  // namespace menuvo::about
