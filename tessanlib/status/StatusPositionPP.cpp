/*
 * Fills the fields of a dialog page from receiver status reports and empties them again when the
 * reports stop. OnStatus and OnBaseDistance write a group of fields once its stopwatch in
 * m_watches has run for kRefreshMs, then restart that watch; OnTimer reads the same watches and
 * has ClearFields blank the groups that have run past kStaleMs. The satellite counts depend on the
 * order of kCountFields: each entry takes two consecutive slots, used then not used, in m_counts
 * and in the local counts array. A tap is matched against those fields, and the tooltip takes its
 * numbers from the displayed text.
 */
#include "tessanlib/status/StatusPositionPP.h"

#include <cmath>

#include <QPainter>

#include "pellard/translator.h"
#include "qwl/ddx.h"
#include "qwl/screen.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/format.h"
#include "tessanlib/status/SatelliteImageLib.h"
#include "tessanlib/status/SatelliteInfoEx.h"
#include "tessanlib/status/res/StatusResources.h"

namespace {

using namespace tessanlib::status;
using corvel::zqv::Constellation::EConstellation;

// These two codes pick icons from the image library. Whether a satellite counts as used is decided
// in OnStatus by IsSatelliteUsed.
constexpr unsigned kUsedStatus = 0;
constexpr unsigned kNotUsedStatus = 6;
constexpr std::uint32_t kToolTipTimeoutMs = 5000;

// The string of each named solution type; 0 has none, others say "Unknown".
struct SolutionName {
  int type;
  qwl::UINT string;
};
constexpr SolutionName kSolutionNames[] = {
    {1, 3173},  {2, 3110},  {3, 3174},  {4, 3175},  {5, 3176},  {9, 3381},  {10, 3375}, {11, 3376},
    {12, 3377}, {13, 3433}, {14, 3434}, {15, 3824}, {16, 3825}, {17, 3826}, {18, 3892},
};

// Built at the first call instead of at program start, then shared by all instances of the page.
CSatelliteImageLib& CountIcons() {
  static CSatelliteImageLib lib;
  return lib;
}
CSatelliteImageLib& ToolTipIcons() {
  static CSatelliteImageLib lib;
  return lib;
}

pellard::ustring Fixed(double value, int decimals) {
  return pellard::ustring::fcvt(value, decimals, false);
}

// Expects degrees, so OnStatus converts from radians before calling.
pellard::ustring Dms(double degrees, bool latitude) {
  pellard::ustring d, m, s, h;
  AngleToDms(degrees, latitude, d, m, s, h, false);
  return d + L"° " + m + L"' " + s + L"\" " + h;
}

// The field index of a constellation's used count (the not-used one follows it).
int CountIndex(int constellation) {
  // SAIF is counted under SBAS, so both land in one pair of fields.
  if (constellation == EConstellation::SAIF) constellation = EConstellation::SBAS;
  int i = 0;
  for (const CountField& f : kCountFields) {
    if (f.constellation == constellation) return i;
    // Steps by two because each entry owns a pair: the third entry gives 4 for its used count, and
    // 5 is its not-used count.
    i += 2;
  }
  // The constellation has no fields on the page; OnStatus skips such satellites.
  return -1;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CStatusPositionPP, CTessanPropertyPage)
m.OnTimer(&CStatusPositionPP::OnTimer);
m.OnMouse(qwl::WM_LBUTTONDOWN, &CStatusPositionPP::OnLButtonDown);
QWL_END_MESSAGE_MAP()

CStatusPositionPP::CStatusPositionPP(ReceiverPtr receiver)
    : CTessanPropertyPage((EnsureStatusResources(), std::move(receiver)), IDD_STATUS_POSITION, IDD_STATUS_POSITION_WIDE),
      m_solutionIcon(pellard::GetSystemMetrics(49), pellard::GetSystemMetrics(50)) {
  // DoDataExchange dereferences each of these pointers, so the controls have to exist before the
  // dialog is set up.
  for (auto& field : m_counts) field = std::make_unique<quilmet::CStaticEx>(CSatelliteImageLib::GetImageSize());
  AddControl(IDC_POS_GROUP, 0, 0, 1, 0);
  AddControl(IDC_POS_COUNTS_GROUP, 0, 0, 1, 0);
  if (!pellard::IsWideScreen()) AddControl(IDC_POS_SOLUTION, 0, 0, 1, 0);
}

void CStatusPositionPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_POS_SOLUTION_ICON, m_solutionIcon);
  // Controls are bound by position, in the same order that SetupControls walks. With 14 slots and
  // two per entry, kCountFields can hold at most seven entries.
  int i = 0;
  for (const CountField& f : kCountFields) {
    qwl::DDX_Control(pDX, int(f.used), *m_counts[i++]);
    qwl::DDX_Control(pDX, int(f.notUsed), *m_counts[i++]);
  }
}

qwl::BOOL CStatusPositionPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  ClearFields(true, true, true, true);
  SetDlgItemText(IDC_POS_SOLUTION_ICON, L"");
  // With another setting the labels keep the texts of the dialog resource.
  if (CTessanGlobalSettings::Ref().GetCoordSystem() == CTessanGlobalSettings::Geodetic) {
    SetDlgItemText(IDC_POS_LABEL1, g_TessanLibApp.XLoadString(IDS_LAT));
    SetDlgItemText(IDC_POS_LABEL2, g_TessanLibApp.XLoadString(IDS_LON));
    SetDlgItemText(IDC_POS_LABEL3, g_TessanLibApp.XLoadString(IDS_ALT));
  }
  UpdateWindow();
  // SetupControls is left to the first tick of the timer started below; until then the fields have
  // neither the bold font nor the count icons.
  m_setUp = false;
  m_timer = SetTimer(kRefreshTimer, 1000);
  for (auto& w : m_watches) w.Reset(pellard::CStopWatch::ZERO);
  return qwl::TRUE;
}

qwl::BOOL CStatusPositionPP::OnKillActive() {
  m_toolTip.DestroyWindow();
  return CTessanPropertyPage::OnKillActive();
}

pellard::ustring CStatusPositionPP::GetSolutionTypeText(ESolutionType type) {
  if (type == 0) return {};
  for (const SolutionName& n : kSolutionNames) {
    if (n.type == type) return g_TessanLibApp.XLoadString(n.string);
  }
  return g_TessanLibApp.XLoadString(IDS_SOLUTION_UNKNOWN);
}

// Each of the five low bits of flags adds one word, in bit order; higher bits are ignored. Type 9
// with flags 18 (2 + 16) gives the type's name, then the IDS_LOCAL and IDS_FINEGRADE strings in
// brackets with a space between them. Absent flags and flags of 0 both give the bare name.
pellard::ustring CStatusPositionPP::GetSolutionText(ESolutionType type, std::optional<std::uint8_t> flags) {
  pellard::ustring text = GetSolutionTypeText(type);
  if (!flags) return text;
  const auto& tr = pellard::CTranslatorInstance::Ref();
  std::vector<pellard::ustring> qualifiers;
  if (*flags & 1) qualifiers.push_back(g_TessanLibApp.XLoadString(IDS_NETWORK));
  if (*flags & 2) qualifiers.push_back(g_TessanLibApp.XLoadString(type == 9 ? IDS_LOCAL : IDS_SMOOTH));
  if (*flags & 4) qualifiers.push_back(tr.Xlate(L"W-L"));
  if (*flags & 8) qualifiers.push_back(tr.Xlate(L"I-F"));
  if (*flags & 16) qualifiers.push_back(g_TessanLibApp.XLoadString(IDS_FINEGRADE));
  if (qualifiers.empty()) return text;
  text += L" (";
  for (std::size_t i = 0; i < qualifiers.size(); ++i) text += (i ? L" " : L"") + qualifiers[i];
  return text + L")";
}

void CStatusPositionPP::ClearFields(bool time, bool coordinates, bool satellites, bool baseDistance) {
  if (!m_hWnd) return;
  if (time) {
    SetDlgItemText(IDC_POS_DATE, L"");
    SetDlgItemText(IDC_POS_TIME, L"");
  }
  if (coordinates) {
    // Solution, PDOP and RMS go with the coordinates because OnStatus writes them under the same
    // stopwatch.
    for (const qwl::UINT id : {IDC_POS_COORD1, IDC_POS_COORD2, IDC_POS_COORD3, IDC_POS_SOLUTION, IDC_POS_PDOP,
                               IDC_POS_HRMS, IDC_POS_VRMS}) {
      SetDlgItemText(id, L"");
    }
  }
  if (satellites) {
    for (const CountField& f : kCountFields) {
      SetDlgItemText(f.used, L"");
      SetDlgItemText(f.notUsed, L"");
    }
  }
  if (baseDistance) SetDlgItemText(IDC_POS_BASE_DIST, L"");
}

void CStatusPositionPP::SetText(qwl::UINT id, const pellard::ustring& text) {
  SetDlgItemText(id, text);
}

void CStatusPositionPP::SetTextIfChanged(qwl::UINT id, const pellard::ustring& text) {
  // Reads the field back first, so that unchanged text is not set and repainted again.
  if (GetDlgItemText(id) != text) SetDlgItemText(id, text);
}

void CStatusPositionPP::OnStatus(const STATUS& status) {
  if (!m_hWnd) return;
  const auto& pos = status.position;
  // The watch of this group restarts only when a position in the configured system was written.
  // Solution, PDOP and RMS alone do not restart it, so the timer may still clear them.
  if (m_watches[COORDINATES].GetElapsedMs() >= kRefreshMs) {
    const int system = CTessanGlobalSettings::Ref().GetCoordSystem();
    if (system == CTessanGlobalSettings::Cartesian && pos.xyz) {
      SetText(IDC_POS_COORD1, Fixed(pos.xyz->x, 4));
      SetText(IDC_POS_COORD2, Fixed(pos.xyz->y, 4));
      SetText(IDC_POS_COORD3, Fixed(pos.xyz->z, 4));
      m_watches[COORDINATES].Reset();
    } else if (system == CTessanGlobalSettings::Geodetic && pos.geo) {
      // Latitude and longitude arrive in radians: 0.5 becomes about 28.648 degrees, shown as 28°
      // 38' and some 52 seconds.
      constexpr double kDeg = 180.0 / 3.14159265358979323846;
      SetText(IDC_POS_COORD1, Dms(pos.geo->latitude * kDeg, true));
      SetText(IDC_POS_COORD2, Dms(pos.geo->longitude * kDeg, false));
      SetText(IDC_POS_COORD3, Fixed(pos.geo->height, 4));
      m_watches[COORDINATES].Reset();
    }
    // When both forms of the position are present, the solution type is taken from xyz.
    if (pos.xyz || pos.geo) {
      SetText(IDC_POS_SOLUTION, GetSolutionText(pos.xyz ? pos.xyz->solutionType : pos.geo->solutionType,
                                                pos.solutionFlags));
    }
    if (pos.dop) SetText(IDC_POS_PDOP, Fixed(pos.dop->pdop, 3));
    if (pos.rms) {
      SetText(IDC_POS_HRMS, Fixed(pos.rms->horizontalPosition, 3));
      SetText(IDC_POS_VRMS, Fixed(pos.rms->verticalPosition, 3));
    }
  }
  if (m_watches[TIME].GetElapsedMs() >= kRefreshMs && status.dateTime) {
    const pellard::CSystemTime t(*status.dateTime);
    // A year of 0 marks a date the receiver does not know yet; the time field is written all the
    // same.
    const pellard::ustring date = t.wYear == 0 ? g_TessanLibApp.XLoadString(IDS_NOT_AVAILABLE)
                                               : t.GetDateFormatSafe(pellard::LOCALE_USER_DEFAULT,
                                                                     pellard::DATE_SHORTDATE);
    SetTextIfChanged(IDC_POS_DATE, date);
    SetTextIfChanged(IDC_POS_TIME, t.GetTimeFormatSafe(pellard::LOCALE_USER_DEFAULT));
    m_watches[TIME].Reset();
  }
  // A report without satellites leaves the old counts and the watch alone, so the timer blanks
  // them once they are stale.
  if (m_watches[SATELLITES].GetElapsedMs() >= kRefreshMs && !status.satellites.empty()) {
    std::array<int, 14> counts{};
    // Satellites are counted from the entry with key 0; if it is absent while others exist, the
    // fields show 0.
    if (const auto it = status.satellites.find(0); it != status.satellites.end()) {
      for (const auto& [usi, sat] : it->second) {
        const int index = CountIndex(CSatelliteInfoEx::ConstellationOfUSI(usi));
        if (index < 0) continue;
        // An SBAS pair at index 4, for example, would count a used satellite in slot 4 and an
        // unused one in slot 5.
        ++counts[index + (CSatelliteInfoEx::IsSatelliteUsed(sat.navigationStatus) ? 0 : 1)];
      }
    }
    int i = 0;
    for (const CountField& f : kCountFields) {
      SetText(f.used, pellard::ustring::format(L"%d", counts[i++]));
      SetText(f.notUsed, pellard::ustring::format(L"%d", counts[i++]));
    }
    m_watches[SATELLITES].Reset();
  }
}

void CStatusPositionPP::OnBaseDistance(double metres) {
  if (!m_hWnd || m_watches[BASE_DISTANCE].GetElapsedMs() < kRefreshMs) return;
  // From 1000 m on the value is shown in kilometres: 999.5 stays "999.500", 2500 becomes "2.500".
  // The label changes together with the unit. NaN fails the comparison and so gets the metre label
  // with an empty field.
  const bool km = metres >= 1000.0;
  SetTextIfChanged(IDC_POS_BASE_LABEL, g_TessanLibApp.XLoadString(km ? IDS_BASE_DIST_KM : IDS_BASE_DIST_M));
  // A negative or undefined distance is none.
  const bool none = !(metres >= 0.0) || !std::isfinite(metres);
  SetTextIfChanged(IDC_POS_BASE_DIST, none ? pellard::ustring() : Fixed(km ? metres / 1000.0 : metres, 3));
  // Restarted for an undefined distance too, since that is also news from the receiver.
  m_watches[BASE_DISTANCE].Reset();
}

// Runs once per dialog, from the first timer tick, and needs the controls that DoDataExchange has
// bound.
void CStatusPositionPP::SetupControls() {
  const pellard::CGUIFonts fonts;
  for (const qwl::UINT id : {IDC_POS_DATE, IDC_POS_TIME, IDC_POS_COORD1, IDC_POS_COORD2, IDC_POS_COORD3, IDC_POS_PDOP,
                             IDC_POS_HRMS, IDC_POS_VRMS, IDC_POS_BASE_DIST, IDC_POS_SOLUTION}) {
    if (qwl::Window* w = GetDlgItem(int(id))) w->SetFont(fonts.GetBoldFont(), qwl::TRUE);
  }
  // Loads the available size closest to the small icon metric; if no sizes can be listed, that
  // metric itself is requested.
  const std::vector<int> sizes = pellard::CIcon::EnumAllIconSizes(g_TessanLibApp.GetModuleState(), IDI_SOLUTION);
  const int small = pellard::GetSystemMetrics(49);
  pellard::CIcon icon;
  if (icon.LoadFromResource(g_TessanLibApp.GetModuleState(), IDI_SOLUTION,
                            sizes.empty() ? small : pellard::CIcon::FindBestIconSize(small, sizes))) {
    m_solutionIcon.SetImage(icon.GetHandle());
  }
  int i = 0;
  for (const CountField& f : kCountFields) {
    for (const unsigned status : {kUsedStatus, kNotUsedStatus}) {
      const int index = CountIcons().GetImageIndx(EConstellation(f.constellation), static_cast<unsigned char>(status), false);
      if (index >= 0) {
        const QIcon image = CountIcons().GetImageList().GetIcon(index);
        m_counts[i]->SetImage(&image);
      }
      // Advances even when no icon was found, otherwise the remaining icons would land on the
      // wrong controls.
      ++i;
    }
  }
  m_setUp = true;
}

void CStatusPositionPP::OnTimer(std::uintptr_t id) {
  if (id != kRefreshTimer) return;
  if (!m_setUp) SetupControls();
  // Checked once a second against a limit of 2000 ms, so a group goes blank roughly two to three
  // seconds after its last write: 1.7 s old at one tick survives, 2.7 s at the next does not.
  auto stale = [&](EGroup g) { return m_watches[g].GetElapsedMs() > kStaleMs; };
  ClearFields(stale(TIME), stale(COORDINATES), stale(SATELLITES), stale(BASE_DISTANCE));
}

void CStatusPositionPP::OnLButtonDown(qwl::UINT flags, qwl::CPoint pt) {
  (void)flags;
  int i = 0;
  for (const CountField& f : kCountFields) {
    for (const qwl::UINT id : {f.used, f.notUsed}) {
      qwl::Window* field = GetDlgItem(int(id));
      if (!field) continue;
      qwl::RECT r{};
      field->GetWindowRect(&r);
      // GetWindowRect gives screen coordinates while the tap is in client coordinates, so the
      // rectangle is converted before the test.
      ScreenToClient(&r);
      if (qwl::CRect(r).PtInRect(pt)) {
        // The counts are read back from the fields, so the tooltip agrees with what the page
        // shows, whichever field of the pair was hit.
        m_toolTip.Show(this, f.constellation, int(GetDlgItemInt(f.used, nullptr, qwl::FALSE)),
                       int(GetDlgItemInt(f.notUsed, nullptr, qwl::FALSE)));
        return;
      }
    }
    ++i;
  }
  // A tap outside the count fields closes an open tooltip.
  m_toolTip.DestroyWindow();
}

void CStatusPositionPP::CConstellationInfoToolTip::Show(qwl::Window* parent, int constellation, int used,
                                                        int notUsed) {
  // Stored before Create, because DrawContent paints from these members.
  m_constellation = constellation;
  m_used = used;
  m_notUsed = notUsed;
  Create(parent, {5, 5}, kToolTipTimeoutMs, 0);
}

// Draws and measures in one pass: size.cy is both the height so far and the top of the next row.
// With a 15-pixel title and 16-pixel icons, the rows start at 15 and 31 and the final height is
// 47.
bool CStatusPositionPP::CConstellationInfoToolTip::DrawContent(QPainter& dc, qwl::SIZE& size) {
  const pellard::CGUIFonts fonts;
  const pellard::ustring name = CSatelliteInfoEx::GetSystemX(EConstellation(m_constellation), false);
  dc.setFont(fonts.GetBoldFont());
  qwl::RECT r{0, 0, 0, 0};
  // DT_CALCRECT only measures and stores the extent in r; the second call does the drawing.
  qwl::DrawTextWin(dc, name, r, qwl::DT_CALCRECT | qwl::DT_SINGLELINE);
  qwl::DrawTextWin(dc, name, r, qwl::DT_SINGLELINE);
  size = {r.right - r.left, r.bottom - r.top};
  dc.setFont(fonts.GetNormalFont());
  const int icon = CSatelliteImageLib::GetImageSize().cx;
  for (const auto& [status, count] : {std::pair{kUsedStatus, m_used}, std::pair{kNotUsedStatus, m_notUsed}}) {
    ToolTipIcons().Draw(dc, {0, size.cy}, EConstellation(m_constellation), static_cast<unsigned char>(status), false);
    const pellard::ustring text = pellard::ustring::format(L"%d", count);
    qwl::RECT t{icon + 2, size.cy, icon + 2, size.cy + icon};
    qwl::DrawTextWin(dc, text, t, qwl::DT_CALCRECT | qwl::DT_SINGLELINE);
    // Measuring shrank the rectangle to the text height. The full row height is put back so that
    // DT_VCENTER lines the number up with its icon.
    t.bottom = size.cy + icon;
    qwl::DrawTextWin(dc, text, t, qwl::DT_SINGLELINE | qwl::DT_VCENTER);
    size.cx = std::max<int>(size.cx, t.right);
    size.cy += icon;
  }
  return true;
}
