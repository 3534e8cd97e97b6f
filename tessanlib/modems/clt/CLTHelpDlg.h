// CCLTHelpDlg ("Help"): the command-line tools' help text, the data file CommandLineHelp.txt,
// read as UTF-16 LE after the byte-order mark FF FE, else as UTF-8 (a UTF-8 byte-order mark
// dropped, not shown as a stray character). A file that cannot be read is reported and the dialog
// ends with IDCANCEL. The exit code is 0 from construction on and never changes.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/edit.h>

#include <string_view>
#include <vector>

#include "quilmet/ResizableDialog.h"

class CCLTHelpDlg : public quilmet::CResizableDialog {
 public:
  CCLTHelpDlg(qwl::Window* parent, int& exitCode);

  // The text of the help file's bytes.
  static pellard::ustring DecodeHelpText(const std::vector<std::uint8_t>& bytes);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;

 private:
  int& m_exitCode;
  qwl::Edit m_text;
};
