#include "tessanlib/ntrip/Ntrip_Client_SelectMountpointDlg.h"

#include <qwl/ddx.h>
#include <qwl/messages.h>
#include <qwl/msgbox.h>

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "pellard/translator.h"
#include "quilmet/ListCtrlEx.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/ntrip/NtripResources.h"
#include "tessanlib/ntrip/NtripSourceTable.h"

namespace {

using namespace tessanlib::ntrip;
using corvel::CZqvReceiverMate;
namespace zqv = corvel::zqv;
namespace mate = corvel::mate;
namespace P = corvel::mate::P;

constexpr wchar_t kNtripClientSelectMountpointDlgSource[] = L"Ntrip_Client_SelectMountpointDlg";
constexpr int kNtripClientSelectMountpointDlgErrorLine = 222;
constexpr int kNtripClientSelectMountpointDlgColumnWidth = 100;
constexpr std::uint32_t kNtripClientSelectMountpointDlgCancelled = 1223;
constexpr std::uint32_t kNtripClientSelectMountpointDlgTimedOut = 1460;

const quilmet::CContextHelpRegistar kNtripClientSelectMountpointDlgHelp(typeid(CNtrip_Client_SelectMountpointDlg));

// The caster connection's four parameters, in the order they are read, changed and put back.
const mate::PARAM* const kConnectionRows[] = {&P::NtripCasterAddr, &P::NtripCasterPort, &P::NtripProxyAddr,
                                              &P::NtripProxyPort};

// What the worker read from the receiver and must put back.
struct RECEIVER_SETTINGS {
  std::vector<std::pair<const mate::PARAM*, mate::ParamValue>> connection;
  std::optional<zqv::NtripMode::ENtripMode> mode;  // only when it was not off
};

// Writes back what was read, on a mate nothing cancels, each command bounded; false when a write
// failed. A refused write leaves the rest to be tried, so as much as possible is back; an
// unanswered one ends the restore, since a receiver that does not answer takes nothing back.
bool Restore(const std::shared_ptr<corvel::IReceiver>& receiver, const RECEIVER_SETTINGS& read) {
  try {
    CZqvReceiverMate mate(receiver, 0, CZqvReceiverMate::kDefaultFactor);
    bool ok = true;
    auto write = [&](const mate::PARAM& row, const mate::ParamValue& value) {
      try {
        mate.Execute(mate::WriteCommand(row, {}, value), row.cacheMode,
                     CNtrip_Client_SelectMountpointDlg::kRestoreTimeoutMs, row.flags);
        return true;
      } catch (const pellard::CWinException& e) {
        ok = false;
        return e.GetErrorCode() != kNtripClientSelectMountpointDlgTimedOut;
      } catch (const pellard::CStdException&) {
        ok = false;
        return true;
      }
    };
    for (const auto& [row, value] : read.connection) {
      if (!write(*row, value)) return false;
    }
    if (read.mode) write(P::NtripMode, mate::ToParamValue(zqv::CNtripModeWrapper(*read.mode)));
    return ok;
  } catch (const pellard::CStdException&) {
    return false;
  }
}

}  // namespace

// What the worker uses: its own hold on the receiver, the page's connection, and what it hands over.
struct CNtrip_Client_SelectMountpointDlg::Fetch {
  std::shared_ptr<corvel::IReceiver> receiver;
  NTRIP_CASTER_CONNECTION connection;
  qwl::HWND window = nullptr;
  std::mutex mutex;
  pellard::ustring table;       // under mutex
  pellard::ExceptionPtr error;  // under mutex
  bool restoreFailed = false;   // under mutex
};

QWL_BEGIN_MESSAGE_MAP(CNtrip_Client_SelectMountpointDlg, CTessanDialog)
m.Notify(qwl::LVN_ITEMCHANGED, IDC_NTRIP_TABLE, &CNtrip_Client_SelectMountpointDlg::OnItemChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_NTRIP_TABLE, &CNtrip_Client_SelectMountpointDlg::OnItemActivate);
m.Message(WM_TABLE_READ, &CNtrip_Client_SelectMountpointDlg::OnTableRead);
m.Message(WM_TABLE_FAILED, &CNtrip_Client_SelectMountpointDlg::OnTableFailed);
QWL_END_MESSAGE_MAP()

CNtrip_Client_SelectMountpointDlg::CNtrip_Client_SelectMountpointDlg(ReceiverPtr receiver, qwl::Window* parent,
                                                                     const NTRIP_CASTER_CONNECTION& connection,
                                                                     pellard::ustring* mountpoint,
                                                                     zqv::IMode::EIMode* inputMode)
    : CTessanDialog((EnsureNtripResources(), std::move(receiver)), IDD_NTRIP_SOURCE_TABLE, parent, 0),
      m_Connection(connection),
      m_pMountpoint(mountpoint),
      m_pInputMode(inputMode) {
  m_dwFlags |= 0x4;  // OK in the caption bar
  AddControl(IDC_NTRIP_TABLE, 0, 0, 1, 1);
}

qwl::INT_PTR CNtrip_Client_SelectMountpointDlg::DoModal() {
  m_fetch.reset();
  const qwl::INT_PTR result = CTessanDialog::DoModal();
  // The window's end joined the worker: its restore is over.
  bool failed = false;
  if (m_fetch) {
    std::lock_guard lock(m_fetch->mutex);
    failed = m_fetch->restoreFailed;
  }
  if (failed) {
    qwl::ShowMessageBox(m_pParentWnd,
                        pellard::CTranslatorInstance::Ref().Xlate(L"The receiver's NTRIP settings could not be restored"),
                        {}, pellard::MB_ICONERROR);
  }
  return result;
}

void CNtrip_Client_SelectMountpointDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_NTRIP_TABLE, m_List);
}

qwl::BOOL CNtrip_Client_SelectMountpointDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  m_List.SetExtendedStyle(qwl::LVS_EX_GRIDLINES | qwl::LVS_EX_FULLROWSELECT);
  int column = 0;
  for (const wchar_t* heading : kSourceTableColumns) {
    m_List.InsertColumn(column++, pellard::CTranslatorInstance::Ref().Xlate(heading), qwl::LVCFMT_LEFT, kNtripClientSelectMountpointDlgColumnWidth);
  }
  StartBackgroundTask();
  UpdateOk();
  return qwl::TRUE;
}

void CNtrip_Client_SelectMountpointDlg::StartBackgroundTask() {
  StopBackgroundTask();
  try {
    auto fetch = std::make_shared<Fetch>();
    fetch->receiver = m_pReceiver;
    fetch->connection = m_Connection;
    fetch->window = m_hWnd;
    m_fetch = fetch;
    m_task.Start(std::move(fetch), &CNtrip_Client_SelectMountpointDlg::FetchTable);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNtripClientSelectMountpointDlgSource, kNtripClientSelectMountpointDlgErrorLine);
    EndDialog(qwl::IDCANCEL);
  }
}

void CNtrip_Client_SelectMountpointDlg::StopBackgroundTask() {
  try {
    m_task.Stop(kCloseBoundMs);
  } catch (const pellard::CStdException&) {
    // the worker has ended all the same
  }
}

std::uint32_t CNtrip_Client_SelectMountpointDlg::FetchTable(Fetch& fetch, pellard::CEvent& stop) {
  RECEIVER_SETTINGS read;
  try {
    CZqvReceiverMate mate(fetch.receiver, stop, 0, CZqvReceiverMate::kDefaultFactor);
    const zqv::NtripMode::ENtripMode mode = mate.Get<zqv::CNtripModeWrapper>(P::NtripMode).Get();
    if (mode != zqv::NtripMode::OFF) {
      read.mode = mode;
      mate.Set(P::NtripMode, {}, zqv::CNtripModeWrapper(zqv::NtripMode::OFF));
    }
    for (const mate::PARAM* row : kConnectionRows) read.connection.emplace_back(row, mate.GetValue(*row));
    const mate::ParamValue wanted[] = {mate::ToParamValue(fetch.connection.address),
                                       mate::ToParamValue(fetch.connection.port),
                                       mate::ToParamValue(fetch.connection.proxyAddress),
                                       mate::ToParamValue(fetch.connection.proxyPort)};
    for (std::size_t i = 0; i < read.connection.size(); ++i) {
      if (read.connection[i].second != wanted[i]) mate.SetValue(*kConnectionRows[i], {}, wanted[i]);
    }
    const pellard::ustring table = mate.Get<pellard::ustring>(P::NtripTable);
    {
      std::lock_guard lock(fetch.mutex);
      fetch.table = table;
    }
    qwl::MessageQueue::Post(fetch.window, WM_TABLE_READ, 0, 0);
    for (const auto& [row, value] : read.connection) mate.SetValue(*row, {}, value);
    if (read.mode) mate.Set(P::NtripMode, {}, zqv::CNtripModeWrapper(*read.mode));
  } catch (const pellard::CStdException& e) {
    const bool restored = Restore(fetch.receiver, read);
    {
      std::lock_guard lock(fetch.mutex);
      fetch.restoreFailed = !restored;
      fetch.error = e.Clone();
    }
    qwl::MessageQueue::Post(fetch.window, WM_TABLE_FAILED, 0, 0);
  }
  return 0;
}

qwl::LRESULT CNtrip_Client_SelectMountpointDlg::OnTableRead(qwl::WPARAM, qwl::LPARAM) {
  pellard::ustring table;
  if (m_fetch) {
    std::lock_guard lock(m_fetch->mutex);
    table = m_fetch->table;
  }
  FillList(m_List, table);
  UpdateOk();
  return 0;
}

void CNtrip_Client_SelectMountpointDlg::FillList(qwl::ListCtrl& list, std::wstring_view table) {
  for (const SourceTableRow& row : ParseSourceTable(table)) {
    const int item = list.InsertItem(list.GetItemCount(), row[0]);
    for (std::size_t column = 1; column < row.size(); ++column) {
      list.SetItemText(item, static_cast<int>(column), row[column]);
    }
  }
  quilmet::CListCtrlEx::AutosizeColumns(list, true);
}

qwl::LRESULT CNtrip_Client_SelectMountpointDlg::OnTableFailed(qwl::WPARAM, qwl::LPARAM) {
  pellard::ExceptionPtr error;
  if (m_fetch) {
    std::lock_guard lock(m_fetch->mutex);
    error = std::exchange(m_fetch->error, nullptr);
  }
  if (!error) return 0;
  const auto* win = dynamic_cast<const pellard::CWinException*>(error.get());
  if (!win || win->GetErrorCode() != kNtripClientSelectMountpointDlgCancelled) error->ReportError(m_hWnd, pellard::MB_ICONERROR, kNtripClientSelectMountpointDlgSource, kNtripClientSelectMountpointDlgErrorLine);
  EndDialog(qwl::IDCANCEL);
  return 0;
}

// The list selects one row at most, and a tap selects the row it focuses: the selected row is the
// chosen one (the list tells of the selection before it moves its focus).
int CNtrip_Client_SelectMountpointDlg::ChosenRow() const {
  return m_List.GetNextItem(-1, qwl::LVNI_SELECTED);
}

void CNtrip_Client_SelectMountpointDlg::UpdateOk() {
  GetCaptionCtrl().EnableButton(pellard::CCaptionCtrl::kButtonOK, ChosenRow() >= 0 ? qwl::TRUE : qwl::FALSE);
}

void CNtrip_Client_SelectMountpointDlg::OnItemChanged(qwl::NMHDR*, qwl::LRESULT* result) {
  UpdateOk();
  if (result) *result = 0;
}

void CNtrip_Client_SelectMountpointDlg::OnItemActivate(qwl::NMHDR*, qwl::LRESULT* result) {
  OnOK();
  if (result) *result = 0;
}

void CNtrip_Client_SelectMountpointDlg::OnOK() {
  const int row = ChosenRow();
  if (row < 0) return;
  *m_pMountpoint = m_List.GetItemText(row, 0);
  try {
    const std::optional<zqv::IMode::EIMode> mode =
        InputModeForStream(m_List.GetItemText(row, 0), m_List.GetItemText(row, 1), m_List.GetItemText(row, 2), [&] {
          CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, CZqvReceiverMate::kDefaultFactor);
          return mate.GetFirmwareVersion();
        });
    if (mode) *m_pInputMode = *mode;
  } catch (const pellard::CStdException& e) {
    // The stream is taken; the port keeps the input mode it had.
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNtripClientSelectMountpointDlgSource, kNtripClientSelectMountpointDlgErrorLine);
  }
  EndDialog(qwl::IDOK);
}
