/*
 * Finds the logged-on user's full name. The plain logon name comes from GetUserNameW; a WMI query
 * over the local cimv2 namespace then looks for a Win32_Account of that name, and the first
 * non-empty FullName wins. QuoteWql makes the name fit inside the query's string literal.
 */
#include "common/shell/user_name.h"

#include <windows.h>
#include <wbemcli.h>

#include "common/shell/bstr.h"
#include "common/win/com.h"
#include "common/win/trace.h"

namespace menuvo::shell {
namespace {

using win::ComPtr;

std::wstring PlainUserName() {
  wchar_t buffer[257] = {};
  DWORD size = DWORD(std::size(buffer));
  return GetUserNameW(buffer, &size) ? std::wstring(buffer) : std::wstring();
}


std::wstring QueryFullName(const std::wstring& user) {
  ComPtr<IWbemLocator> locator;
  HRESULT result = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWbemLocator, locator.PutVoid());
  ComPtr<IWbemServices> services;
  // Each step runs only when the previous one succeeded, carrying a single HRESULT, so one check
  // after the chain traces and ends any failure.
  if (SUCCEEDED(result)) {
    Bstr resource(L"\\\\localhost\\root\\cimv2");
    result = locator->ConnectServer(resource.Get(), nullptr, nullptr, nullptr, 0, nullptr,
                                    nullptr, services.Put());
  }
  ComPtr<IEnumWbemClassObject> rows;
  if (SUCCEEDED(result)) {
    // The impersonation level on the proxy lets the service act for the caller on each call.
    CoSetProxyBlanket(services.Get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                      RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    Bstr language(L"WQL");
    Bstr query(L"Select * from Win32_Account where Name=" + QuoteWql(user));
    result = services->ExecQuery(language.Get(), query.Get(),
                                 WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr,
                                 rows.Put());
  }
  if (FAILED(result)) {
    Trace(L"Error: ", static_cast<unsigned long>(result));
    return {};
  }
  for (;;) {
    ComPtr<IWbemClassObject> row;
    ULONG returned = 0;
    // Reads one row at a time with a 5000 ms wait. Any status other than WBEM_S_NO_ERROR, such as
    // the end of the rows or a timeout, ends the loop.
    if (rows->Next(5000, 1, row.Put(), &returned) != WBEM_S_NO_ERROR || returned == 0) break;
    VARIANT value;
    VariantInit(&value);
    std::wstring fullName;
    if (SUCCEEDED(row->Get(L"FullName", 0, &value, nullptr, nullptr)) && value.vt == VT_BSTR &&
        value.bstrVal)
      fullName = value.bstrVal;
    VariantClear(&value);
    if (!fullName.empty()) return fullName;
  }
  return {};
}

}  // namespace

// Example: a\b'c becomes 'a\\b\'c'.
std::wstring QuoteWql(const std::wstring& text) {
  std::wstring quoted = L"'";
  for (const wchar_t c : text) {
    if (c == L'\'' || c == L'\\') quoted += L'\\';
    quoted += c;
  }
  return quoted + L"'";
}

std::wstring GetUserFullName() {
  const std::wstring user = PlainUserName();
  win::ComScope com(COINIT_MULTITHREADED);
  std::wstring fullName = QueryFullName(user);
  return fullName.empty() ? user : fullName;
}

}  // namespace menuvo::shell
