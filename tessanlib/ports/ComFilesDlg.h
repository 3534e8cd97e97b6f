// CComFilesDlg: "Driver Files Details", the profile and script files of the driver installed in
// one communication slot, each with its size, in the receiver's order (profiles first). It only
// shows; a failed read is reported and ends it with IDCANCEL.
//
// Thread safety: UI thread.
#pragma once

#include <qwl/draw.h>
#include <qwl/listctrl.h>

#include "tessanlib/TessanDialog.h"

class CComFilesDlg : public CTessanDialog {
 public:
  CComFilesDlg(ReceiverPtr receiver, qwl::Window* parent, int slot);

 protected:
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;

 private:
  void Fill();

  int m_slot;
  qwl::ListCtrl m_list;
  qwl::ImageList m_images;
};
