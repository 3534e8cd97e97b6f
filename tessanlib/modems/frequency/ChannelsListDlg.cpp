#include "tessanlib/modems/frequency/ChannelsListDlg.h"

#include <qwl/ddx.h>
#include <qwl/waitcursor.h>

#include "tessanlib/modems/frequency/FrequencyResources.h"

namespace {

using namespace tessanlib::frequency;

const quilmet::CContextHelpRegistar kChannelsListDlgHelp(typeid(CChannelsListDlg));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CChannelsListDlg, quilmet::CResizableDialog)
m.Control(qwl::LBN_SELCHANGE, IDC_FREQUENCY_LIST, &CChannelsListDlg::OnSelChange);
QWL_END_MESSAGE_MAP()

CChannelsListDlg::CChannelsListDlg(qwl::Window* parent, const std::vector<double>& offered,
                                   std::vector<double>& chosen)
    : CResizableDialog(FrequencyTemplate(IDD_CHANNELS_LIST), parent), m_offered(&offered), m_chosen(&chosen) {
  m_dwFlags |= 0x4;
  AddControl(IDC_FREQUENCY_LIST, 0, 0, 1, 1);
}

void CChannelsListDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FREQUENCY_LIST, m_list);
}

qwl::BOOL CChannelsListDlg::OnInitDialog() {
  qwl::CWaitCursor wait;
  CResizableDialog::OnInitDialog();
  for (std::size_t i = 0; i < m_offered->size(); ++i) {
    const int item = m_list.AddString(pellard::fcvt((*m_offered)[i], 5));
    m_list.SetItemData(item, i);
  }
  OnSelChange();
  return qwl::TRUE;
}

void CChannelsListDlg::OnSelChange() {
  GetCaptionCtrl().EnableButton(pellard::CCaptionCtrl::kButtonOK,
                                m_list.GetCurSel() != qwl::LB_ERR ? qwl::TRUE : qwl::FALSE);
}

void CChannelsListDlg::OnOK() {
  m_chosen->clear();
  if (m_list.GetSelCount() > 0) {
    for (const int item : m_list.GetSelItems()) {
      const auto index = static_cast<std::size_t>(m_list.GetItemData(item));
      if (index < m_offered->size()) m_chosen->push_back((*m_offered)[index]);
    }
  }
  EndDialog(qwl::IDOK);
}
