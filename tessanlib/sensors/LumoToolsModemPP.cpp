#include "tessanlib/sensors/LumoToolsModemPP.h"

#include "brackel/brackel.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/sensors/ElcResources.h"

namespace {

using namespace tessanlib::sensors;

const quilmet::CContextHelpRegistar kLumoToolsModemPPHelp(typeid(CLumoToolsModemPP));

constexpr int kLineModel = 93, kLumoToolsModemPPLineRefresh = 127, kLumoToolsModemPPLinePower = 185;
constexpr int kFirstModel = brackel::CLumoBase::MODEM_MODEL_2;

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CLumoToolsModemPP, CLumoToolsPage)
m.Control(qwl::BN_CLICKED, IDC_LUMO_POWER, &CLumoToolsModemPP::OnPower);
QWL_END_MESSAGE_MAP()

CLumoToolsModemPP::CLumoToolsModemPP() : CLumoToolsPage(LumoModemForm(), L"LumoToolsModemPP", 3) {}

qwl::BOOL CLumoToolsModemPP::OnSetActive() {
  RefreshModel();
  RefreshPower();
  return CLumoToolsPage::OnSetActive();
}

void CLumoToolsModemPP::RefreshModel() {
  int model = 0;
  if (!Hardware(kLineModel, [&] { model = brackel::CLumoX().Modem_GetModemModel(); })) return;
  const int index = model - kFirstModel;
  const bool known = index >= 0 && index < int(std::size(kModemModelTexts));
  SetDlgItemText(int(IDC_LUMO_MODEL), known ? g_TessanLibApp.XLoadString(kModemModelTexts[index]) : pellard::ustring());
}

void CLumoToolsModemPP::RefreshPower() {
  bool on = false;
  if (Hardware(kLumoToolsModemPPLineRefresh, [&] { on = brackel::CLumoX().Modem_GetPowerState(); })) ShowPowerState(on);
}

void CLumoToolsModemPP::OnPower() {
  const bool done = Hardware(kLumoToolsModemPPLinePower, [] {
    brackel::CLumoX modem;
    modem.Modem_SetPowerState(!modem.Modem_GetPowerState());
  });
  if (done) {
    RefreshModel();
    RefreshPower();
  }
}
