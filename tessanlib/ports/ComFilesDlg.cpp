#include "tessanlib/ports/ComFilesDlg.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include <cmath>
#include <vector>

#include "rcvlib/mate/mate.h"
#include "tessanlib/ports/ComPortResources.h"
#include "tessanlib/ports/ComUpdateDriverResources.h"

using namespace tessanlib::comport;

namespace {

constexpr wchar_t kComFilesDlgSource[] = L"ComFilesDlg";
constexpr int kComFilesDlgLineRead = 88;
constexpr unsigned kComFilesDlgMateFlags = 0, kComFilesDlgMateFactor = 5;
constexpr int kUnitPx = 50;

const quilmet::CContextHelpRegistar kComFilesDlgHelp(typeid(CComFilesDlg));

}  // namespace

CComFilesDlg::CComFilesDlg(ReceiverPtr receiver, qwl::Window* parent, int slot)
    : CTessanDialog(std::move(receiver), ComPortTemplate(IDD_COM_FILES), parent, 0), m_slot(slot) {
  m_dwFlags |= 1;
  AddControl(IDC_CP_FILES, 0, 0, 1, 1);
}

void CComFilesDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_CP_FILES, m_list);
}

qwl::BOOL CComFilesDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  tessanlib::driver::LoadDriverImages(m_images, {IDI_CP_PROFILE, IDI_CP_SCRIPT});
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  const int unit = static_cast<int>(std::lround(kUnitPx * pellard::GetScaleFactor()));
  m_list.InsertColumn(0, ComPortText(IDS_CP_NAME), qwl::LVCFMT_LEFT, 2 * unit);
  m_list.InsertColumn(1, ComPortText(IDS_CP_SIZE), qwl::LVCFMT_LEFT, unit);
  m_list.InsertColumn(2, ComPortText(IDS_CP_TYPE), qwl::LVCFMT_LEFT, 2 * unit);
  m_list.SetImageList(&m_images, qwl::LVSIL_SMALL);
  Fill();
  return qwl::TRUE;
}

void CComFilesDlg::Fill() {
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, kComFilesDlgMateFlags, kComFilesDlgMateFactor);
    const auto add = [this](const pellard::ustring& name, std::int64_t size, int image, qwl::UINT type) {
      const int row = m_list.InsertItem(m_list.GetItemCount(), name, image);
      m_list.SetItemText(row, 1, pellard::ustring::format(L"%lld", static_cast<long long>(size)));
      m_list.SetItemText(row, 2, ComPortText(type));
    };
    std::vector<pellard::ustring> names;
    mate.GetComProfiles(m_slot, names);
    for (const pellard::ustring& name : names) add(name, mate.GetComProfileInfo(m_slot, name), 0, IDS_CP_PROFILE);
    mate.GetComScripts(m_slot, names);
    for (const pellard::ustring& name : names) add(name, mate.GetComScriptInfo(m_slot, name), 1, IDS_CP_SCRIPT);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kComFilesDlgSource, kComFilesDlgLineRead);
    EndDialog(qwl::IDCANCEL);
  }
}
