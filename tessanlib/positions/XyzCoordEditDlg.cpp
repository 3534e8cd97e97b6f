#include "tessanlib/positions/XyzCoordEditDlg.h"

#include <qwl/ddx.h>

#include <typeinfo>

#include "tessanlib/coordinates.h"
#include "tessanlib/positions/PositionsResources.h"
#include "tessanlib/positions/TruncateToDecimals.h"

namespace {
using namespace tessanlib::positions;
const quilmet::CContextHelpRegistar kXyzCoordEditDlgHelp(typeid(CXyzCoordEditDlg));
constexpr int kXyzCoordEditDlgLineStart = 142;
}  // namespace

CXyzCoordEditDlg::CXyzCoordEditDlg(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::POS_XYZ& position,
                                   const corvel::zqv::POS_NEH& offset, bool subtractOffset)
    : CCoordAveragingDlg(std::move(receiver), IDD_XYZ_COORD, parent, L"XyzCoordEditDlg", kXyzCoordEditDlgLineStart),
      m_target(position),
      m_offset(offset),
      m_subtractOffset(subtractOffset) {
  m_dwFlags |= 0x4;  // OK in the caption bar
  for (const qwl::UINT id : {IDC_X_LABEL, IDC_Y_LABEL, IDC_Z_LABEL}) AddControl(int(id), 0, 0, 0.1, 0);
  for (const qwl::UINT id : {IDC_X, IDC_Y, IDC_Z}) AddControl(int(id), 0.1, 0, 0.9, 0);
  AddControl(int(IDC_FROM_RECEIVER), 0, 0, 1, 0);
}

void CXyzCoordEditDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CCoordAveragingDlg::DoDataExchange(pDX);
  qwl::DDX_Text(pDX, IDC_X, m_x);
  qwl::DDX_Text(pDX, IDC_Y, m_y);
  qwl::DDX_Text(pDX, IDC_Z, m_z);
}

qwl::BOOL CXyzCoordEditDlg::OnInitDialog() {
  CCoordAveragingDlg::OnInitDialog();
  ShowMean(m_target);
  return qwl::TRUE;
}

void CXyzCoordEditDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  m_target = {m_x, m_y, m_z};
  EndDialog(qwl::IDOK);
}

std::optional<corvel::zqv::POS_XYZ> CXyzCoordEditDlg::Pick(const corvel::IStatusListener::POSITION& position) const {
  if (!position.xyz) return std::nullopt;
  corvel::zqv::POS_XYZ p{position.xyz->x, position.xyz->y, position.xyz->z};
  if (m_subtractOffset) {
    corvel::zqv::POS_XYZ reduced;
    XyzSubtractNeh(p, reduced, m_offset);
    p = reduced;
  }
  return p;
}

void CXyzCoordEditDlg::ShowMean(const corvel::zqv::POS_XYZ& mean) {
  m_x = TruncateToDecimals(mean.X, 4);
  m_y = TruncateToDecimals(mean.Y, 4);
  m_z = TruncateToDecimals(mean.Z, 4);
  UpdateData(qwl::FALSE);
}
