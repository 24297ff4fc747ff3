#pragma once
// The programs' way into Pellum.dll. The library is loaded by full path from the program's
// own folder (never through the search path), and a program without it keeps working: every
// send then fails as a send to a missing endpoint does.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/win/handles.h"
#include "pellum/pellum_abi.h"

namespace menuvo::messaging {

using pellum::Handler;

class PellumLibrary {
 public:
  // Loads "Pellum.dll" from folder (with or without a trailing backslash); by default the
  // folder of the running program.
  PellumLibrary();
  explicit PellumLibrary(const std::wstring& folder);
  // Stops every endpoint served through this object before the library goes.
  ~PellumLibrary();
  PellumLibrary(const PellumLibrary&) = delete;
  PellumLibrary& operator=(const PellumLibrary&) = delete;

  bool Loaded() const { return server_ && func_ && clear_; }

  // Sends text to the endpoint and returns its answer; nullopt when the endpoint is missing,
  // does not answer in time, or answers nothing.
  std::optional<std::wstring> Send(std::wstring_view endpoint, std::wstring_view text) const;
  // Send for callers that ignore the answer: the empty text on any failure.
  std::wstring SendText(std::wstring_view endpoint, std::wstring_view text) const;

  bool Serve(std::wstring_view endpoint, Handler handler);
  void StopServing(std::wstring_view endpoint);

 private:
  win::UniqueModule module_;
  pellum::ServerFn server_ = nullptr;
  pellum::FuncFn func_ = nullptr;
  pellum::ClearFn clear_ = nullptr;
  std::vector<std::wstring> served_;
};

}  // namespace menuvo::messaging
