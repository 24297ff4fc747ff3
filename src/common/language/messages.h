/*
 * Each entry pairs a key with its default text for TLanguage::GetMessage(MessageText), which looks
 * the key up in the loaded file's message section and falls back to the text. Two tables collect
 * the entries: one holds every message, and one is indexed by power command number.
 */
#pragma once
// The start menu program's message texts: the key each one has in the message section of a
// language file, and the built-in English text used when the file lacks it.
#include <array>
#include <string_view>

namespace menuvo::language {

// Both views refer to string literals, which have static storage, so a MessageText can be
// constexpr and copied freely without owning anything.
struct MessageText {
  std::wstring_view key;
  std::wstring_view text;
};

namespace messages {
// The Shut_0 to Shut_6 keys follow the command number, and kShutdownTexts relies on that order to
// index them.
inline constexpr MessageText kShut0{L"Shut_0", L"Switch user"};
inline constexpr MessageText kShut1{L"Shut_1", L"Log off"};
inline constexpr MessageText kShut2{L"Shut_2", L"Lock"};
inline constexpr MessageText kShut3{L"Shut_3", L"Restart"};
inline constexpr MessageText kShut4{L"Shut_4", L"Sleep"};
inline constexpr MessageText kShut5{L"Shut_5", L"Hibernate"};
inline constexpr MessageText kShut6{L"Shut_6", L"Shut down"};
// Changing a key here makes every language file that lacks the new key fall back to the English
// default.
inline constexpr MessageText kAllPrograms{L"lbl_Program_Common", L"All Programs"};
inline constexpr MessageText kBack{L"lbl_Program_back", L"Back"};
inline constexpr MessageText kSearchPlaceholder{L"Edit_Search_Title",
                                                L"Search programs and files"};
inline constexpr MessageText kSwitchToMetro{L"Switch_to_Metro_M", L"Switch to Metro"};
inline constexpr MessageText kComputerWin81{L"ComputerForWin81_M", L"This PC"};
inline constexpr MessageText kComputerWin8{L"ComputerForWin8_M", L"Computer"};
// The adjacent wide literals below are joined into one text at compile time.
inline constexpr MessageText kShortcutGone{
    L"Delete_Shortcut_NoExit_Tip",
    L"The item you selected is unavailable. It might have been moved, renamed, or removed. Do "
    L"you want to remove it from the list?"};
inline constexpr MessageText kEmptyFolder{L"Folder_M", L"(Empty)"};
inline constexpr MessageText kGroupPrograms{L"NodeApplicationText", L"Programs"};
inline constexpr MessageText kGroupControlPanel{L"NodeControlText", L"Control Panel"};
inline constexpr MessageText kGroupDocuments{L"NodeDocumentText", L"Document"};
inline constexpr MessageText kGroupPictures{L"NodePictureText", L"Pictures"};
inline constexpr MessageText kGroupVideos{L"NodeVideoText", L"Videos"};
inline constexpr MessageText kGroupMusic{L"NodeMusicText", L"Music"};
inline constexpr MessageText kGroupFiles{L"NodeFileText", L"Files"};
// A new message must also be added to kMessageDefaults by hand, because that table is written out
// and not generated.
inline constexpr MessageText kGroupInternet{L"NodeIEText", L"Internet"};
}  // namespace messages

// Every message, in one table, for code that walks them all.
inline constexpr std::array kMessageDefaults = {
    messages::kShut0,          messages::kShut1,         messages::kShut2,
    messages::kShut3,          messages::kShut4,         messages::kShut5,
    messages::kShut6,          messages::kAllPrograms,   messages::kBack,
    messages::kSearchPlaceholder, messages::kSwitchToMetro, messages::kComputerWin81,
    messages::kComputerWin8,   messages::kShortcutGone,  messages::kEmptyFolder,
    messages::kGroupPrograms,  messages::kGroupControlPanel, messages::kGroupDocuments,
    messages::kGroupPictures,  messages::kGroupVideos,   messages::kGroupMusic,
    messages::kGroupFiles,     messages::kGroupInternet,
};

// The power command texts by command number (0 switch user ... 6 shut down).
inline constexpr std::array kShutdownTexts = {messages::kShut0, messages::kShut1,
                                              messages::kShut2, messages::kShut3,
                                              messages::kShut4, messages::kShut5,
                                              messages::kShut6};

}  // namespace menuvo::language
