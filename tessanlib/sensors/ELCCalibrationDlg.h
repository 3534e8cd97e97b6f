// CELCCalibrationDlg ("ELC Calibration"): when the receiver last calibrated its level and compass
// and last aligned the compass (UTC, in the user's date and time format; "N/A" when the receiver
// gives no readable date), a mark on each of the three the receiver asks for, and one button per
// procedure. A procedure runs in the progress window: it starts with its kind as the calibration
// mode and counts as done only when the remaining time is 0 and the mode is back to "none";
// cancelling sets the mode to "none". Anything but a finished calibration ends in "Calibration
// has failed."; afterwards that kind's date and the marks are read again.
//
// Progress: each calibration of the dialog gets the next id (0, 1, ...) and its start time under
// that id. A remaining time of 0 at the start still waits for the mode; done never leaves 0 to
// total - 1 until the mode is "none", even while the receiver's remaining time rises.
//
// Thread safety: UI thread only (the progress routines as well).
#pragma once

#include <cstdint>
#include <map>

#include "qwl/edit.h"
#include "quilmet/StaticEx.h"
#include "rcvlib/zqv/enums.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/explorer/ProgressInfo.h"

class CELCCalibrationDlg : public CTessanDialog {
 public:
  using EKind = corvel::zqv::ELCCalibrationMode::EELCCalibrationMode;

  CELCCalibrationDlg(ReceiverPtr receiver, qwl::Window* parent);

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  // The remaining time each calibration of this dialog started with, by progress id.
  const std::map<std::int32_t, std::int32_t>& StartTimes() const { return m_starts; }

  // The progress window's routines; user is the dialog.
  static void StartRoutine(ReceiverPtr receiver, std::int32_t kind, void* user);
  static PROGRESS_PAIR ProgressRoutine(ReceiverPtr receiver, std::int32_t kind, void* user);
  static bool CancelRoutine(ReceiverPtr receiver, std::int32_t kind, void* user);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnLevel() { Run(corvel::zqv::ELCCalibrationMode::LEVEL); }
  void OnCompass() { Run(corvel::zqv::ELCCalibrationMode::COMPASS); }
  void OnAlignment() { Run(corvel::zqv::ELCCalibrationMode::COMPASS_ALIGNMENT); }
  void Run(EKind kind);
  void ShowDate(EKind kind);
  // False (the dialog ends with IDCANCEL) when the receiver does not answer.
  bool ShowNeeds();

  static qwl::SIZE SmallIcon();
  quilmet::CStaticEx m_levelLabel{SmallIcon()};
  quilmet::CStaticEx m_compassLabel{SmallIcon()};
  quilmet::CStaticEx m_alignmentLabel{SmallIcon()};
  quilmet::CStaticEx* const m_labels[3] = {&m_levelLabel, &m_compassLabel, &m_alignmentLabel};
  std::map<std::int32_t, std::int32_t> m_starts;
  std::int32_t m_nextId = 0;
  std::int32_t m_running = -1;
};
