// CGeoCoordEditDlg ("Geodetic Coordinates"): edits the caller's geodetic position as degrees,
// minutes and seconds with hemisphere letters, and the height. The fields show the angles' size
// with "S" or "W" for negative ones, seconds cut to 6 decimals and the height to 4; OK turns them
// back into the caller's radians. "Get from the receiver" averages the receiver's live geodetic
// positions (see CCoordAveragingDlg), each reduced by the offset first when the caller asks.
//
// While the user types, a row never passes its pole or meridian: degrees at the limit (90 for
// latitude, 180 for longitude) clear the minutes and seconds, minutes above 59 become 59 and
// seconds of 60 or more 59, and a minute or second typed while the degrees stand at the limit
// takes the degrees one below it.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include "quilmet/SipEdit.h"
#include "tessanlib/positions/CoordAveragingDlg.h"

class CGeoCoordEditDlg : public CCoordAveragingDlg {
 public:
  CGeoCoordEditDlg(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::POS_GEO& position,
                   const corvel::zqv::POS_NEH& offset, bool subtractOffset);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnWndMsg(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam, qwl::LRESULT* result) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  std::optional<corvel::zqv::POS_XYZ> Pick(const corvel::IStatusListener::POSITION& position) const override;
  void ShowMean(const corvel::zqv::POS_XYZ& mean) override;

 private:
  void Show(const corvel::zqv::POS_GEO& position);
  void GuardEntry(qwl::UINT id);

  corvel::zqv::POS_GEO& m_target;
  corvel::zqv::POS_NEH m_offset;
  bool m_subtractOffset;
  bool m_guarding = false;
  qwl::ComboBox m_latHemisphere;
  qwl::ComboBox m_lonHemisphere;
  int m_latDegrees = 0, m_latMinutes = 0;
  double m_latSeconds = 0;
  int m_lonDegrees = 0, m_lonMinutes = 0;
  double m_lonSeconds = 0;
  double m_height = 0;
  int m_latNegative = 0, m_lonNegative = 0;  // the lists' indexes
};
