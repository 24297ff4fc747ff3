#pragma once
// Building and reading the texts sent to "Kelvra_Win" and "KelvraWinEnable_Name".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace menuvo::protocol {

// Session numbers are plain decimal: no sign, no padding, no blanks, 32 bits.
std::wstring SessionText(uint32_t session);
std::optional<uint32_t> ParseSession(std::wstring_view text);

// "Start," + session and the like.
std::wstring WithSession(std::wstring_view prefix, uint32_t session);

enum class CompanionCommand { Start, Kill, KillSession, RestartMenuvo, Search, DisEnable, Enable };

struct CompanionRequest {
  CompanionCommand command;
  std::optional<uint32_t> session;  // set for Start, KillSession and RestartMenuvo
};

// Reads a text sent to the companion endpoints. Commands compare exactly (they are fixed
// texts); anything else, including a malformed session number, is refused.
std::optional<CompanionRequest> ParseCompanionRequest(std::wstring_view text);

}  // namespace menuvo::protocol
