/*
 * Puts the sheet together from page members that are all handed the caller's own record, so that
 * record, the capabilities and the set list must outlive the sheet.
 */
#include "tessanlib/logging/ExplorerLogPS.h"

#include "rcvlib/zqv/tables.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/logging/LogsResources.h"

CExplorerLogPS::CExplorerLogPS(qwl::Window* parent, corvel::zqv::EDev port, LogSessionSettings& log,
                               const LogCapabilities& caps, int rotationPeriod,
                               const std::vector<pellard::ustring>& sets)
    : CResizablePropertySheet(L"", parent, 0, 0, nullptr),
      m_port(port),
      m_general(log, caps, rotationPeriod, sets),
      m_destination(log),
      m_quotas(log, caps) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
  AddPage(&m_general);
  // Both optional pages are constructed in any case; leaving one out here only keeps it off the
  // sheet.
  if (caps.hasDestination) AddPage(&m_destination);
  if (caps.hasQuotas) AddPage(&m_quotas);
}

qwl::BOOL CExplorerLogPS::OnInitDialog() {
  CResizablePropertySheet::OnInitDialog();
  // The constructor passes an empty caption, so the title is made here from the port's name.
  SetWindowText(pellard::ustring::format(g_TessanLibApp.XLoadString(tessanlib::logs::IDS_LOG_SHEET_CAPTION),
                                         corvel::zqv::DevToName(m_port).c_str()));
  return qwl::TRUE;
}
