// CStatusHeadingPP: the "Attitude" page of the status sheet: a two-antenna receiver's heading and
// pitch with their accuracies and the distance between the antennas on a compass, and the pitch on
// a tilt indicator beside it, at most one record per 50 ms. The distance is not in the records: the
// window's worker asks the receiver for it once a second while this page is the active tab, and a
// failed request shows no distance until the next good one. Closing the sheet ends a request in
// flight at once (the worker's requests take the window's stop event as their cancel event).
//
// Thread safety: records and activation on the UI thread, the poll on the window's worker; the
// active flag and the distance are shared under the page's lock.
#pragma once

#include <array>

#include "pellard/stopwatch.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/sensors/CompassCtrl.h"
#include "tessanlib/sensors/TiltCtrl.h"

class CStatusHeadingPP : public CTessanPropertyPage {
 public:
  static constexpr int kMinIntervalMs = 50;
  static constexpr std::uint32_t kPollMs = 1000;

  explicit CStatusHeadingPP(ReceiverPtr receiver);
  ~CStatusHeadingPP() override;

  // The heading part of a status record: heading, pitch, heading accuracy, pitch accuracy (radians).
  void OnHeading(const std::array<float, 4>& heading);

  // The last polled distance in metres; NaN when none is known.
  double GetDistance() const;
  const CCompassCtrl& Compass() const { return m_compass; }
  const CTiltCtrl& Tilt() const { return m_tilt; }

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::DWORD BackgroundTask() override;

 private:
  void SetActiveFlag(bool active);

  pellard::CStopWatch m_watch;
  bool m_active = false;  // guarded by the page's lock
  double m_distance;      // guarded by the page's lock
  CCompassCtrl m_compass;
  CTiltCtrl m_tilt;
};
