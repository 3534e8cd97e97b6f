#include "tessanlib/sensors/LumoToolsPage.h"

#include "pellard/exception.h"
#include "qwl/ddx.h"
#include "qwl/waitcursor.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/sensors/ElcResources.h"

namespace {

using namespace tessanlib::sensors;

constexpr qwl::UINT kFlagIds[] = {IDC_LUMO_FLAG1, IDC_LUMO_FLAG2, IDC_LUMO_FLAG3};

qwl::UINT LumoToolsPageTemplate(const tessanlib::frequency::DialogForm& form) {
  EnsureElcResources();
  return form.portraitId;
}

}  // namespace

CLumoToolsPage::CLumoToolsPage(const tessanlib::frequency::DialogForm& form, const wchar_t* source,
                               unsigned firstBit)
    : CResizablePropertyPage(LumoToolsPageTemplate(form), form.wideId), m_source(source), m_firstBit(firstBit) {
  tessanlib::frequency::AddFormLayout(*this, form);
}

void CLumoToolsPage::DoDataExchange(qwl::DataExchange* pDX) {
  CResizablePropertyPage::DoDataExchange(pDX);
  for (int i = 0; i < 3; ++i) qwl::DDX_Check(pDX, int(kFlagIds[i]), m_flags[i]);
}

qwl::BOOL CLumoToolsPage::OnInitDialog() {
  CResizablePropertyPage::OnInitDialog();
  const std::uint32_t word = CTessanGlobalSettings::Ref().GetLumoSettings().ToWord();
  for (unsigned i = 0; i < 3; ++i) m_flags[i] = (word >> (m_firstBit + i)) & 1u;
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

bool CLumoToolsPage::Hardware(int line, const std::function<void()>& action) {
  try {
    qwl::CWaitCursor wait;
    action();
    return true;
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, m_source, line);
    EndDialog(qwl::IDCANCEL);
    return false;
  }
}

void CLumoToolsPage::ShowPowerState(bool on) {
  SetDlgItemText(int(IDC_LUMO_STATE), g_TessanLibApp.XLoadString(on ? IDS_LUMO_ON : IDS_LUMO_OFF));
  SetDlgItemText(int(IDC_LUMO_POWER), g_TessanLibApp.XLoadString(on ? IDS_LUMO_POWER_OFF : IDS_LUMO_POWER_ON));
}

bool CLumoToolsPage::StoreFlags() {
  if (!UpdateData(qwl::TRUE)) return false;
  // Read now, not when the page opened: the other page may have stored its bits since.
  std::uint32_t word = CTessanGlobalSettings::Ref().GetLumoSettings().ToWord();
  for (unsigned i = 0; i < 3; ++i) {
    const std::uint32_t bit = 1u << (m_firstBit + i);
    word = m_flags[i] ? (word | bit) : (word & ~bit);
  }
  CTessanGlobalSettings::Ref().SetLumoSettings(CTessanGlobalSettings::Lumo_Settings(word));
  return true;
}

void CLumoToolsPage::OnOK() {
  if (StoreFlags()) CResizablePropertyPage::OnOK();
}

qwl::BOOL CLumoToolsPage::OnApply() {
  if (!StoreFlags()) return qwl::FALSE;
  return CResizablePropertyPage::OnApply();
}
