#include "tessanlib/sensors/LumoToolsReceiverPP.h"

#include "brackel/brackel.h"
#include "tessanlib/sensors/ElcResources.h"

namespace {

using namespace tessanlib::sensors;

const quilmet::CContextHelpRegistar kLumoToolsReceiverPPHelp(typeid(CLumoToolsReceiverPP));

constexpr int kLumoToolsReceiverPPLineRefresh = 109, kLumoToolsReceiverPPLinePower = 156, kLumoToolsReceiverPPLineReset = 173, kLineNvram = 190;

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CLumoToolsReceiverPP, CLumoToolsPage)
m.Control(qwl::BN_CLICKED, IDC_LUMO_POWER, &CLumoToolsReceiverPP::OnPower);
m.Control(qwl::BN_CLICKED, IDC_LUMO_RESET, &CLumoToolsReceiverPP::OnResetReceiver);
m.Control(qwl::BN_CLICKED, IDC_LUMO_NVRAM, &CLumoToolsReceiverPP::OnClearNvram);
QWL_END_MESSAGE_MAP()

CLumoToolsReceiverPP::CLumoToolsReceiverPP() : CLumoToolsPage(LumoReceiverForm(), L"LumoToolsReceiverPP", 0) {}

qwl::BOOL CLumoToolsReceiverPP::OnInitDialog() {
  CLumoToolsPage::OnInitDialog();
  RefreshPower();
  return qwl::TRUE;
}

void CLumoToolsReceiverPP::RefreshPower() {
  bool on = false;
  if (Hardware(kLumoToolsReceiverPPLineRefresh, [&] { on = brackel::CUniversalLumo().Ref().Receiver_GetPowerState(); })) {
    ShowPowerState(on);
  }
}

void CLumoToolsReceiverPP::OnPower() {
  const bool done = Hardware(kLumoToolsReceiverPPLinePower, [] {
    brackel::CUniversalLumo lumo;
    lumo.Ref().Receiver_SetPowerState(!lumo.Ref().Receiver_GetPowerState(), true);
  });
  if (done) RefreshPower();
}

void CLumoToolsReceiverPP::OnResetReceiver() {
  if (Hardware(kLumoToolsReceiverPPLineReset, [] { brackel::CUniversalLumo().Ref().Receiver_Reset(); })) RefreshPower();
}

void CLumoToolsReceiverPP::OnClearNvram() {
  if (Hardware(kLineNvram, [] { brackel::CUniversalLumo().Ref().Receiver_ClearNVRAM(); })) RefreshPower();
}
