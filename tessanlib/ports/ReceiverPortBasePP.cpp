#include "tessanlib/ports/ReceiverPortBasePP.h"

#include <qwl/waitcursor.h>

#include <pellard/winconst.h>

#include "tessanlib/ports/PortsResources.h"

CReceiverPortBasePP::CReceiverPortBasePP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly,
                                         qwl::UINT templateId, qwl::UINT wideTemplateId)
    : CTessanPropertyPage((tessanlib::ports::EnsurePortsResources(), std::move(receiver)), templateId, wideTemplateId),
      m_port(port),
      m_readOnly(readOnly) {}

CReceiverPortBasePP::CReceiverPortBasePP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly,
                                         qwl::UINT templateId)
    : CTessanPropertyPage((tessanlib::ports::EnsurePortsResources(), std::move(receiver)), templateId),
      m_port(port),
      m_readOnly(readOnly) {}

void CReceiverPortBasePP::DisableWhenReadOnly(std::initializer_list<qwl::UINT> ids) {
  if (!m_readOnly) return;
  for (const qwl::UINT id : ids) {
    if (qwl::Window* c = GetDlgItem(int(id))) c->EnableWindow(qwl::FALSE);
  }
}

bool CReceiverPortBasePP::WithMate(const wchar_t* source, int line,
                                   const std::function<void(corvel::CZqvReceiverMate&)>& work) {
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, kMateFlags, kMateFactor);
    work(mate);
    return true;
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, source, line);
    return false;
  }
}

bool CReceiverPortBasePP::ReadWith(const wchar_t* source, int line,
                                   const std::function<void(corvel::CZqvReceiverMate&)>& reads) {
  if (WithMate(source, line, reads)) return true;
  EndWindow(qwl::IDCANCEL);
  return false;
}

void CReceiverPortBasePP::WriteOnOK(const wchar_t* source, int line,
                                    const std::function<void(corvel::CZqvReceiverMate&)>& writes) {
  if (m_readOnly) {
    CTessanPropertyPage::OnOK();
    return;
  }
  if (!UpdateData(qwl::TRUE)) return;
  if (WithMate(source, line, writes)) CTessanPropertyPage::OnOK();
}
