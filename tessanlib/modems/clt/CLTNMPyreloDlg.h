// CCLTNMPyreloDlg ("Native Modem Firmware Loading"): the command-line tool that loads a firmware
// image into a modem or radio with its model's loader. Arguments beyond the frame's "p": "f" the
// image (required: exit code 500 before anything is opened without it, and after the modem was
// opened when the file is missing); "d" the receiver port path of a modem inside the receiver on
// the port (detected there, the receiver on hold during the load), without it the modem is on the
// handheld's port; "s" is read and switches nothing. Exit codes beyond the frame's: 501 to 504
// the loader's errors 3, 5, 6, 7 (1 for any other); a model without a firmware loader ends with 1.
//
// Thread safety: UI thread.
#pragma once

#include <optional>

#include "tessanlib/modems/clt/CLTLoaderDlg.h"

class CCLTNMPyreloDlg : public CCLTLoaderDlg {
 public:
  CCLTNMPyreloDlg(qwl::Window* parent, int& exitCode, const tessanlib::clt::Arguments& arguments);

 protected:
  void Prepare() override;
  std::shared_ptr<corvel::IFirmwareLoader> CreateLoader() override;
  void FillTexts() override;
  int ExitCodeOf(const pellard::CStdException& error) const override;

 private:
  int m_nBaud = 0;
  pellard::ustring m_strFirmware;
  std::optional<int> m_dev;
};
