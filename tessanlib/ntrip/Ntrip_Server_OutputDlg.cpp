#include "tessanlib/ntrip/Ntrip_Server_OutputDlg.h"

#include <qwl/ddx.h>

#include "tessanlib/Launchers.h"
#include "tessanlib/ntrip/NtripResources.h"
#include "tessanlib/ntrip/StreamFormat.h"
#include "tessanlib/ports/ReceiverPortBasePP.h"

namespace {

using namespace tessanlib::ntrip;

const quilmet::CContextHelpRegistar kNtripServerOutputDlgHelp(typeid(CNtrip_Server_OutputDlg));

constexpr CNtripMessageOutputDlg::CONTROLS kNtripServerOutputDlgControls{
    IDC_NTRIP_OUTPUT_SET,   IDC_NTRIP_OUTPUT_SET_LABEL,   IDC_NTRIP_OUTPUT_PERIOD,   IDC_NTRIP_OUTPUT_PERIOD_LABEL,
    IDC_NTRIP_OUTPUT_DESCR, IDC_NTRIP_OUTPUT_DESCR_LABEL, IDC_NTRIP_OUTPUT_MESSAGES};

ReceiverPtr NtripServerOutputDlgWithResources(ReceiverPtr receiver) {
  EnsureNtripResources();
  return receiver;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNtrip_Server_OutputDlg, CNtripMessageOutputDlg)
m.Control(qwl::CBN_SELCHANGE, IDC_NTRIP_OUTPUT_SET, &CNtripMessageOutputDlg::OnSetChanged);
m.Control(qwl::EN_CHANGE, IDC_NTRIP_OUTPUT_PERIOD, &CNtripMessageOutputDlg::OnPeriodChanged);
m.Control(qwl::BN_CLICKED, IDC_NTRIP_OUTPUT_MESSAGES, &CNtripMessageOutputDlg::OnMessages);
QWL_END_MESSAGE_MAP()

CNtrip_Server_OutputDlg::CNtrip_Server_OutputDlg(ReceiverPtr receiver, qwl::Window* parent,
                                                 std::vector<corvel::zqv::MSG>* messages,
                                                 const CPredefinedMessageSets* messageSets)
    : CNtripMessageOutputDlg(NtripServerOutputDlgWithResources(std::move(receiver)), IDD_NTRIP_SERVER_OUTPUT, parent, kNtripServerOutputDlgControls,
                             *messageSets),
      m_pMessages(messages) {}

void CNtrip_Server_OutputDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CNtripMessageOutputDlg::DoDataExchange(pDX);
  ExchangeOutput(pDX);
}

qwl::BOOL CNtrip_Server_OutputDlg::OnInitDialog() {
  CNtripMessageOutputDlg::OnInitDialog();
  m_Messages = *m_pMessages;
  Refill();
  return qwl::TRUE;
}

void CNtrip_Server_OutputDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  *m_pMessages = m_Messages;
  EndDialog(qwl::IDOK);
}
