#include "tessanlib/bluetooth/ModuleTask.h"

#include <qwl/msgbox.h>
#include <qwl/tipdlg.h>

#include <memory>

#include "pellard/exception.h"
#include "pellard/thread.h"
#include "pellard/wait.h"
#include "pellard/winconst.h"

namespace tessanlib::bluetooth {

namespace {

struct Job {
  std::function<void()> work;
  pellard::CStdException::CExInfo error;
  pellard::CEvent done;
};

std::uint32_t Worker(void* argument) {
  const std::unique_ptr<std::shared_ptr<Job>> held(static_cast<std::shared_ptr<Job>*>(argument));
  Job& job = **held;
  try {
    job.work();
  } catch (const pellard::CStdException& e) {
    job.error.Set(e);
  } catch (const std::exception& e) {
    job.error.Set(pellard::CStdException(PELLARD_HERE, L"ModuleTask", pellard::ustring::fromUtf8(e.what())));
  }
  job.done.Set();
  return 0;
}

}  // namespace

void TellIfLinkLost(CModuleBridge& bridge) {
  if (bridge.LinkLost()) qwl::AfxMessageBox(bridge.LinkWarning(), pellard::MB_ICONWARNING);
}

void RunModuleTask(qwl::Window* parent, std::wstring_view text, CModuleBridge& bridge,
                   const std::function<void()>& work) {
  bridge.ResetCancel();
  auto job = std::make_shared<Job>();
  job->work = work;
  std::uint32_t result = 0;
  {
    pellard::CTipDlg tip(parent, text, false, nullptr, &Worker, new std::shared_ptr<Job>(job));
    result = tip.GetExitCodeThread();
  }
  if (result == pellard::STILL_ACTIVE && !job->done.IsSet()) {
    bridge.Cancel();
    pellard::WaitFor(job->done, kCancelBoundMs);
    bridge.ResetCancel();
    throw pellard::CWinException(PELLARD_HERE, L"ModuleTask", 1223, L"cancelled");
  }
  bridge.ResetCancel();
  if (!job->error.IsEmpty()) job->error.error->Throw();
}

}  // namespace tessanlib::bluetooth
