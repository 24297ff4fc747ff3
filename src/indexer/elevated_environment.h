#pragma once
// The search-index program runs elevated, yet its environment comes from the user: any of
// the user's processes (or the user's registry environment) can set it. So when elevated it
// takes no path from there: the trace file is dropped, and the profile folder (which leads
// to the settings it reads) comes from its own token.
namespace menuvo::indexer {

void DropEnvironmentPathsWhenElevated();

}  // namespace menuvo::indexer
