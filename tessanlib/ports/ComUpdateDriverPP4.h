// CComUpdateDriverPP4 ("Installing the driver"): the driver update wizard's last page. Activation
// starts the installation of the selected template on the page's worker and shows each step as a
// row, "In progress" then "Completed"; only a disabled Finish is offered meanwhile. When every step
// ran, Finish is enabled and Cancel disabled. An installation error is reported and ends the wizard
// with IDCANCEL. Cancel stops the worker first (which cancels a running transfer or command); when
// the old driver was already removed by then, the user is told that the slot's driver is
// incomplete.
//
// Thread safety: the worker hands steps and errors to the UI thread through the page's lock and
// posted messages; everything else runs on the UI thread.
#pragma once

#include <qwl/listctrl.h>

#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/ports/DriverStepList.h"
#include "tessanlib/ports/driver/TPLFile.h"

class CComUpdateDriverPP4 : public CTessanPropertyPage {
 public:
  static constexpr qwl::UINT WM_INSTALL_STEPS = qwl::WM_APP + 100;
  static constexpr qwl::UINT WM_INSTALL_ERROR = qwl::WM_APP + 101;
  static constexpr qwl::UINT WM_INSTALL_DONE = qwl::WM_APP + 102;

  CComUpdateDriverPP4(ReceiverPtr receiver, tessanlib::CTPLFile* file);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnQueryCancel() override;
  qwl::DWORD BackgroundTask() override;

  // The installation's step report (any thread).
  void ReportStep(unsigned stringId, int state, int image);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  qwl::LRESULT OnSteps(qwl::WPARAM, qwl::LPARAM);
  qwl::LRESULT OnError(qwl::WPARAM, qwl::LPARAM);
  qwl::LRESULT OnDone(qwl::WPARAM, qwl::LPARAM);

  tessanlib::CTPLFile* m_file;
  qwl::ListCtrl m_list;
  CDriverStepList m_steps;
};
