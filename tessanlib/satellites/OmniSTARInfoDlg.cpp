#include "tessanlib/satellites/OmniSTARInfoDlg.h"

#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include "rcvlib/mate/mate.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace {

using namespace tessanlib::satellites;

constexpr unsigned kOmniSTARInfoDlgMateFactor = 5;
constexpr wchar_t kOmniSTARInfoDlgSource[] = L"OmniSTARInfoDlg";

const quilmet::CContextHelpRegistar kOmniSTARInfoDlgHelp(typeid(COmniSTARInfoDlg));

qwl::UINT OmniSTARInfoDlgTemplate() {
  EnsureSatellitesResources();
  return IDD_OMNI_INFO;
}

pellard::ustring ShortDate(const pellard::SYSTEMTIME& date) {
  return pellard::CSystemTime(date).GetDateFormatW(pellard::LOCALE_USER_DEFAULT, pellard::DATE_SHORTDATE);
}

}  // namespace

COmniSTARInfoDlg::COmniSTARInfoDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog(std::move(receiver), OmniSTARInfoDlgTemplate(), IDD_OMNI_INFO_WIDE, parent, 0) {
  if (pellard::IsWideScreen()) {
    // The engines side by side share the width.
    for (const OMNI_INFO_ROW& row : OmniInfoRows()) {
      AddControl(row.label, row.hp ? 0.5 : 0, 0, 0, 0);
      AddControl(row.edit, row.hp ? 0.5 : 0, 0, 0.5, 0);
    }
    AddControl(IDC_OMNI_VBS_GROUP, 0, 0, 0.5, 0);
    AddControl(IDC_OMNI_HP_GROUP, 0.5, 0, 0.5, 0);
    AddControl(qwl::IDOK, 0.5, 0, 0, 0);
    return;
  }
  for (const OMNI_INFO_ROW& row : OmniInfoRows()) AddControl(row.edit, 0, 0, 1, 0);
  AddControl(IDC_OMNI_VBS_GROUP, 0, 0, 1, 0);
  AddControl(IDC_OMNI_HP_GROUP, 0, 0, 1, 0);
}

void COmniSTARInfoDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  pellard::ustring* values[] = {&m_strVbsId, &m_strVbsVersion, &m_strVbsEnd,
                                &m_strHpId,  &m_strHpVersion,  &m_strHpEnd};
  for (std::size_t i = 0; i < OmniInfoRows().size(); ++i) DDX_Text(pDX, OmniInfoRows()[i].edit, *values[i]);
}

qwl::BOOL COmniSTARInfoDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kOmniSTARInfoDlgMateFactor);
    m_strVbsId = pellard::ustring::format(L"%d", mate.GetOmniVbsSubscriptionId());
    m_strVbsVersion = mate.GetOmniVbsVersion();
    m_strVbsEnd = ShortDate(mate.GetOmniVbsSubscriptionDate());
    try {
      m_strHpId = pellard::ustring::format(L"%d", mate.GetOmniHpSubscriptionId());
      m_strHpVersion = mate.GetOmniHpVersion();
      m_strHpEnd = ShortDate(mate.GetOmniHpSubscriptionDate());
    } catch (const pellard::CStdException&) {
      for (const OMNI_INFO_ROW& row : OmniInfoRows()) {
        if (!row.hp) continue;
        GetDlgItem(row.label)->EnableWindow(qwl::FALSE);
        GetDlgItem(row.edit)->EnableWindow(qwl::FALSE);
      }
      GetDlgItem(IDC_OMNI_HP_GROUP)->EnableWindow(qwl::FALSE);
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kOmniSTARInfoDlgSource, __LINE__);
    EndWindow(qwl::IDCANCEL);
    return qwl::TRUE;
  }
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}
