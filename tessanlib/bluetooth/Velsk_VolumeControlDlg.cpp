#include "tessanlib/bluetooth/Velsk_VolumeControlDlg.h"

#include <qwl/draw.h>
#include <qwl/screen.h>

#include "qwl/ddx.h"
#include "qwl/menu.h"
#include "qwl/resources.h"
#include "qwl/waitcursor.h"
#include "quilmet/ResizableWnd.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/bluetooth/HardwareProbe.h"
#include "tessanlib/bluetooth/VolumeResources.h"

namespace {

using namespace tessanlib::bluetooth;
using corvel::CZqvReceiverMate;

constexpr wchar_t kVelskVolumeControlDlgSource[] = L"Velsk_VolumeControlDlg";
constexpr int kLineCommand = 236;
constexpr int kSoundWidth = 150;
constexpr int kVolumeWidth = 100;
constexpr int kMinVolumeWidth = 90;
const quilmet::CContextHelpRegistar kVelskVolumeControlDlgHelp(typeid(CVelsk_VolumeControlDlg));

pellard::ustring SoundLabel(int number) {
  for (const SOUND& s : kSounds) {
    if (s.number == number) return g_TessanLibApp.XLoadString(s.label);
  }
  return {};
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CVelsk_VolumeControlDlg, CTessanDialog)
m.Command(ID_MASTER_VOLUME, &CVelsk_VolumeControlDlg::OnMasterVolume);
m.Command(ID_PLAY_SOUND, &CVelsk_VolumeControlDlg::OnPlaySound);
m.UpdateCommand(ID_PLAY_SOUND, &CVelsk_VolumeControlDlg::OnUpdatePlaySound);
m.Command(ID_REFRESH_SOUNDS, &CVelsk_VolumeControlDlg::OnRefresh);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_SOUNDS, &CVelsk_VolumeControlDlg::OnActivate);
m.Message(WM_VOLUME_NOTICE, &CVelsk_VolumeControlDlg::OnVolumeNotice);
QWL_END_MESSAGE_MAP()

CVelsk_VolumeControlDlg::CVelsk_VolumeControlDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsureVolumeResources(), std::move(receiver)), IDD_VOLUME_CONTROL, parent, IDI_VOLUME) {
  m_dwFlags |= 0x1 | 0x4;  // 0x4: OK in the caption bar
  AddControl(int(IDC_SOUNDS), 0, 0, 1, 1);
}

qwl::INT_PTR CVelsk_VolumeControlDlg::DoModal() {
  bool hasExtBoard = false;
  try {
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    hasExtBoard = mate.HasExtBoard();
  } catch (const pellard::CStdException& e) {
    e.ReportError(nullptr, pellard::MB_ICONERROR);
    return qwl::IDCANCEL;
  }
  if (!hasExtBoard) {
    ReportNotSupported(pellard::MB_ICONERROR);
    return qwl::IDCANCEL;
  }
  return CTessanDialog::DoModal();
}

void CVelsk_VolumeControlDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_SOUNDS), m_list);
}

qwl::BOOL CVelsk_VolumeControlDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(IDR_VOLUME_MENU));
  const int cx = pellard::GetSystemMetrics(qwl::SM_CXSMICON);
  const int cy = pellard::GetSystemMetrics(qwl::SM_CYSMICON);
  if (m_images.Create(cx, cy, qwl::ILC_COLOR32 | qwl::ILC_MASK, 1, 1)) {
    pellard::CIcon icon;
    if (icon.LoadFromResource(qwl::ResourceModule::Find(tessanlib::kModuleName), IDI_SOUND, cx)) {
      m_images.Add(icon.icon());
    }
    m_list.SetImageList(&m_images, qwl::LVSIL_SMALL);
  }
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, g_TessanLibApp.XLoadString(IDS_SOUND), qwl::LVCFMT_LEFT, kSoundWidth);
  m_list.InsertColumn(1, g_TessanLibApp.XLoadString(IDS_VOLUME), qwl::LVCFMT_LEFT, kVolumeWidth, 1);
  OnRefresh();
  return qwl::TRUE;
}

void CVelsk_VolumeControlDlg::OnRefresh() {
  StopBackgroundTask();
  {
    pellard::CLocker lock(*this);
    m_pending.clear();
  }
  m_list.DeleteAllRows();
  StartBackgroundTask();
}

qwl::DWORD CVelsk_VolumeControlDlg::BackgroundTask() {
  try {
    CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, CZqvReceiverMate::kDefaultFactor);
    for (const SOUND& sound : kSounds) {
      const int volume = mate.GetExtAudioVolume(sound.number);
      pellard::CLocker lock(*this);
      m_pending.emplace_back(sound.number, volume);
      PostMessage(WM_VOLUME_NOTICE, CODE_QUEUED, 0);
    }
  } catch (const pellard::CStdException& e) {
    pellard::CLocker lock(*this);
    m_exInfo.Set(e);
    PostMessage(WM_VOLUME_NOTICE, CODE_FAILED, 0);
  }
  PostMessage(WM_VOLUME_NOTICE, CODE_DONE, 0);
  return 0;
}

qwl::LRESULT CVelsk_VolumeControlDlg::OnVolumeNotice(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  pellard::CLocker lock(*this);
  switch (wParam) {
    case CODE_QUEUED:
      while (!m_pending.empty()) {
        const auto [sound, volume] = m_pending.front();
        m_pending.pop_front();
        m_list.AddRow(SoundLabel(sound), 0, static_cast<std::uintptr_t>(sound), volume);
      }
      break;
    case CODE_RELEASED: {
      const int row = qwl::HIWORD(static_cast<std::uintptr_t>(lParam));
      const int volume = qwl::LOWORD(static_cast<std::uintptr_t>(lParam)) & 0xFF;
      const int sound = static_cast<int>(m_list.GetItemData(row));
      RunCommand([&](CZqvReceiverMate& mate) { mate.SetExtAudioVolume(sound, volume); });
      break;
    }
    case CODE_DONE: {
      for (int col = 0; col < m_list.GetColumnCount(); ++col) m_list.SetColumnWidth(col, qwl::LVSCW_AUTOSIZE_USEHEADER);
      m_list.FitVolumeColumn(kMinVolumeWidth);
      m_list.RedrawItems(0, m_list.GetItemCount() - 1);
      break;
    }
    case CODE_FAILED:
      pellard::CStdException::ReportError(m_exInfo, m_hWnd, pellard::MB_ICONERROR);
      m_exInfo.Clear();
      EndDialog(qwl::IDCANCEL);
      break;
    default:
      break;
  }
  return 0;
}

int CVelsk_VolumeControlDlg::PlayableRow() const {
  return m_list.GetNextItem(-1, qwl::LVNI_SELECTED | qwl::LVNI_FOCUSED);
}

void CVelsk_VolumeControlDlg::OnPlaySound() {
  const int row = PlayableRow();
  if (row < 0) return;
  const int sound = static_cast<int>(m_list.GetItemData(row));
  RunCommand([&](CZqvReceiverMate& mate) { mate.PlayExtAudio(sound); });
}

void CVelsk_VolumeControlDlg::OnUpdatePlaySound(qwl::CCmdUI* ui) {
  ui->Enable(PlayableRow() >= 0);
}

void CVelsk_VolumeControlDlg::OnActivate(qwl::NMHDR*, qwl::LRESULT* result) {
  OnPlaySound();
  *result = 0;
}

void CVelsk_VolumeControlDlg::OnMasterVolume() {
  run_Velsk_MasterVolumeDlg(m_pReceiver, this);
  OnRefresh();
}

void CVelsk_VolumeControlDlg::RunCommand(const std::function<void(CZqvReceiverMate&)>& command) {
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    command(mate);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kVelskVolumeControlDlgSource, kLineCommand);
    EndDialog(qwl::IDCANCEL);
  }
}
