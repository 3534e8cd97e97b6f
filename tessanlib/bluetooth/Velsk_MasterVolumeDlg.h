// CVelsk_MasterVolumeDlg: the master volume of the receiver's sounds on one slider, 0 to 7. The
// receiver does not report the volume, so the slider starts at 0; the volume is written on OK
// only, so Cancel leaves the receiver's volume as it was. A failed write is reported and the
// dialog closes all the same.
//
// Thread safety: UI thread only.
#pragma once

#include "qwl/slider.h"
#include "tessanlib/TessanDialog.h"

class CVelsk_MasterVolumeDlg : public CTessanDialog {
 public:
  CVelsk_MasterVolumeDlg(ReceiverPtr receiver, qwl::Window* parent);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  qwl::SliderCtrl& Volume() { return m_volume; }

 private:
  qwl::SliderCtrl m_volume;
};
