#pragma once
// The index-building thread (createfilesystemthread): initialises the library for building,
// registers the Control Panel entries and the shell's tasks, builds the index, sets the ready
// flag and tells the main window it has ended.
#include "indexer_context.h"

namespace menuvo::indexer {

// The extensions the index leaves out.
inline constexpr wchar_t kDebarExtensions[] =
    L"pf|cmf|toc|cch|mof|XEX|bin|idx|xsd|DLL|dll|mui|dir|hit|sys|nlp|manifest|pnf|dbd|efi|PNF|man|browser|cat";

void StartIndexThread(IndexerContext& context);

}  // namespace menuvo::indexer
