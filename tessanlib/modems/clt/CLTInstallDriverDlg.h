// CCLTInstallDriverDlg ("Installing the driver"): the command-line installer of one selected driver
// template into its slot of a connected receiver. It starts the installation on its worker at once
// and shows each step as the driver wizard does; it ends by itself with 1 when every step ran and 3
// when one failed (no box: the caller reads the result). Cancel stops the worker first (which
// cancels a running transfer or command) and ends with 2; the receiver then holds what was written.
// The template file is the caller's and must outlive the dialog.
//
// Thread safety: the worker hands steps to the UI thread through the step list and posted messages.
#pragma once

#include <qwl/listctrl.h>

#include "tessanlib/TessanDialog.h"
#include "tessanlib/ports/DriverStepList.h"
#include "tessanlib/ports/driver/TPLFile.h"

class CCLTInstallDriverDlg : public CTessanDialog {
 public:
  static constexpr qwl::UINT WM_INSTALL_STATUS = qwl::WM_APP + 100;
  static constexpr qwl::UINT WM_INSTALL_FAILED = qwl::WM_APP + 101;
  static constexpr qwl::UINT WM_INSTALL_DONE = qwl::WM_APP + 102;
  static constexpr int kFailed = 3;

  CCLTInstallDriverDlg(ReceiverPtr receiver, const tessanlib::CTPLFile& file, qwl::Window* parent);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnCancel() override;
  qwl::DWORD BackgroundTask() override;

  void AddStatus(unsigned operation, int state, int image);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  qwl::LRESULT OnStatusNotice(qwl::WPARAM, qwl::LPARAM);
  qwl::LRESULT OnInstallFailed(qwl::WPARAM, qwl::LPARAM);
  qwl::LRESULT OnInstallDone(qwl::WPARAM, qwl::LPARAM);

  const tessanlib::CTPLFile& m_file;
  qwl::ListCtrl m_list;
  CDriverStepList m_steps;
};
