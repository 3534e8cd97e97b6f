// CCLTSoren2LoaderDlg: the command-line tool that uploads a configuration file into the Soren2
// digital radio: a dealer file (kind 1, ".dcf", the channel list) or a country file (kind 0,
// ".ccf", the allowed bands). Arguments beyond the frame's "p": "f" the file (default "main.dcf"
// or "main.ccf"); "d" the receiver port path of a radio inside the receiver on the port, without
// it the radio is on the handheld's port. The radio takes a file as its own header says, so a
// file whose first four bytes are not the kind's ("DCFG", "CCFG") is refused before anything is
// opened (exit code 201; an empty file has no header and goes as 0 bytes). The whole file goes
// in one call of the radio's "UploadFile" as a byte array ("File"), with its kind ("Type") where
// the function takes one. Exit codes beyond the frame's: 200 no file, 9 the radio is not a
// Soren2, 1 the radio refused the file (ReturnValue not 0, or none). No window of its own: the
// user sees the detection and a wait tip during the upload; DoModal is the run (1 the upload was
// made, 3 failed before or in it). The modem is closed with false at the end of every run that
// opened it.
//
// Thread safety: the caller's UI thread.
#pragma once

#include "quilmet/ResizableDialog.h"
#include "tessanlib/modems/clt/CLTFrame.h"

class CCLTSoren2LoaderDlg : public quilmet::CResizableDialog {
 public:
  enum EFileKind : int { FILE_CCF = 0, FILE_DCF = 1 };

  CCLTSoren2LoaderDlg(qwl::Window* parent, int& exitCode, const tessanlib::clt::Arguments& arguments,
                      EFileKind kind);

  qwl::INT_PTR DoModal() override;

 private:
  void Run();
  void Upload(const std::vector<std::uint8_t>& bytes);

  tessanlib::clt::CCLTFrame m_frame;
  EFileKind m_nFileKind;
};
