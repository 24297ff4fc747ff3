#pragma once
// Windows Search through the system's ADO automation objects ("ADODB.Connection",
// "ADODB.Recordset") over the provider "Search.CollatorDSO.1". The objects are made and used
// on the search worker's thread (they live in its apartment); when the provider cannot be
// opened the search goes on without these results.
#include <oaidl.h>

#include <set>
#include <string>

#include "common/win/com.h"
#include "startmenu/search/search_worker.h"

namespace menuvo::search {

class WindowsSearch {
 public:
  // CreateConnection and OpenConnection; false when Windows Search is not available.
  bool Open();
  bool Available() const { return available_; }
  // Runs the query for the key and adds Files rows while the height budget allows; every
  // error ends the reading with the trace "SearchSystemIndex Error:".
  void Run(const std::wstring& key, SearchSession& session, int heightBudget, GroupCounts& counts,
           std::set<std::wstring, NoCaseLess>& seen);

 private:
  bool OpenQuery(const std::wstring& query);

  win::ComPtr<IDispatch> connection_;
  win::ComPtr<IDispatch> recordSet_;
  bool tried_ = false;
  bool available_ = false;
};

}  // namespace menuvo::search
