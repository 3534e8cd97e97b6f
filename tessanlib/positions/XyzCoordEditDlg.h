// CXyzCoordEditDlg ("Cartesian Coordinates"): edits the caller's Earth-centred position. The
// fields show it cut to 4 decimals; "Get from the receiver" averages the receiver's live
// Cartesian positions into them, each reduced by the offset first when the caller asks. OK writes
// the fields into the caller's position; Cancel leaves it as it was.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/positions/CoordAveragingDlg.h"

class CXyzCoordEditDlg : public CCoordAveragingDlg {
 public:
  CXyzCoordEditDlg(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::POS_XYZ& position,
                   const corvel::zqv::POS_NEH& offset, bool subtractOffset);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  std::optional<corvel::zqv::POS_XYZ> Pick(const corvel::IStatusListener::POSITION& position) const override;
  void ShowMean(const corvel::zqv::POS_XYZ& mean) override;

 private:
  corvel::zqv::POS_XYZ& m_target;
  corvel::zqv::POS_NEH m_offset;
  bool m_subtractOffset;
  double m_x = 0, m_y = 0, m_z = 0;
};
