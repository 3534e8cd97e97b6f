#include "tessanlib/sensors/PPS_PP.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include <cwctype>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/sensors/SensorsResources.h"

namespace {
using namespace tessanlib::sensors;
using namespace corvel::zqv;

const quilmet::CContextHelpRegistar kPPSPPHelp(typeid(CPPS_PP));
constexpr std::int64_t kNsPerMs = 1000000;
constexpr std::int64_t kHalfMs = kNsPerMs / 2;
constexpr long long kOffsetLimit = 500000000500000LL;
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CPPS_PP, CTimingPage)
m.Control(qwl::BN_CLICKED, IDC_ENABLE, &CPPS_PP::UpdateControls);
m.Control(qwl::BN_CLICKED, IDC_PPS_MARKED, &CPPS_PP::UpdateControls);
QWL_END_MESSAGE_MAP()

CPPS_PP::SPLIT_OFFSET CPPS_PP::SplitOffset(std::int64_t offsetNs) {
  SPLIT_OFFSET s{offsetNs / kNsPerMs, offsetNs % kNsPerMs};
  if (offsetNs >= 0 && s.ns > kHalfMs) {
    s.ms += 1;
    s.ns -= kNsPerMs;
  } else if (offsetNs < 0 && s.ns < -kHalfMs) {
    s.ms -= 1;
    s.ns += kNsPerMs;
  }
  return s;
}

CPPS_PP::CPPS_PP(ReceiverPtr receiver, wchar_t channel)
    : CTimingPage(std::move(receiver), IDD_PPS, IDD_PPS_WIDE, {L"PPS_PP", kLineRead, kLineWrite}),
      m_channel(channel) {
  if (pellard::IsWideScreen()) {
    // The landscape page stands the marked pulses in a right column: each column takes half the
    // growth.
    Layout({IDC_ENABLE, IDC_TIED}, {IDC_PPS_PERIOD_LABEL, IDC_PPS_OFFSET_LABEL, IDC_EDGE_LABEL, IDC_TIME_LABEL},
           {IDC_PPS_PERIOD, IDC_PPS_OFFSET, IDC_LIST1, IDC_LIST2}, 0, 0.5);
    Layout({IDC_PPS_MARKED_GROUP, IDC_PPS_MARKED}, {IDC_PPS_MARKED_LABEL}, {IDC_PPS_MARKED_PERIOD}, 0.5, 0.5);
  } else {
    Layout({IDC_ENABLE, IDC_PPS_MARKED_GROUP, IDC_PPS_MARKED, IDC_TIED},
           {IDC_PPS_PERIOD_LABEL, IDC_PPS_OFFSET_LABEL, IDC_PPS_MARKED_LABEL, IDC_EDGE_LABEL, IDC_TIME_LABEL},
           {IDC_PPS_PERIOD, IDC_PPS_OFFSET, IDC_PPS_MARKED_PERIOD, IDC_LIST1, IDC_LIST2});
  }
}

pellard::ustring CPPS_PP::GetCaption() const {
  return pellard::ustring::format(L"%ls %c", g_TessanLibApp.XLoadString(IDS_PPS).c_str(),
                                  static_cast<wchar_t>(std::towupper(m_channel)));
}

void CPPS_PP::SetDefaults() {
  m_enabled = 0;
  m_period = kDefaultPeriodMs;
  m_offset = 0;
  m_marked = 0;
  m_markedPeriod = kDefaultPeriodMs;
  m_tied = 0;
}

qwl::BOOL CPPS_PP::OnInitDialog() {
  SetDefaults();
  return CTimingPage::OnInitDialog();
}

void CPPS_PP::DoDataExchange(qwl::DataExchange* pDX) {
  CTimingPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_PPS_PERIOD), m_edPeriod);
  qwl::DDX_Control(pDX, int(IDC_PPS_OFFSET), m_edOffset);
  qwl::DDX_Control(pDX, int(IDC_PPS_MARKED_PERIOD), m_edMarkedPeriod);
  qwl::DDX_Control(pDX, int(IDC_LIST1), m_cbEdge);
  qwl::DDX_Control(pDX, int(IDC_LIST2), m_cbTime);
  qwl::DDX_Check(pDX, int(IDC_ENABLE), m_enabled);
  qwl::DDX_Text(pDX, int(IDC_PPS_PERIOD), m_period);
  qwl::DDV_MinMaxInt(pDX, m_period, 10, 1000000000);
  qwl::DDX_Text(pDX, int(IDC_PPS_OFFSET), m_offset);
  qwl::DDV_MinMaxLongLong(pDX, m_offset, -kOffsetLimit, kOffsetLimit);
  qwl::DDX_Check(pDX, int(IDC_PPS_MARKED), m_marked);
  qwl::DDX_Text(pDX, int(IDC_PPS_MARKED_PERIOD), m_markedPeriod);
  if (m_marked) qwl::DDV_MinMaxInt(pDX, m_markedPeriod, 20, 1000000000);
  qwl::DDX_Check(pDX, int(IDC_TIED), m_tied);
}

void CPPS_PP::Read(corvel::CZqvReceiverMate& mate) {
  m_enabled = mate.GetPpsOutput(m_channel) ? 1 : 0;
  m_period = mate.GetPpsPeriodMs(m_channel);
  const std::int64_t ms = mate.GetPpsOffsetMs(m_channel);
  m_offset = ms * kNsPerMs + mate.GetPpsOffsetNs(m_channel);
  const int marked = mate.GetPpsMultiplePeriod(m_channel);
  m_marked = marked != 0 ? 1 : 0;
  m_markedPeriod = marked != 0 ? marked : kDefaultPeriodMs;
  m_tied = mate.GetPpsTied(m_channel) ? 1 : 0;
  m_edge = mate.GetPpsEdge(m_channel);
  m_time = mate.GetPpsTimeScale(m_channel);
}

void CPPS_PP::FillLists() {
  FillEnumCombo<CSignalSyncWrapper>(m_cbEdge, m_edge);
  FillEnumCombo<CSignalRefTimeWrapper>(m_cbTime, m_time);
}

void CPPS_PP::UpdateControls() {
  const bool enabled = IsDlgButtonChecked(IDC_ENABLE) != 0;
  const bool marked = IsDlgButtonChecked(IDC_PPS_MARKED) != 0;
  Enable({IDC_PPS_PERIOD_LABEL, IDC_PPS_OFFSET_LABEL, IDC_EDGE_LABEL, IDC_TIME_LABEL, IDC_PPS_PERIOD, IDC_PPS_OFFSET,
          IDC_PPS_MARKED, IDC_LIST1, IDC_LIST2, IDC_TIED},
         enabled);
  Enable({IDC_PPS_MARKED_LABEL, IDC_PPS_MARKED_PERIOD}, enabled && marked);
}

void CPPS_PP::Write(corvel::CZqvReceiverMate& mate) {
  mate.SetPpsOutput(m_channel, m_enabled != 0);
  const SPLIT_OFFSET offset = SplitOffset(m_offset);
  mate.SetPpsPeriodMs(m_channel, m_period);
  mate.SetPpsOffsetMs(m_channel, offset.ms);
  mate.SetPpsOffsetNs(m_channel, offset.ns);
  mate.SetPpsMultiplePeriod(m_channel, m_marked ? m_markedPeriod : 0);
  mate.SetPpsEdge(m_channel, GetEnumComboValue<SignalSync::ESignalSync>(m_cbEdge));
  mate.SetPpsTimeScale(m_channel, GetEnumComboValue<SignalRefTime::ESignalRefTime>(m_cbTime));
  mate.SetPpsTied(m_channel, m_tied != 0);
}
