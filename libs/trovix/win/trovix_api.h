#pragma once
// The exports of Trovix.dll. Texts are null-terminated UTF-16, integers 32-bit. Result
// buffers of QSAPI_GetResult are the caller's, kResultBufferChars characters each.
#include <cstdint>

namespace trovix::api {
inline constexpr int kResultBufferChars = 260;
inline constexpr int kModeBuild = 0;
inline constexpr int kModeRead = 1;
}  // namespace trovix::api

extern "C" {
int32_t __stdcall QSAPI_Initialize(int32_t mode);
void __stdcall QSAPI_AddControlPanel(int32_t number, const wchar_t* name, const wchar_t* command);
void __stdcall QSAPI_SetDebarExtension(const wchar_t* extensions);
void __stdcall QSAPI_LoadUSN();
void __stdcall QSAPI_Serach(const wchar_t* query);
int32_t __stdcall QSAPI_GetResultCount(int32_t category);
int32_t __stdcall QSAPI_GetResultCountByOC(int32_t category);
int32_t __stdcall QSAPI_GetResult(int32_t category, int32_t index, wchar_t* name, wchar_t* folder);
void __stdcall QSAPI_ClearResult();
void __stdcall QSAPI_UnInitialize();
}

// Function types for programs that load the library at run time.
namespace trovix::api {
using InitializeFn = int32_t(__stdcall*)(int32_t);
using AddControlPanelFn = void(__stdcall*)(int32_t, const wchar_t*, const wchar_t*);
using SetDebarExtensionFn = void(__stdcall*)(const wchar_t*);
using LoadUsnFn = void(__stdcall*)();
using SearchFn = void(__stdcall*)(const wchar_t*);
using CountFn = int32_t(__stdcall*)(int32_t);
using GetResultFn = int32_t(__stdcall*)(int32_t, int32_t, wchar_t*, wchar_t*);
using VoidFn = void(__stdcall*)();
}  // namespace trovix::api
