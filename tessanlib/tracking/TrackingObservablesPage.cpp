/*
 * Shows the receiver's elevation and PDOP masks for editing and sends them back on OK.
 * OnInitDialog fills the members inside WithMate and then the controls; OnOK goes through
 * WriteOnOK, which runs DoDataExchange before the first setter. The rtk3 flag has to steer
 * reading, exchange and writing alike, or a mask would be sent without having been read.
 */
#include "tessanlib/tracking/TrackingObservablesPage.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include "tessanlib/tracking/TrackingResources.h"

namespace {
using namespace tessanlib::tracking;
constexpr int kMinTrackingMask = -90;
constexpr int kMaxMask = 90;
constexpr double kMaxPdop = 500;
}  // namespace

// The variant is kept by reference, so it must outlive the page. The comma expression runs
// EnsureTrackingResources before the base constructor receives the template ids.
CTrackingObservablesPage::CTrackingObservablesPage(ReceiverPtr receiver, qwl::UINT templateId,
                                                   qwl::UINT wideTemplateId, const VARIANT_INFO& variant)
    : CTrackingPage((EnsureTrackingResources(), std::move(receiver)), templateId, wideTemplateId),
      m_variant(variant) {
  for (const qwl::UINT id : {IDC_OBS_ELEVATION_GROUP, IDC_OBS_PDOP_GROUP, IDC_OBS_TRACKING_MASK,
                             IDC_OBS_POSITION_MASK, IDC_OBS_PDOP, IDC_OBS_RTK_MASK})
    AddControl(int(id), 0, 0, 1, 0);
  // The two PDOP masks share the width only on a wide screen; on a narrow one each has its row.
  if (pellard::IsWideScreen()) {
    for (const qwl::UINT id : {IDC_OBS_POSITION_PDOP_LABEL, IDC_OBS_POSITION_PDOP}) AddControl(int(id), 0, 0, 0.5, 0);
    for (const qwl::UINT id : {IDC_OBS_RTK_PDOP_LABEL, IDC_OBS_RTK_PDOP}) AddControl(int(id), 0.5, 0, 0.5, 0);
  } else {
    for (const qwl::UINT id : {IDC_OBS_POSITION_PDOP, IDC_OBS_RTK_PDOP}) AddControl(int(id), 0, 0, 1, 0);
  }
}

qwl::BOOL CTrackingObservablesPage::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  const wchar_t* source = m_variant.source;
  WithMate(source, m_variant.lineRead, EOnFailure::EndSheet, [this](corvel::CZqvReceiverMate& mate) {
    m_trackingMask = mate.PrintLockElm();
    m_positionMask = mate.GetPositionElevationMask();
    if (m_variant.rtk3) m_rtkMask = mate.GetRtkElevationMask();
    m_pdopMask = mate.GetPdopMask();
    if (m_variant.rtk3) m_rtkPdopMask = mate.GetRtkPdopMask();
  });
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

// Each range check follows the exchange of its own member, so on saving it judges the number just
// entered. A tracking mask of -5 passes, since that range starts at -90, while a position mask of
// -5 is refused.
void CTrackingObservablesPage::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Text(pDX, IDC_OBS_TRACKING_MASK, m_trackingMask);
  qwl::DDV_MinMaxInt(pDX, m_trackingMask, kMinTrackingMask, kMaxMask);
  qwl::DDX_Text(pDX, IDC_OBS_POSITION_MASK, m_positionMask);
  qwl::DDV_MinMaxInt(pDX, m_positionMask, 0, kMaxMask);
  if (m_variant.rtk3) {
    qwl::DDX_Text(pDX, IDC_OBS_RTK_MASK, m_rtkMask);
    qwl::DDV_MinMaxDouble(pDX, m_rtkMask, 0, kMaxMask);
  }
  qwl::DDX_Text(pDX, m_variant.rtk3 ? IDC_OBS_POSITION_PDOP : IDC_OBS_PDOP, m_pdopMask);
  qwl::DDV_MinMaxDouble(pDX, m_pdopMask, 0, kMaxPdop);
  if (m_variant.rtk3) {
    qwl::DDX_Text(pDX, IDC_OBS_RTK_PDOP, m_rtkPdopMask);
    qwl::DDV_MinMaxDouble(pDX, m_rtkPdopMask, 0, kMaxPdop);
  }
}

void CTrackingObservablesPage::OnOK() {
  // A setter that throws skips the ones after it, but those before it have already run; the page
  // then stays open for another try.
  WriteOnOK(m_variant.source, m_variant.lineWrite, [this](corvel::CZqvReceiverMate& mate) {
    mate.SetTrackingElevationMask(m_trackingMask);
    mate.SetPositionElevationMask(m_positionMask);
    if (m_variant.rtk3) mate.SetRtkElevationMask(m_rtkMask);
    mate.SetPdopMask(m_pdopMask);
    if (m_variant.rtk3) mate.SetRtkPdopMask(m_rtkPdopMask);
  });
}
