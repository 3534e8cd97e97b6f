// CCLTPyreloDlg ("Firmware Loading"): the command-line tool that loads firmware into a receiver,
// its power board, modem or Bluetooth module over the handheld's serial port with the port loader.
// Arguments beyond the frame's "p": "d" "pbr" (any case) for the power board; "c" "soft" (any
// case) captures the device by a receiver command through the receiver detected on the port
// (detected and opened before the window shows), anything else by asking the user to power-cycle
// it; "r" the RAM image (default "powbrd.ldr" for the power board, else "ramimage.ldr"); "f" the
// flash image (default none for the power board, else "main.ldp"); "s" a rate to load at: the
// receiver's current terminal port (when there is a receiver) and the handheld's port are switched
// to it before the load and back after it. Exit codes beyond the frame's: 100 no RAM image, 101 no
// flash image, 102 to 105 the loader's errors 2 to 5, 106 no response from the device, 107 the
// device could not be captured (1 for any other).
//
// The receiver, when there is one, is on hold while the loader has the port, so that one reader
// uses the line.
//
// Thread safety: UI thread.
#pragma once

#include "tessanlib/modems/clt/CLTLoaderDlg.h"
#include "tessanlib/receiver/PowerOnCaptureToolTip.h"

class CCLTPyreloDlg : public CCLTLoaderDlg {
 public:
  // The firmware wizard's pop-up: the same text, as wide as the window.
  using CPowerOnCaptureToolTip = ::CPowerOnCaptureToolTip;

  CCLTPyreloDlg(qwl::Window* parent, int& exitCode, const tessanlib::clt::Arguments& arguments);

  bool IsPowerCycleTipShown() const { return m_tip.IsAlive(); }

 protected:
  void Prepare() override;
  std::shared_ptr<corvel::IFirmwareLoader> CreateLoader() override;
  void FillTexts() override;
  int ExitCodeOf(const pellard::CStdException& error) const override;
  void BeforeStart() override;
  void AfterStop() override;
  void OnStage(int stage) override;

 private:
  // The handheld's port (and the receiver's terminal port, when there is a receiver) to rate.
  void SwitchRate(const std::shared_ptr<corvel::IPropertySet>& settings, int rate);

  int m_nBaud = 0;
  int m_nSavedBaud = 0;
  pellard::ustring m_strRamImage;
  pellard::ustring m_strFlashImage;
  CPowerOnCaptureToolTip m_tip;
  bool m_bPowerBoard = false;
  corvel::IFirmwareLoader::ECaptureMethod m_nCaptureMethod = corvel::IFirmwareLoader::CAPTURE_BY_LINES;
};
