#pragma once
// The shown-once store "Public.ini", shared by the reminders of the maker's products: each
// reminder has a section with the boolean key "Flag". A reminder shows itself only when no
// product's flag is set, and sets its own before it shows.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace menuvo::reminder {

inline constexpr wchar_t kOwnSection[] = L"Qelv7";
inline constexpr wchar_t kFlagKey[] = L"Flag";
inline constexpr wchar_t kStoreFileName[] = L"Public.ini";
// Larger stores are not ours to rewrite: the reminder stays quiet instead.
inline constexpr size_t kMaxStoreBytes = 1024 * 1024;

// Whether "Flag" is true in any of the sections of the store's text.
bool AnyFlagSet(std::wstring_view storeText, const std::vector<std::wstring>& sections);
// The store's text with "Flag=1" in the section: the key's line replaced, or added at the
// section's end, or the section added at the end. Every other line stays as it was.
std::wstring WithFlagSet(std::wstring_view storeText, const std::wstring& section);

// The store's bytes after setting the flag, in the encoding the file had (a new file is
// written in the system code page); nothing when the bytes cannot be rewritten faithfully
// (too large, or text that would not read back byte for byte).
std::optional<std::string> StoreBytesWithFlag(std::string_view bytes, const std::wstring& section);

// The shown-once test against the store in folder (created if missing): true when the
// reminder may show, after the flag was written. Any failure, a failed write included,
// keeps it quiet.
bool ClaimShowing(const std::wstring& folder, const std::vector<std::wstring>& otherSections);

// "<all users' application data>\Zorvik\", with a trailing backslash; empty when unknown.
std::wstring SharedStoreFolder();

}  // namespace menuvo::reminder
