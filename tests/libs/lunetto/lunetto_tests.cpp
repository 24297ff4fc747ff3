// Lunetto.dll reaches the application activation manager with the identity it was given.
// Wine has no activation manager, so the test registers its own class object for the
// manager's class id in this process: the library's CoCreateInstance finds it exactly as it
// would find the system's.
#include <windows.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Class id that CoRegisterClassObject below binds to the fake factory, so the library's
// CoCreateInstance for it reaches FakeManager.
const CLSID kApplicationActivationManager = {
    0x45ba127d, 0x10a8, 0x46ea, {0x8a, 0xb7, 0x56, 0xea, 0x90, 0x78, 0x94, 0x3c}};
const IID kIApplicationActivationManager = {
    0x2e941141, 0x7f97, 0x4756, {0xba, 0x1d, 0x9d, 0xec, 0xde, 0x89, 0x4a, 0x3d}};

// State shared by the test body and FakeManager: the manager writes the identity and call count,
// and the test sets answer to make the manager refuse.
struct Recorded {
  std::wstring appId;
  int calls = 0;
  HRESULT answer = S_OK;
} recorded;

class FakeManager final : public IApplicationActivationManager {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == kIApplicationActivationManager) {
      *out = static_cast<IApplicationActivationManager*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  // Deletes itself when the last reference goes, so each instance lives exactly as long as its
  // callers hold it.
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE ActivateApplication(LPCWSTR appId, LPCWSTR, ACTIVATEOPTIONS, DWORD* pid) override {
    // A null identity is recorded as an empty string rather than dereferenced.
    recorded.appId = appId ? appId : L"";
    ++recorded.calls;
    // The process id out-parameter is optional; a fixed value is written only when the caller
    // asked for it.
    if (pid) *pid = 1234;
    return recorded.answer;
  }
  HRESULT STDMETHODCALLTYPE ActivateForFile(LPCWSTR, IShellItemArray*, LPCWSTR, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ActivateForProtocol(LPCWSTR, IShellItemArray*, DWORD*) override { return E_NOTIMPL; }

 private:
  // Starts at one for the creator's reference, which CreateInstance hands over or drops.
  ULONG refs_ = 1;
};

// A single global factory that is never freed, so AddRef and Release return constants instead of
// counting.
class Factory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    // Reference count walk: new gives 1, a successful QueryInterface raises it to 2, and Release
    // drops it to 1, owned by the caller. On E_NOINTERFACE, Release goes 1 to 0 and the object is
    // deleted.
    auto* manager = new FakeManager;
    const HRESULT hr = manager->QueryInterface(iid, out);
    manager->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
} factory;

using LunettoFunction = int(__stdcall*)(const wchar_t*, int);

std::wstring DistFolder() {
  wchar_t dist[MAX_PATH] = {};
  // If the variable is unset, the zeroed buffer stays empty, and the bare file name is left to the
  // loader's search.
  GetEnvironmentVariableW(L"MENUVO_DIST", dist, MAX_PATH);
  std::wstring folder = dist;
  // A separator is appended only when one is missing, so "C:\dist" becomes "C:\dist\".
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  return folder;
}

TEST(Lunetto, ActivatesTheAppWithItsIdentityThroughTheActivationManager) {
  // COM must be initialized on this thread before the class object can be registered and before
  // the library creates the manager.
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  HMODULE library = LoadLibraryW((DistFolder() + L"Lunetto.dll").c_str());
  ASSERT_TRUE(library);
  auto lunetto =
      reinterpret_cast<LunettoFunction>(reinterpret_cast<void*>(GetProcAddress(library, "Lunetto")));
  ASSERT_TRUE(lunetto);

  // Without a manager (as under Wine) the start fails.
  EXPECT_EQ(lunetto(L"Maps_8we!App", 260), 0);

  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(kApplicationActivationManager, &factory, CLSCTX_LOCAL_SERVER,
                                  REGCLS_MULTIPLEUSE, &cookie), S_OK);
  wchar_t identity[260] = L"microsoft.windowsmaps_8wekyb3d8bbwe!App";
  EXPECT_EQ(lunetto(identity, 260), 1);
  EXPECT_EQ(recorded.appId, L"microsoft.windowsmaps_8wekyb3d8bbwe!App");
  EXPECT_EQ(recorded.calls, 1);

  // A refusal of the manager, an identity without its terminator, an empty one: failures.
  recorded.answer = E_FAIL;
  EXPECT_EQ(lunetto(L"News_8we!App", 260), 0);
  EXPECT_EQ(recorded.calls, 2);
  // The array has no terminator within its 3 counted characters, so the library must refuse it
  // without calling the manager.
  const wchar_t unterminated[3] = {L'a', L'!', L'b'};
  EXPECT_EQ(lunetto(unterminated, 3), 0);
  EXPECT_EQ(lunetto(L"", 260), 0);
  EXPECT_EQ(lunetto(nullptr, 260), 0);
  // Still 2: the last three inputs are refused before the manager is ever asked.
  EXPECT_EQ(recorded.calls, 2);

  // Revokes the registration while COM is still initialized on this thread, then unloads the
  // library.
  CoRevokeClassObject(cookie);
  FreeLibrary(library);
  CoUninitialize();
}

}  // namespace
