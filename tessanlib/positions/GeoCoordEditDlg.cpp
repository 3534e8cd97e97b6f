#include "tessanlib/positions/GeoCoordEditDlg.h"

#include <qwl/ddx.h>

#include <pellard/matrix.h>

#include <typeinfo>

#include "rcvlib/zqv/convert.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/coordinates.h"
#include "tessanlib/positions/PositionsResources.h"
#include "tessanlib/positions/TruncateToDecimals.h"

namespace {
using namespace tessanlib::positions;
const quilmet::CContextHelpRegistar kGeoCoordEditDlgHelp(typeid(CGeoCoordEditDlg));
constexpr int kGeoCoordEditDlgLineStart = 269;
constexpr double kMaxSeconds = 59.999999;

// One row of angle edits and the degrees it may not pass.
struct GeoCoordEditDlgAngleRow {
  qwl::UINT degrees, minutes, seconds;
  int limit;
};
constexpr GeoCoordEditDlgAngleRow kGeoCoordEditDlgRows[] = {
    {IDC_LAT_DEG, IDC_LAT_MIN, IDC_LAT_SEC, 90},
    {IDC_LON_DEG, IDC_LON_MIN, IDC_LON_SEC, 180},
};

// Whole degrees, minutes and cut seconds of an angle in radians.
void GeoCoordEditDlgSplit(double radians, int& degrees, int& minutes, double& seconds, int& negative) {
  bool below = false;
  corvel::zqv::DegreesToDms(pellard::Rad2Deg(radians), degrees, minutes, seconds, below);
  seconds = TruncateToDecimals(seconds, 6);
  negative = below ? 1 : 0;
}

}  // namespace

CGeoCoordEditDlg::CGeoCoordEditDlg(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::POS_GEO& position,
                                   const corvel::zqv::POS_NEH& offset, bool subtractOffset)
    : CCoordAveragingDlg(std::move(receiver), IDD_GEO_COORD, parent, L"GeoCoordEditDlg", kGeoCoordEditDlgLineStart),
      m_target(position),
      m_offset(offset),
      m_subtractOffset(subtractOffset) {
  m_dwFlags |= 0x4;  // OK in the caption bar
  struct Layout {
    qwl::UINT id;
    double moveX, growX;
  };
  const Layout layout[] = {
      {IDC_LAT_DEG, 0, 0.25},     {IDC_LAT_DEG_SIGN, 0.25, 0}, {IDC_LAT_MIN, 0.25, 0.25}, {IDC_LAT_MIN_SIGN, 0.5, 0},
      {IDC_LAT_SEC, 0.5, 0.25},   {IDC_LAT_SEC_SIGN, 0.75, 0}, {IDC_LAT_HEMI, 0.75, 0.25}, {IDC_LON_DEG, 0, 0.25},
      {IDC_LON_DEG_SIGN, 0.25, 0}, {IDC_LON_MIN, 0.25, 0.25},  {IDC_LON_MIN_SIGN, 0.5, 0}, {IDC_LON_SEC, 0.5, 0.25},
      {IDC_LON_SEC_SIGN, 0.75, 0}, {IDC_LON_HEMI, 0.75, 0.25}, {IDC_HEIGHT, 0, 1},         {IDC_HEIGHT_UNIT, 1, 0},
      {IDC_FROM_RECEIVER, 0, 1},
  };
  for (const Layout& l : layout) AddControl(int(l.id), l.moveX, 0, l.growX, 0);
}

void CGeoCoordEditDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CCoordAveragingDlg::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_LAT_HEMI, m_latHemisphere);
  qwl::DDX_Control(pDX, IDC_LON_HEMI, m_lonHemisphere);
  qwl::DDX_Text(pDX, IDC_LAT_DEG, m_latDegrees);
  qwl::DDV_MinMaxInt(pDX, m_latDegrees, 0, 90);
  qwl::DDX_Text(pDX, IDC_LAT_MIN, m_latMinutes);
  qwl::DDV_MinMaxInt(pDX, m_latMinutes, 0, 59);
  qwl::DDX_Text(pDX, IDC_LAT_SEC, m_latSeconds);
  qwl::DDV_MinMaxDouble(pDX, m_latSeconds, 0, kMaxSeconds);
  qwl::DDX_CBIndex(pDX, IDC_LAT_HEMI, m_latNegative);
  qwl::DDX_Text(pDX, IDC_LON_DEG, m_lonDegrees);
  qwl::DDV_MinMaxInt(pDX, m_lonDegrees, 0, 180);
  qwl::DDX_Text(pDX, IDC_LON_MIN, m_lonMinutes);
  qwl::DDV_MinMaxInt(pDX, m_lonMinutes, 0, 59);
  qwl::DDX_Text(pDX, IDC_LON_SEC, m_lonSeconds);
  qwl::DDV_MinMaxDouble(pDX, m_lonSeconds, 0, kMaxSeconds);
  qwl::DDX_CBIndex(pDX, IDC_LON_HEMI, m_lonNegative);
  qwl::DDX_Text(pDX, IDC_HEIGHT, m_height);
}

qwl::BOOL CGeoCoordEditDlg::OnInitDialog() {
  CCoordAveragingDlg::OnInitDialog();
  for (const qwl::UINT text : {IDS_NORTH, IDS_SOUTH}) m_latHemisphere.AddString(g_TessanLibApp.XLoadString(text));
  for (const qwl::UINT text : {IDS_EAST, IDS_WEST}) m_lonHemisphere.AddString(g_TessanLibApp.XLoadString(text));
  Show(m_target);
  return qwl::TRUE;
}

void CGeoCoordEditDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  m_target.latitude =
      pellard::Deg2Rad(corvel::zqv::DmsToDegrees(m_latDegrees, m_latMinutes, m_latSeconds, m_latNegative != 0));
  m_target.longitude =
      pellard::Deg2Rad(corvel::zqv::DmsToDegrees(m_lonDegrees, m_lonMinutes, m_lonSeconds, m_lonNegative != 0));
  m_target.height = m_height;
  EndDialog(qwl::IDOK);
}

void CGeoCoordEditDlg::Show(const corvel::zqv::POS_GEO& position) {
  GeoCoordEditDlgSplit(position.latitude, m_latDegrees, m_latMinutes, m_latSeconds, m_latNegative);
  GeoCoordEditDlgSplit(position.longitude, m_lonDegrees, m_lonMinutes, m_lonSeconds, m_lonNegative);
  m_height = TruncateToDecimals(position.height, 4);
  UpdateData(qwl::FALSE);
}

std::optional<corvel::zqv::POS_XYZ> CGeoCoordEditDlg::Pick(const corvel::IStatusListener::POSITION& position) const {
  if (!position.geo) return std::nullopt;
  corvel::zqv::POS_GEO p{position.geo->latitude, position.geo->longitude, position.geo->height};
  if (m_subtractOffset) {
    corvel::zqv::POS_GEO reduced;
    GeoSubtractNeh(p, reduced, m_offset);
    p = reduced;
  }
  corvel::zqv::POS_XYZ xyz;
  CEllipsoid().Geo2Xyz(p.latitude, p.longitude, p.height, xyz.X, xyz.Y, xyz.Z);
  return xyz;
}

void CGeoCoordEditDlg::ShowMean(const corvel::zqv::POS_XYZ& mean) {
  corvel::zqv::POS_GEO geo;
  CEllipsoid().Xyz2Geo(mean.X, mean.Y, mean.Z, geo.latitude, geo.longitude, geo.height);
  Show(geo);
}

qwl::BOOL CGeoCoordEditDlg::OnWndMsg(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam, qwl::LRESULT* result) {
  if (msg == qwl::WM_COMMAND && qwl::HIWORD(wParam) == qwl::EN_UPDATE && lParam != 0 && !m_guarding) {
    m_guarding = true;
    GuardEntry(qwl::LOWORD(wParam));
    m_guarding = false;
  }
  return CCoordAveragingDlg::OnWndMsg(msg, wParam, lParam, result);
}

void CGeoCoordEditDlg::GuardEntry(qwl::UINT id) {
  for (const GeoCoordEditDlgAngleRow& row : kGeoCoordEditDlgRows) {
    if (id != row.degrees && id != row.minutes && id != row.seconds) continue;
    if (!GetDlgItem(int(row.degrees)) || !GetDlgItem(int(row.minutes)) || !GetDlgItem(int(row.seconds))) return;
    const int degrees = static_cast<int>(GetDlgItemInt(int(row.degrees), nullptr, qwl::FALSE));
    const int minutes = static_cast<int>(GetDlgItemInt(int(row.minutes), nullptr, qwl::FALSE));
    bool ok = false;
    const double seconds = pellard::strtod(GetDlgItemText(int(row.seconds)), &ok);
    const auto put = [this](qwl::UINT control, int value) {
      SetDlgItemText(int(control), pellard::ustring::format(L"%d", value));
    };
    if (id == row.degrees) {
      if (degrees >= row.limit) {
        put(row.degrees, row.limit);
        put(row.minutes, 0);
        put(row.seconds, 0);
      }
    } else if (id == row.minutes) {
      if (minutes > 59) put(row.minutes, 59);
      if (minutes != 0 && degrees == row.limit) put(row.degrees, row.limit - 1);
    } else {
      if (ok && seconds >= 60) put(row.seconds, 59);
      if (ok && seconds != 0 && degrees == row.limit) put(row.degrees, row.limit - 1);
    }
    return;
  }
}
