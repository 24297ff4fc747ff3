// Lunetto: activates a Metro app through the platform's application activation manager.
// Lunetto(appId, length): appId is the app's user model identity, null-terminated within
// length characters; non-zero when the app was started.
#include <windows.h>
#include <shobjidl.h>

namespace {

// {45BA127D-10A8-46EA-8AB7-56EA9078943C}
const CLSID kApplicationActivationManager = {
    0x45ba127d, 0x10a8, 0x46ea, {0x8a, 0xb7, 0x56, 0xea, 0x90, 0x78, 0x94, 0x3c}};
// {2E941141-7F97-4756-BA1D-9DECDE894A3D}
const IID kIApplicationActivationManager = {
    0x2e941141, 0x7f97, 0x4756, {0xba, 0x1d, 0x9d, 0xec, 0xde, 0x89, 0x4a, 0x3d}};

bool TerminatedWithin(const wchar_t* text, int length) {
  for (int i = 0; i < length; ++i)
    if (text[i] == L'\0') return i > 0;
  return false;
}

int Activate(const wchar_t* appId) {
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IApplicationActivationManager* manager = nullptr;
  HRESULT hr = CoCreateInstance(kApplicationActivationManager, nullptr, CLSCTX_LOCAL_SERVER,
                                kIApplicationActivationManager, reinterpret_cast<void**>(&manager));
  bool started = false;
  if (SUCCEEDED(hr) && manager) {
    // The caller's window may be in front: let the app take the foreground.
    CoAllowSetForegroundWindow(manager, nullptr);
    DWORD processId = 0;
    started = SUCCEEDED(manager->ActivateApplication(appId, nullptr, AO_NONE, &processId));
    manager->Release();
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return started ? 1 : 0;
}

}  // namespace

extern "C" int __stdcall Lunetto(const wchar_t* appId, int length) {
  if (!appId || length <= 0 || !TerminatedWithin(appId, length)) return 0;
  try {
    return Activate(appId);
  } catch (...) {
    return 0;
  }
}
