#include "tessanlib/positions/EnhCoordEditDlg.h"

#include <qwl/ddx.h>

#include <typeinfo>

#include "tessanlib/positions/PositionsResources.h"
#include "tessanlib/positions/TruncateToDecimals.h"

namespace {
using namespace tessanlib::positions;
const quilmet::CContextHelpRegistar kEnhCoordEditDlgHelp(typeid(CEnhCoordEditDlg));
}  // namespace

CEnhCoordEditDlg::CEnhCoordEditDlg(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::POS_NEH& offset)
    : CTessanDialog((EnsurePositionsResources(), std::move(receiver)), IDD_ENH_COORD, parent, 0), m_target(offset) {
  m_dwFlags |= 0x4;  // OK in the caption bar
  for (const qwl::UINT id : {IDC_EAST_LABEL, IDC_NORTH_LABEL, IDC_UP_LABEL}) AddControl(int(id), 0, 0, 0.1, 0);
  for (const qwl::UINT id : {IDC_EAST, IDC_NORTH, IDC_UP}) AddControl(int(id), 0.1, 0, 0.9, 0);
}

void CEnhCoordEditDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  const std::pair<qwl::UINT, double*> fields[] = {{IDC_EAST, &m_east}, {IDC_NORTH, &m_north}, {IDC_UP, &m_height}};
  for (const auto& [id, value] : fields) {
    qwl::DDX_Text(pDX, int(id), *value);
    qwl::DDV_MinMaxDouble(pDX, *value, -kLimit, kLimit);
  }
}

qwl::BOOL CEnhCoordEditDlg::OnInitDialog() {
  m_east = TruncateToDecimals(m_target.east, 4);
  m_north = TruncateToDecimals(m_target.north, 4);
  m_height = TruncateToDecimals(m_target.height, 4);
  CTessanDialog::OnInitDialog();
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CEnhCoordEditDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  m_target.north = m_north;
  m_target.east = m_east;
  m_target.height = m_height;
  EndDialog(qwl::IDOK);
}
