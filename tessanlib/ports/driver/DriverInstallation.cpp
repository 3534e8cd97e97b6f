// The installation of a driver template into a communication slot, step by step.
#include <pellard/exception.h>
#include <pellard/wait.h>

#include "rcvlib/mate/commodemid.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/ports/driver/ComUpdateDriverAux.h"
#include "tessanlib/ports/driver/DriverIncompleteException.h"
#include "tessanlib/ports/driver/DriverInstallPlan.h"
#include "tessanlib/ports/driver/TPLStrings.h"
#include "tessanlib/ports/driver/TPLVariableText.h"

namespace tessanlib {

namespace {

constexpr const wchar_t* kDriverInstallationCategory = L"ComUpdateDriverAux";
constexpr unsigned kDriverInstallationMateFactor = 5;

bool SleepPause(std::uint32_t ms, pellard::CEvent* cancel) {
  return pellard::Sleep(ms, cancel);
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

}  // namespace

bool InstallDriverTemplate(const CTPLUploadTarget& target, const CTPLFile& file, const DriverStepReport& report,
                           const DriverUploadPause& pause) {
  // All that can fail without the receiver fails here, while the slot keeps its old driver.
  const DriverInstallPlan plan = DriverInstallPlan::Build(file);
  const int slot = file.GetPort();
  const pellard::ustring path = corvel::zqv::ComSlotToPathText(slot);
  if (path.empty()) throw pellard::CWinException(PELLARD_HERE, kDriverInstallationCategory, 87, L"no such communication slot");
  const DriverUploadPause& wait = pause ? pause : DriverUploadPause(&SleepPause);
  pellard::CEvent* cancel = target.GetCancelEvent();
  auto mate = std::make_shared<corvel::CZqvReceiverMate>(target.GetReceiver(), cancel, 0u, kDriverInstallationMateFactor);
  const auto step = [&](unsigned id, auto&& work) {
    report(id, 0, 0);
    if (!work()) return false;
    report(id, 1, 1);
    return true;
  };
  const auto upload = [&](const wchar_t* folder, const DriverInstallPlan::File& f) {
    UploadDataToReceiver(target, pellard::ustring::format(L"/%ls/%ls/%ls", path, folder, f.name), Bytes(f.bytes));
    if (wait(kDriverUploadPauseMs, cancel)) {
      throw pellard::CWinException(PELLARD_HERE, kDriverInstallationCategory, 1223, L"cancelled");
    }
  };

  step(IDS_DRIVER_STEP_STOP, [&] {
    mate->StopComDriver(slot);
    return true;
  });
  // From the clear on the old driver may be gone, also when the clear's own reply never came.
  try {
    step(IDS_DRIVER_STEP_UNINSTALL, [&] {
      mate->ClearComSlot(slot);
      return true;
    });
    const bool written = step(IDS_DRIVER_STEP_VARIABLES, [&] {
      mate->SetComId(slot, plan.id);
      for (const DriverInstallPlan::ReceiverVariable& v : plan.variables) {
        if (cancel && cancel->IsSet()) return false;
        try {
          mate->SetComVariableValue(slot, v.number, v.value);
        } catch (const pellard::CCommException& e) {
          // Every caller shows, logs or prints the refusal: a secret leaves here masked.
          if (!v.secret) throw;
          throw MaskSecretValues(e, {v.value});
        }
        mate->SetComVariableName(slot, v.number, v.name);
      }
      return true;
    });
    if (!written) return false;
    step(IDS_DRIVER_STEP_PROFILES, [&] {
      for (const DriverInstallPlan::File& f : plan.profiles) upload(L"profile", f);
      return true;
    });
    step(IDS_DRIVER_STEP_SCRIPTS, [&] {
      for (const DriverInstallPlan::File& f : plan.scripts) upload(L"script", f);
      UploadDataToReceiver(target, pellard::ustring::format(L"/%ls/script/version", path), Bytes(plan.versionFile));
      return true;
    });
  } catch (const CDriverIncompleteException&) {
    throw;
  } catch (const pellard::CStdException& e) {
    throw CDriverIncompleteException(PELLARD_HERE, path, e);
  }
  return true;
}

}  // namespace tessanlib
