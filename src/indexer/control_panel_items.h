#pragma once
// The Control Panel items the search finds: number (also the number the index returns with a
// result), canonical name, language key and English default of the display name, and the
// item's CLSID (the key of the shell's task list).
#include <string>
#include <vector>

namespace menuvo::indexer {

struct ControlPanelItem {
  int number;
  const wchar_t* canonicalName;  // a leading blank is part of some names and is kept
  const wchar_t* languageKey;    // section "Menuvo_M"
  const wchar_t* englishName;
  const wchar_t* clsid;          // empty: not put into the item list
};

const std::vector<ControlPanelItem>& ControlPanelItems();

// The command registered for an item; empty for an item that is only put into the item list.
// systemFolder ends with a backslash.
std::wstring ControlPanelCommand(const ControlPanelItem& item, const std::wstring& systemFolder);

// CLSID -> item number, for every item with a CLSID, in table order.
struct ItemListEntry {
  std::wstring clsid;
  int number;
};
std::vector<ItemListEntry> BuildItemList();
// The number of the first entry whose CLSID equals clsid ignoring case; -1 when none.
int FindItem(const std::vector<ItemListEntry>& list, const std::wstring& clsid);

}  // namespace menuvo::indexer
