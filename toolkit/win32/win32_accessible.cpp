/*
 * Gives controls a name, and pictures a description and graphic role, through the system's Active
 * Accessibility annotation service (IAccPropServices), so a screen reader reads them. The
 * constructor starts COM as a single-threaded apartment and makes the service, and the destructor
 * releases them in reverse order. Each setter does nothing when the service could not be made or
 * the window handle is null.
 */
#include "toolkit/win32/win32_accessible.h"

#include <initguid.h>
#include <oleacc.h>

#include "toolkit/win32/win32_text.h"

namespace lctune::toolkit::win32 {

ScreenReaderNotes::ScreenReaderNotes()
    : comStarted_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
  // Without COM there is no service to create, so services_ stays null and every setter returns at
  // once.
  if (!comStarted_) return;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&services_)))) {
    services_ = nullptr;
  }
}

ScreenReaderNotes::~ScreenReaderNotes() {
  if (services_ != nullptr) services_->Release();
  if (comStarted_) CoUninitialize();
}

void ScreenReaderNotes::Name(HWND control, std::string_view name) {
  if (services_ == nullptr || control == nullptr) return;
  services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                            PROPID_ACC_NAME, Wide(name).c_str());
}

void ScreenReaderNotes::DescribePicture(HWND picture, std::string_view description) {
  if (services_ == nullptr || picture == nullptr) return;
  services_->SetHwndPropStr(picture, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                            PROPID_ACC_DESCRIPTION, Wide(description).c_str());
  // SetHwndProp takes a VARIANT, so the role goes in as a four-byte integer.
  VARIANT role;
  VariantInit(&role);
  role.vt = VT_I4;
  role.lVal = ROLE_SYSTEM_GRAPHIC;
  services_->SetHwndProp(picture, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE,
                         role);
}

}  // namespace lctune::toolkit::win32
