#include "tessanlib/explorer/UMSDeviceInfoDlg.h"

#include <map>

#include "pellard/translator.h"
#include "quilmet/ListCtrlEx.h"
#include "qwl/ddx.h"
#include "qwl/screen.h"
#include "qwl/waitcursor.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/explorer/ExplorerResources.h"

namespace {

using namespace tessanlib::explorer;
using corvel::CZqvReceiverMate;
namespace P = corvel::mate::P;

constexpr wchar_t kUMSDeviceInfoDlgSource[] = L"UMSDeviceInfoDlg";
constexpr int kUMSDeviceInfoDlgErrorLine = 265;
constexpr int kUMSDeviceInfoDlgColumnWidth = 100;

const quilmet::CContextHelpRegistar kUMSDeviceInfoDlgHelp(typeid(CUMSDeviceInfoDlg));

pellard::ustring UMSDeviceInfoDlgXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

// How a row's value is read and shown.
enum class EShown { Text, YesNo, Memory };

struct INFO_ROW {
  const wchar_t* name;  // for a memory row, with the unit's "%ls"
  const corvel::mate::PARAM* row;
  EShown shown;
};

const INFO_ROW kInfoRows[] = {
    {L"Manufacturer", &P::MassStorageManufacturer, EShown::Text},
    {L"Name", &P::MassStorageProduct, EShown::Text},
    {L"Version", &P::MassStorageVersion, EShown::Text},
    {L"Serial Number", &P::MassStorageSerial, EShown::Text},
    {L"Model", &P::MassStorageModel, EShown::Text},
    {L"Type", &P::MassStorageType, EShown::Text},
    {L"Firmware Version", &P::MassStorageFirmware, EShown::Text},
    {L"Compatibility", &P::MassStorageFsState, EShown::YesNo},
    {L"Mounting Status", &P::MassStorageMount, EShown::YesNo},
    {L"Write-protected", &P::MassStorageWriteProtected, EShown::YesNo},
    {L"File System", &P::MassStorageFsType, EShown::Text},
    {L"Flash Memory Available, %ls", &P::MassStorageSizeKb, EShown::Memory},
    {L"Flash Memory Free, %ls", &P::MassStorageFreeKb, EShown::Memory},
};

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CUMSDeviceInfoDlg, CTessanDialog)
m.Message(CUMSDeviceInfoDlg::WM_ROWS_MESSAGE, &CUMSDeviceInfoDlg::OnRowsMessage);
QWL_END_MESSAGE_MAP()

CUMSDeviceInfoDlg::CUMSDeviceInfoDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsureExplorerResources(), std::move(receiver)), IDD_UMS_DEVICE_INFO, parent, 0) {
  AddControl(int(IDC_UMS_INFO_LIST), 0, 0, 1, 1);
}

CUMSDeviceInfoDlg::MEMORY_TEXT CUMSDeviceInfoDlg::FormatMemory(std::int64_t kilobytes) {
  const double k = double(kilobytes);
  if (kilobytes / 1024 > 1024) return {L"GB", pellard::ustring::fcvt(k / 1024 / 1024, 3, false)};
  if (kilobytes > 1024) return {L"MB", pellard::ustring::fcvt(k / 1024, 3, false)};
  return {L"KB", pellard::ustring::fcvt(k, 3, false)};
}

void CUMSDeviceInfoDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_UMS_INFO_LIST), m_List);
}

qwl::BOOL CUMSDeviceInfoDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  if (!m_ImageList.IsCreated()) {
    std::map<unsigned, int> ids;
    m_ImageList.Create(ids, pellard::CImageList::kPolicyBestSize, pellard::GetSystemMetrics(qwl::SM_CXSMICON),
                       pellard::GetSystemMetrics(qwl::SM_CYSMICON), qwl::ILC_COLOR32 | qwl::ILC_MASK,
                       g_TessanLibApp.GetModuleState(), IDI_DRIVE_STICK, 0);
  }
  m_List.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  if (m_ImageList.IsCreated()) m_List.SetImageList(&m_ImageList, qwl::LVSIL_SMALL);
  m_List.InsertColumn(0, UMSDeviceInfoDlgXlate(L"Name"), qwl::LVCFMT_LEFT, kUMSDeviceInfoDlgColumnWidth);
  m_List.InsertColumn(1, UMSDeviceInfoDlgXlate(L"Value"), qwl::LVCFMT_LEFT, kUMSDeviceInfoDlgColumnWidth);
  qwl::CWaitCursor wait;
  m_List.DeleteAllItems();
  {
    pellard::CLocker lock(this);
    m_Rows.clear();
  }
  StartBackgroundTask();
  return qwl::TRUE;
}

qwl::DWORD CUMSDeviceInfoDlg::BackgroundTask() {
  try {
    CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, CZqvReceiverMate::kDefaultFactor);
    for (const INFO_ROW& info : kInfoRows) {
      if (m_evStop.IsSet()) break;
      ROW row;
      try {
        switch (info.shown) {
          case EShown::Text:
            row = {UMSDeviceInfoDlgXlate(info.name), mate.Get<pellard::ustring>(*info.row)};
            break;
          case EShown::YesNo:
            row = {UMSDeviceInfoDlgXlate(info.name), UMSDeviceInfoDlgXlate(mate.Get<bool>(*info.row) ? L"Yes" : L"No")};
            break;
          case EShown::Memory: {
            const MEMORY_TEXT text = FormatMemory(mate.Get<std::int64_t>(*info.row));
            row = {pellard::ustring::format(UMSDeviceInfoDlgXlate(info.name).c_str(), text.unit.c_str()), text.value};
            break;
          }
        }
      } catch (const pellard::CCommException&) {
        continue;  // the receiver does not have it: no row
      }
      {
        pellard::CLocker lock(this);
        m_Rows.push_back(std::move(row));
      }
      PostMessage(WM_ROWS_MESSAGE, ROWS_WAITING, 0);
    }
  } catch (const pellard::CStdException& e) {
    // A closing dialog abandons its query: nothing to tell.
    if (!m_evStop.IsSet()) {
      {
        pellard::CLocker lock(this);
        m_exInfo.Set(e);
      }
      PostMessage(WM_ROWS_MESSAGE, ROWS_FAILED, 0);
    }
  }
  PostMessage(WM_ROWS_MESSAGE, ROWS_DONE, 0);
  return 0;
}

qwl::LRESULT CUMSDeviceInfoDlg::OnRowsMessage(qwl::WPARAM wParam, qwl::LPARAM) {
  switch (wParam) {
    case ROWS_WAITING: {
      std::deque<ROW> rows;
      {
        pellard::CLocker lock(this);
        rows.swap(m_Rows);
      }
      for (const ROW& row : rows) {
        if (row.name.empty()) continue;
        const int item = m_List.InsertItem(m_List.GetItemCount(), row.name, m_ImageList.IsCreated() ? 0 : -1);
        m_List.SetItemText(item, 1, row.value);
      }
      break;
    }
    case ROWS_FAILED: {
      pellard::CStdException::CExInfo error;
      {
        pellard::CLocker lock(this);
        error = m_exInfo;
      }
      if (!error.IsEmpty()) {
        error.error->ReportError(m_hWnd, pellard::MB_ICONERROR, kUMSDeviceInfoDlgSource, kUMSDeviceInfoDlgErrorLine);
        EndDialog(qwl::IDCANCEL);
      }
      break;
    }
    case ROWS_DONE:
      quilmet::CListCtrlEx::AutosizeColumns(m_List, false);
      break;
    default:
      break;
  }
  return 0;
}
