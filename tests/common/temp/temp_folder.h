#pragma once
// Temporary folders for tests. Process ids come round again within a long run on one Wine
// prefix, so a name made from the id alone may be one an earlier test process left behind,
// with its files (its settings, say) still in it.
#include <string>
#include <string_view>

namespace menuvo::testing {

// A folder under the temporary folder, <stem>_<process id>_<n>\, made by this call: names
// that are taken already are passed over, so it is always new and empty. Throws
// std::runtime_error when no folder can be made there.
std::wstring FreshTempFolder(std::wstring_view stem);

// Where a file of that name can go, in a fresh folder of its own: nothing is there yet.
std::wstring FreshTempFilePath(std::wstring_view stem, std::wstring_view fileName);

}  // namespace menuvo::testing
