#include "tessanlib/bluetooth/Velsk_MasterVolumeDlg.h"

#include "qwl/ddx.h"
#include "qwl/waitcursor.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/bluetooth/VolumeResources.h"

namespace {

using namespace tessanlib::bluetooth;
using corvel::CZqvReceiverMate;

constexpr wchar_t kVelskMasterVolumeDlgSource[] = L"Velsk_MasterVolumeDlg";
constexpr int kVelskMasterVolumeDlgLineWrite = 58;

}  // namespace

CVelsk_MasterVolumeDlg::CVelsk_MasterVolumeDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsureVolumeResources(), std::move(receiver)), IDD_MASTER_VOLUME, parent, IDI_VOLUME) {
  m_dwFlags |= 0x1 | 0x4;  // 0x4: OK in the caption bar
  AddControl(int(IDC_MASTER_GROUP), 0, 0, 1, 0);
  AddControl(int(IDC_VOLUME), 0, 0, 1, 0);
}

void CVelsk_MasterVolumeDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_VOLUME), m_volume);
}

qwl::BOOL CVelsk_MasterVolumeDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  m_volume.SetRange(0, kMaxVolume);
  m_volume.SetPos(0);
  return qwl::TRUE;
}

void CVelsk_MasterVolumeDlg::OnOK() {
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    mate.SetAudioVolume(m_volume.GetPos());
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kVelskMasterVolumeDlgSource, kVelskMasterVolumeDlgLineWrite);
  }
  EndDialog(qwl::IDOK);
}
