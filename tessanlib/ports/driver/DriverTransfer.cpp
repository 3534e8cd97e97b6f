// The byte transfer of the driver installation: one receiver file through the file copier, waited
// for together with the caller's cancel event.
#include <corvel/INotice.h>
#include <pellard/exception.h>
#include <pellard/wait.h>

#include "tavrin/transfer/IDataAccessor.h"
#include "tavrin/transfer/IFileCopier.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/ports/driver/ComUpdateDriverAux.h"

namespace tessanlib {

namespace {

constexpr const wchar_t* kDriverTransferCategory = L"ComUpdateDriverAux";
constexpr std::uint32_t kUiSliceMs = 1000;

void Transfer(const CTPLUploadTarget& target, std::wstring_view path, std::vector<std::uint8_t>& bytes,
              corvel::IFileCopier::EDirection direction) {
  const auto copier = corvel::IFileCopier::CreateInstance(target.GetReceiver());
  const auto finished = corvel::INoticeOverlapped::CreateInstance(nullptr, false, false);
  const auto failed = corvel::INoticeOverlapped::CreateInstance(nullptr, false, false);
  copier->Subscribe(finished, corvel::IFileCopier::EVENT_THREAD_ENDED);
  copier->Subscribe(failed, corvel::IFileCopier::EVENT_FAILED);
  // Subscriptions go before any error leaves, whatever the outcome.
  struct Unsubscribe {
    corvel::IFileCopier& copier;
    ~Unsubscribe() { copier.Unsubscribe(nullptr, 0); }
  } unsubscribe{*copier};

  // The copier stops on its own event, which the cancel below sets only once it sees the cancel:
  // a caller already stopping starts no copy, whose first request would reach the receiver.
  if (target.GetCancelEvent() && target.GetCancelEvent()->IsSet()) {
    throw pellard::CWinException(PELLARD_HERE, kDriverTransferCategory, 1223, L"the transfer was cancelled");
  }
  const CTessanGlobalSettings& settings = CTessanGlobalSettings::Ref();
  const pellard::ustring receiverPath(path);
  copier->Start(corvel::IDataAccessor::CreateInstance(bytes), receiverPath.c_str(), settings.GetDTPTimeout(),
                settings.GetDTPBlockSize(), direction, corvel::IFileCopier::MODE_OVERWRITE);

  pellard::CEvent never;
  pellard::Waitable* cancel = target.GetCancelEvent() ? static_cast<pellard::Waitable*>(target.GetCancelEvent())
                                                      : static_cast<pellard::Waitable*>(&never);
  // The copier signals failed before finished, so failed is looked at first. The copier ends by
  // its own time-outs; a caller on the UI thread (a page that shows the installed driver) still
  // never waits without bound: it waits a slice at a time while the copier runs.
  const std::uint32_t slice = pellard::IsUiThread() ? kUiSliceMs : pellard::INFINITE;
  std::uint32_t result = pellard::WAIT_TIMEOUT;
  while (result == pellard::WAIT_TIMEOUT) {
    result = pellard::WaitAny({failed.get(), finished.get(), cancel}, slice);
    if (result == pellard::WAIT_TIMEOUT && !copier->IsRunning()) {
      result = failed->GetHandle().IsSignalled() ? pellard::WAIT_OBJECT_0 : pellard::WAIT_OBJECT_0 + 1;
    }
  }
  switch (result) {
    case pellard::WAIT_OBJECT_0:
      copier->RethrowError();
      return;
    case pellard::WAIT_OBJECT_0 + 1:
      if (failed->GetHandle().IsSignalled()) copier->RethrowError();
      return;
    case pellard::WAIT_OBJECT_0 + 2:
      copier->Stop();
      throw pellard::CWinException(PELLARD_HERE, kDriverTransferCategory, 1223, L"the transfer was cancelled");
    case pellard::WAIT_FAILED:
      throw pellard::CWinException(PELLARD_HERE, kDriverTransferCategory, pellard::GetLastError(), L"WaitForMultipleObjects");
    default:
      throw pellard::CWinException(PELLARD_HERE, kDriverTransferCategory, 1359, L"WaitForMultipleObjects");
  }
}

}  // namespace

void UploadDataToReceiver(const CTPLUploadTarget& target, std::wstring_view path, std::vector<std::uint8_t> bytes) {
  Transfer(target, path, bytes, corvel::IFileCopier::TO_RECEIVER);
}

void DownloadDataFromReceiver(const CTPLUploadTarget& target, std::wstring_view path,
                              std::vector<std::uint8_t>& bytes) {
  Transfer(target, path, bytes, corvel::IFileCopier::FROM_RECEIVER);
}

}  // namespace tessanlib
