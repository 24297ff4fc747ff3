/*
 * Queries the Windows Search index through ADO automation objects and turns the answer rows into
 * Files results. Open builds the connection and record set once per object, and Run then reopens
 * the record set with each key's query. Every automation step goes through Invoke, which throws on
 * the first failure; Open and Run catch it and write the trace, so a broken step ends that stage
 * without ending the search. Open must succeed before Run adds anything, because Run checks
 * available_ first.
 */
#include "startmenu/search/windows_search.h"

#include <windows.h>
#include <oleauto.h>

#include <stdexcept>
#include <vector>

#include "common/shell/bstr.h"
#include "common/shell/shell_info.h"
#include "common/win/files.h"
#include "common/win/trace.h"
#include "startmenu/search/windows_search_query.h"

namespace menuvo::search {
namespace {

// Passed as the connection's ConnectionString after the Provider property is set, so the provider
// named here is the one the Open call uses.
constexpr wchar_t kConnectionString[] =
    L"Provider=Search.CollatorDSO.1;EXTENDED PROPERTIES='Application=Windows'";

// An owned VARIANT.
struct Variant {
  VARIANT v;
  Variant() { VariantInit(&v); }
  explicit Variant(long value) : Variant() {
    v.vt = VT_I4;
    v.lVal = value;
  }
  explicit Variant(const std::wstring& text) : Variant() {
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(text.data(), UINT(text.size()));
  }
  explicit Variant(IDispatch* object) : Variant() {
    v.vt = VT_DISPATCH;
    v.pdispVal = object;
    if (object) object->AddRef();
  }
  // VariantClear frees the BSTR or releases the AddRef'd object, so each Variant owns what it
  // holds.
  ~Variant() { VariantClear(&v); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
};

// One automation call by name; arguments in their natural order. Throws on failure, so a
// chain of calls ends at its first error.
void Invoke(IDispatch* object, const wchar_t* name, WORD flags, std::vector<VARIANT> args,
            VARIANT* result = nullptr) {
  if (!object) throw std::runtime_error("no object");
  DISPID id = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
    throw std::runtime_error("unknown member");
  // IDispatch::Invoke expects the arguments last-to-first, so the natural-order list is reversed.
  // These are shallow copies: ownership stays with the caller's Variants, and nothing here clears
  // them.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPPARAMS params{reversed.data(), nullptr, UINT(reversed.size()), 0};
  DISPID put = DISPID_PROPERTYPUT;
  // A property put must name its value with the named argument DISPID_PROPERTYPUT, or the dispatch
  // call fails.
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put;
    params.cNamedArgs = 1;
  }
  if (FAILED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, nullptr,
                            nullptr)))
    throw std::runtime_error("call failed");
}

void Put(IDispatch* object, const wchar_t* name, const Variant& value) {
  Invoke(object, name, DISPATCH_PROPERTYPUT, {value.v});
}

long GetLong(IDispatch* object, const wchar_t* name) {
  Variant result;
  Invoke(object, name, DISPATCH_PROPERTYGET, {}, &result.v);
  // Converts in place, so a property that comes back as another numeric type or as text still
  // gives a long; anything that cannot convert throws.
  if (FAILED(VariantChangeType(&result.v, &result.v, 0, VT_I4))) throw std::runtime_error("type");
  return result.v.lVal;
}

// Returns an empty pointer when the ProgID is unknown or creation fails; callers test for it
// instead of catching an exception.
win::ComPtr<IDispatch> Create(const wchar_t* progId) {
  CLSID clsid{};
  win::ComPtr<IDispatch> object;
  if (SUCCEEDED(CLSIDFromProgID(progId, &clsid)))
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.PutVoid());
  return object;
}

void CloseIfOpen(IDispatch* object) {
  // Closing only a non-zero State keeps Close from failing, and throwing, on an object that is
  // already closed.
  if (object && GetLong(object, L"State") != 0) Invoke(object, L"Close", DISPATCH_METHOD, {});
}

// Fields.Item(name).Value as text.
std::wstring FieldText(IDispatch* recordSet, const wchar_t* name) {
  Variant fields, field, value;
  Invoke(recordSet, L"Fields", DISPATCH_PROPERTYGET, {}, &fields.v);
  if (fields.v.vt != VT_DISPATCH) throw std::runtime_error("fields");
  Variant key{std::wstring(name)};
  Invoke(fields.v.pdispVal, L"Item", DISPATCH_PROPERTYGET | DISPATCH_METHOD, {key.v}, &field.v);
  if (field.v.vt != VT_DISPATCH) throw std::runtime_error("field");
  Invoke(field.v.pdispVal, L"Value", DISPATCH_PROPERTYGET, {}, &value.v);
  // A value that cannot become text (a null field, for example) gives an empty string instead of
  // throwing, so one odd row does not end the reading.
  if (FAILED(VariantChangeType(&value.v, &value.v, 0, VT_BSTR)) || !value.v.bstrVal) return L"";
  return std::wstring(value.v.bstrVal, SysStringLen(value.v.bstrVal));
}

}  // namespace

bool WindowsSearch::Open() {
  // One attempt per object: after a failure, later calls return false without trying again.
  if (tried_) return available_;
  tried_ = true;
  try {
    connection_ = Create(L"ADODB.Connection");
    // A missing ADO object returns before the catch, so no trace is written for it.
    if (!connection_) return false;
    Put(connection_.Get(), L"CursorLocation", Variant(2L));
    Put(connection_.Get(), L"IsolationLevel", Variant(4096L));
    Put(connection_.Get(), L"Mode", Variant(3L));
    Put(connection_.Get(), L"Provider", Variant(std::wstring(L"SQLOLEDB.1")));
    CloseIfOpen(connection_.Get());
    Put(connection_.Get(), L"ConnectionString", Variant(std::wstring(kConnectionString)));
    Invoke(connection_.Get(), L"Open", DISPATCH_METHOD,
           {Variant(std::wstring()).v, Variant(std::wstring()).v, Variant(std::wstring()).v,
            Variant(-1L).v});
    recordSet_ = Create(L"ADODB.Recordset");
    if (!recordSet_) return false;
    Put(recordSet_.Get(), L"CacheSize", Variant(1000L));
    Put(recordSet_.Get(), L"CursorType", Variant(3L));
    Put(recordSet_.Get(), L"CursorLocation", Variant(2L));
    Put(recordSet_.Get(), L"LockType", Variant(3L));
    // Set only after every step above has succeeded; any exception leaves available_ false even
    // though connection_ may already hold an object.
    available_ = true;
  } catch (const std::exception& e) {
    Trace(L"SearchSystemIndex Error:", std::wstring(e.what(), e.what() + strlen(e.what())));
  }
  return available_;
}

bool WindowsSearch::OpenQuery(const std::wstring& query) {
  try {
    // Requires the connection's State to be 1 before the record set is reused; anything else makes
    // Run skip this search quietly.
    if (!connection_ || !recordSet_ || GetLong(connection_.Get(), L"State") != 1) return false;
    // The record set still holds the previous key's answer, and it must be closed before it can be
    // opened again.
    CloseIfOpen(recordSet_.Get());
    Variant text{query}, connection{connection_.Get()};
    Invoke(recordSet_.Get(), L"Open", DISPATCH_METHOD,
           {text.v, connection.v, Variant(3L).v, Variant(3L).v, Variant(1L).v});
    return true;
  } catch (...) {
    return false;
  }
}

void WindowsSearch::Run(const std::wstring& key, SearchSession& session, int heightBudget,
                        GroupCounts& counts, std::set<std::wstring, NoCaseLess>& seen) {
  if (!available_ || session.Stopped()) return;
  if (!OpenQuery(BuildWindowsSearchQuery(kWindowsSearchTemplate, key))) return;
  WindowsSearchEnv env;
  env.icon = [](const std::wstring& path) { return shell::GetSysIconIndex(path, false); };
  env.exists = [](const std::wstring& path) { return win::FileExists(path); };
  // Counts each added row in the Files group, which is the count that the height check in the loop
  // reads.
  env.add = [&](ResultItem item) {
    ++counts[kGroupFiles];
    session.Add(std::move(item));
  };
  try {
    const long rows = GetLong(recordSet_.Get(), L"RecordCount");
    // The template's TOP 20 caps rows. The loop also stops when the session is stopped or when the
    // Files group would need more height than heightBudget.
    for (long i = 0; i < rows && !session.Stopped(); ++i) {
      // Checked before each row, after the previous row's add, so the row that crosses the budget
      // is still added and only the next one is refused.
      if (HeightNeededA(counts, kGroupFiles) > heightBudget) break;
      TakeWindowsSearchRow({FieldText(recordSet_.Get(), L"System.ItemUrl"),
                            FieldText(recordSet_.Get(), L"System.FileName")},
                           seen, env);
      Invoke(recordSet_.Get(), L"MoveNext", DISPATCH_METHOD, {});
    }
  } catch (const std::exception& e) {
    Trace(L"SearchSystemIndex Error:", std::wstring(e.what(), e.what() + strlen(e.what())));
  }
}

}  // namespace menuvo::search
