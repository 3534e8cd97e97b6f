// CStatusELCPP: the "ELC" page of the status sheet: the receiver's electronic level and compass
// (heading, the two level angles, the magnetic field and whether it needs calibrating) on one
// compass control, at most one record per 50 ms. On its first showing it reads the receiver's
// level range for the bubble's scale and opens a command session once; a failure of either is
// reported and ends the sheet.
//
// Thread safety: UI thread only; the receiver requests pump window messages while they wait.
#pragma once

#include <cstdint>

#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/sensors/CompassCtrl.h"

class CStatusELCPP : public CTessanPropertyPage {
 public:
  static constexpr std::uint32_t kMinIntervalMs = 50;
  // A calibration status above this asks for calibration.
  static constexpr std::uint8_t kCalibratedStatus = 31;

  explicit CStatusELCPP(ReceiverPtr receiver);
  ~CStatusELCPP() override;

  // One inertial record: heading (0 to 2 pi), the two level angles (radians), the field (uT) and
  // the calibration status.
  void OnHIMU(float heading, float level1, float level2, std::uint16_t magneticField, std::uint8_t status);

  const CCompassCtrl& Compass() const { return m_compass; }

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 private:
  void Fail(const pellard::CStdException& e, int line);

  bool m_activated = false;
  std::uint32_t m_lastTick = 0;
  CCompassCtrl m_compass;
};
