#pragma once
// Puts the texts of a loaded language file on a window's components: each component the
// window owns, in creation order, gets the texts of the first kind it is of in the kinds
// table (labels and buttons their caption, multi-state labels, combo boxes and trees their
// item texts, ...), each read with its current text as default so missing keys change
// nothing.
#include "common/language/language.h"
#include "ui/component.h"

namespace menuvo::controls {

struct ApplyOptions {
  // The About window's variant: the window's own caption from "<name>.Caption" too.
  bool windowCaption = false;
};

void ApplyTo(const language::TLanguage& language, ui::Component& window, ApplyOptions options = {});

}  // namespace menuvo::controls
