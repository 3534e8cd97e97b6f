// CCLTModemInitializerDlg: the command-line tool that has the modem on a receiver serial port
// detected and installs the driver template named after the detected modems. Arguments: "p" the
// handheld's port (see CCLTFrame), "d" the receiver port path (default "dev/ser/c"), "f" the
// template file (default the data folder's Modems.tpl). A slot whose identity names no second
// modem gets nothing installed (exit code 0). Exit codes beyond the frame's: 7 the modem detection
// failed, 300 the file does not load, 301 no template is named "<model 1>;<model 2>" exactly (case
// counts), 302 more than one is, 4 the detection or the installer was cancelled; any error,
// also one of the template file, ends with 1. It has no window of its own: DoModal is the run
// (1 done, 3 failed); the user sees the detection and the installer's step list.
//
// The modem detection on the slot is DetectComPortModem, reached through ComPortModemDetection so
// a test can play its outcome.
//
// Thread safety: the caller's UI thread.
#pragma once

#include <functional>
#include <memory>

#include "corvelport/scopedfactory.h"
#include "quilmet/ResizableDialog.h"
#include "tessanlib/modems/clt/CLTFrame.h"

namespace tessanlib::clt {

// The modem detection on a communication slot: 1 found (the slot's id written), 2 cancelled,
// 3 failed.
struct ComPortModemDetection {
  std::function<int(qwl::Window* parent, std::shared_ptr<corvel::IReceiver> receiver, unsigned slot)> detect;
};

}  // namespace tessanlib::clt

namespace corvel::test {
extern template class ScopedFactory<tessanlib::clt::ComPortModemDetection>;
}

class CCLTModemInitializerDlg : public quilmet::CResizableDialog {
 public:
  CCLTModemInitializerDlg(qwl::Window* parent, int& exitCode, const tessanlib::clt::Arguments& arguments);

  qwl::INT_PTR DoModal() override;

 private:
  void Initialize();

  tessanlib::clt::CCLTFrame m_frame;
};
