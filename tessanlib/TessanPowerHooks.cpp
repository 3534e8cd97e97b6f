#include "tessanlib/TessanPowerHooks.h"

#include <brackel/brackel.h>
#include <pellard/exception.h>
#include <pellard/winconst.h>

#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace {

constexpr const wchar_t* kReportSource = L"TessanLib";
// Report lines, one per hook, so a report tells which hook met the error.
constexpr int kPreOpenLine = 539;
constexpr int kPostCloseLine = 575;
constexpr int kExitLine = 611;

// One internal device: how its port is recognised, its bits of the power word, its power switch
// and the message that refuses a connection to it unpowered.
struct InternalDevice {
  bool (*isPort)(const wchar_t* name);
  std::uint32_t onAtConnect;
  std::uint32_t offAtDisconnect;
  std::uint32_t offAtExit;
  bool (*isPowered)(brackel::CLumoBase& hardware);
  void (*setPower)(brackel::CLumoBase& hardware, bool on);
  unsigned (*refusal)();
};

constexpr InternalDevice kDevices[] = {
    {&brackel::CUniversalLumo::IsInternalReceiverPort, 0x01, 0x02, 0x04,
     [](brackel::CLumoBase& h) { return h.Receiver_GetPowerState(); },
     [](brackel::CLumoBase& h, bool on) { h.Receiver_SetPowerState(on, true); },
     []() -> unsigned {
       return brackel::CUniversalLumo::IsHC7400() ? tessanlib::IDS_RECEIVER_UNPOWERED_BACKPACK
                                                  : tessanlib::IDS_RECEIVER_UNPOWERED;
     }},
    {&brackel::CUniversalLumo::IsInternalModemPort, 0x08, 0x10, 0x20,
     [](brackel::CLumoBase& h) { return h.Modem_GetPowerState(); },
     [](brackel::CLumoBase& h, bool on) { h.Modem_SetPowerState(on); },
     []() -> unsigned { return tessanlib::IDS_MODEM_UNPOWERED; }},
};

std::uint32_t PowerWord() {
  return CTessanGlobalSettings::Ref().GetLumoSettings().ToWord();
}

// The physical name of a serial address; empty for every other address.
pellard::ustring SerialName(const std::shared_ptr<const corvel::IPortAddr>& address) {
  if (!address || address->GetType() != corvel::IPortAddr::Serial) return {};
  return address->GetPhysicalName();
}

bool IsPortOf(const InternalDevice& device, const pellard::ustring& name) {
  return brackel::CUniversalLumo::IsLumo() && device.isPort(name.c_str());
}

void Report(const pellard::CStdException& e, int line) {
  e.ReportError(nullptr, pellard::MB_ICONERROR, kReportSource, line);
}

}  // namespace

bool PreOpenPort(std::shared_ptr<const corvel::IPortAddr> address) {
  const pellard::ustring name = SerialName(address);
  if (name.empty()) return true;
  try {
    const std::uint32_t word = PowerWord();
    for (const InternalDevice& device : kDevices) {
      if (!IsPortOf(device, name)) continue;
      brackel::CUniversalLumo lumo;
      if (device.isPowered(lumo.Ref())) continue;
      if (!(word & device.onAtConnect)) {
        g_TessanLibApp.MessageBoxW(nullptr, g_TessanLibApp.XLoadString(device.refusal()).c_str(),
                                   pellard::MB_OK | pellard::MB_ICONERROR);
        return false;
      }
      device.setPower(lumo.Ref(), true);
    }
  } catch (const pellard::CStdException& e) {
    Report(e, kPreOpenLine);
    return false;
  }
  return true;
}

bool PostClosePort(std::shared_ptr<const corvel::IPortAddr> address) {
  const pellard::ustring name = SerialName(address);
  if (name.empty()) return true;
  try {
    const std::uint32_t word = PowerWord();
    for (const InternalDevice& device : kDevices) {
      if (!(word & device.offAtDisconnect) || !IsPortOf(device, name)) continue;
      brackel::CUniversalLumo lumo;
      if (device.isPowered(lumo.Ref())) device.setPower(lumo.Ref(), false);
    }
  } catch (const pellard::CStdException& e) {
    Report(e, kPostCloseLine);
    return false;
  }
  return true;
}

void OnExitApp() {
  if (!brackel::CUniversalLumo::IsLumo()) return;
  const std::uint32_t word = PowerWord();
  // Each device on its own: a failing receiver switch must not keep the modem powered.
  for (const InternalDevice& device : kDevices) {
    if (!(word & device.offAtExit)) continue;
    try {
      brackel::CUniversalLumo lumo;
      device.setPower(lumo.Ref(), false);
    } catch (const pellard::CStdException& e) {
      Report(e, kExitLine);
    }
  }
}
