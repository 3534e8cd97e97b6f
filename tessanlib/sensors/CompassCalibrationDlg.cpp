#include "tessanlib/sensors/CompassCalibrationDlg.h"

#include <thread>

#include "pellard/exception.h"
#include "qwl/msgbox.h"
#include "qwl/waitcursor.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/sensors/ElcResources.h"

namespace {

using namespace tessanlib::sensors;

const quilmet::CContextHelpRegistar kCompassCalibrationDlgHelp(typeid(CCompassCalibrationDlg));

constexpr wchar_t kCompassCalibrationDlgSource[] = L"CompassCalibrationDlg";
constexpr int kCompassCalibrationDlgLinePower = 52, kCompassCalibrationDlgLineStart = 126;
// The worker returns as soon as the calibration is ended or has reported: the bound is never
// reached by a handheld that answers.
constexpr std::uint32_t kCompassCalibrationDlgJoinBoundMs = 10000;

qwl::UINT CompassCalibrationDlgTemplate() {
  EnsureElcResources();
  return IDD_COMPASS_CALIBRATION;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CCompassCalibrationDlg, quilmet::CResizableDialog)
m.Message(qwl::WM_DESTROY, &CCompassCalibrationDlg::OnDestroy);
m.Message(WM_RESULT, &CCompassCalibrationDlg::OnResult);
QWL_END_MESSAGE_MAP()

CCompassCalibrationDlg::CCompassCalibrationDlg(qwl::Window* parent)
    : CResizableDialog(CompassCalibrationDlgTemplate(), parent) {
  m_dwFlags |= 0x1 | 0x4;  // 0x4: OK in the caption bar
  tessanlib::frequency::AddFormLayout(*this, CompassCalibrationForm());
}

CCompassCalibrationDlg::~CCompassCalibrationDlg() {
  EndCalibration();
}

qwl::BOOL CCompassCalibrationDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  try {
    qwl::CWaitCursor wait;
    brackel::CLumoBase& hw = m_lumo.Ref();
    if (!hw.Compass_GetPowerState()) hw.Compass_SetPowerState(true);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kCompassCalibrationDlgSource, kCompassCalibrationDlgLinePower);
    EndDialog(qwl::IDCANCEL);
    return qwl::TRUE;
  }
  StartCalibration();
  return qwl::TRUE;
}

void CCompassCalibrationDlg::StartCalibration() {
  try {
    // A worker that has posted its result may still be on its way out.
    m_thread.Join(kCompassCalibrationDlgJoinBoundMs);
    m_thread.Start([this]() -> std::uint32_t {
      bool success = true;
      try {
        m_lumo.Ref().Compass_Calibrate(true);
      } catch (const pellard::CStdException&) {
        success = false;
      }
      PostMessage(WM_RESULT, success ? 1 : 0);
      return 0;
    });
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kCompassCalibrationDlgSource, kCompassCalibrationDlgLineStart);
    EndDialog(qwl::IDCANCEL);
  }
}

void CCompassCalibrationDlg::OnOK() {
  // Ends the calibration; the window closes when the worker reports how it went.
  try {
    m_lumo.Ref().Compass_Calibrate(false);
  } catch (const pellard::CStdException&) {
  }
}

qwl::LRESULT CCompassCalibrationDlg::OnResult(qwl::WPARAM success, qwl::LPARAM) {
  if (success) {
    qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_COMPASS_CALIBRATION_DONE), pellard::MB_ICONINFORMATION);
    EndDialog(qwl::IDOK);
  } else if (qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_COMPASS_CALIBRATION_RETRY),
                                pellard::MB_YESNO | pellard::MB_ICONERROR) == pellard::IDYES) {
    StartCalibration();
  } else {
    EndDialog(qwl::IDOK);
  }
  return 0;
}

void CCompassCalibrationDlg::EndCalibration() {
  if (!m_thread.Exists()) return;
  // Asked again until the worker is gone: an end asked for just before the worker's calibration
  // began would otherwise be lost, and the worker would wait for ever.
  while (m_thread.IsRunning()) {
    try {
      m_lumo.Ref().Compass_Calibrate(false);
    } catch (const pellard::CStdException&) {
    }
    std::this_thread::yield();
  }
  m_thread.Join(kCompassCalibrationDlgJoinBoundMs);
  m_thread.Release();
}

void CCompassCalibrationDlg::OnDestroy() {
  EndCalibration();
  CResizableDialog::OnDestroy();
}
