/*
 * Shows and writes the receiver's RINEX conversion settings, and polls the state of the conversion
 * while the page lives. The settings are read at the first activation, which also starts the
 * polling thread, and OnOK sends them back only if that reading succeeded. The header record is
 * read separately, when its dialog is first opened, and is sent only after that dialog was
 * accepted. The worker and the UI thread share m_statusText under the page's lock, and a posted
 * message tells the UI thread to show a new text.
 */
#include "tessanlib/logging/ExplorerRinexPP.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include <typeinfo>
#include <vector>

#include "pellard/wait.h"
#include "qwl/draw.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/explorer/ExplorerResources.h"
#include "tessanlib/explorer/FTPAccountDlg.h"
#include "tessanlib/logging/ExplorerRinexHeaderDlg.h"
#include "tessanlib/logging/RinexResources.h"

namespace {

using namespace tessanlib::rinex;
using corvel::CZqvReceiverMate;

// ReportError gets this source name with one of the three numbers, which tell a failed load, a
// failed header reading and a failed write apart. They should stay distinct.
constexpr wchar_t kExplorerRinexPPSource[] = L"ExplorerRinexPP";
constexpr int kExplorerRinexPPLoadLine = 196;
constexpr int kHeaderLine = 262;
constexpr int kExplorerRinexPPWriteLine = 301;

const quilmet::CContextHelpRegistar kExplorerRinexPPHelp(typeid(CExplorerRinexPP));

qwl::UINT ExplorerRinexPPTemplate() {
  EnsureRinexResources();
  return IDD_EXPLORER_RINEX;
}

// The controls that follow "Enable"; the local folder's two also need the receiver to have one.
constexpr qwl::UINT kExplorerRinexPPFollowers[] = {IDC_RINEX_SNR,         IDC_RINEX_SMOOTH,     IDC_RINEX_HATANAKA,
                                    IDC_RINEX_V3_NAMES,    IDC_RINEX_ZIP_LABEL,  IDC_RINEX_FTP_LABEL,
                                    IDC_RINEX_STATUS_LABEL, IDC_RINEX_ZIP,       IDC_RINEX_FTP,
                                    IDC_RINEX_ACCOUNT,     IDC_RINEX_STATUS,     IDC_RINEX_HEADER};
constexpr qwl::UINT kLocalFolder[] = {IDC_RINEX_LOCAL_LABEL, IDC_RINEX_LOCAL};
constexpr qwl::UINT kExplorerRinexPPSwitches[] = {IDC_RINEX_ENABLE, IDC_RINEX_SNR, IDC_RINEX_SMOOTH, IDC_RINEX_HATANAKA,
                                   IDC_RINEX_V3_NAMES};

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CExplorerRinexPP, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, IDC_RINEX_ENABLE, &CExplorerRinexPP::OnEnableClicked);
m.Control(qwl::BN_CLICKED, IDC_RINEX_ACCOUNT, &CExplorerRinexPP::OnAccount);
m.Control(qwl::BN_CLICKED, IDC_RINEX_HEADER, &CExplorerRinexPP::OnHeader);
m.Message(WM_STATE_TEXT, &CExplorerRinexPP::OnStatusText);
QWL_END_MESSAGE_MAP()

CExplorerRinexPP::CExplorerRinexPP(ReceiverPtr receiver, CFtpPushAccount* account)
    : CTessanPropertyPage(std::move(receiver), ExplorerRinexPPTemplate(), IDD_EXPLORER_RINEX_WIDE), m_account(account) {
  // A wide screen puts three switches in the left half and two in the right; otherwise each one
  // has the full width.
  if (pellard::IsWideScreen()) {
    for (const qwl::UINT id : {IDC_RINEX_ENABLE, IDC_RINEX_SNR, IDC_RINEX_SMOOTH}) AddControl(int(id), 0, 0, 0.5, 0);
    for (const qwl::UINT id : {IDC_RINEX_HATANAKA, IDC_RINEX_V3_NAMES}) AddControl(int(id), 0.5, 0, 0.5, 0);
  } else {
    for (const qwl::UINT id : kExplorerRinexPPSwitches) AddControl(int(id), 0, 0, 1, 0);
  }
  for (const qwl::UINT id : {IDC_RINEX_ZIP, IDC_RINEX_LOCAL, IDC_RINEX_FTP, IDC_RINEX_STATUS, IDC_RINEX_HEADER}) {
    AddControl(int(id), 0, 0, 1, 0);
  }
  AddControl(int(IDC_RINEX_ACCOUNT), 1, 0, 0, 0);
}

void CExplorerRinexPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_RINEX_ZIP), m_comboZip);
  qwl::DDX_Control(pDX, int(IDC_RINEX_LOCAL), m_editLocal);
  qwl::DDX_Control(pDX, int(IDC_RINEX_FTP), m_editFtp);
  qwl::DDX_Control(pDX, int(IDC_RINEX_ACCOUNT), m_btnAccount);
  qwl::DDX_Control(pDX, int(IDC_RINEX_STATUS), m_editStatus);
  qwl::DDX_Check(pDX, int(IDC_RINEX_ENABLE), m_enabled);
  qwl::DDX_Check(pDX, int(IDC_RINEX_SNR), m_snr);
  qwl::DDX_Check(pDX, int(IDC_RINEX_SMOOTH), m_smooth);
  qwl::DDX_Check(pDX, int(IDC_RINEX_HATANAKA), m_hatanaka);
  qwl::DDX_Check(pDX, int(IDC_RINEX_V3_NAMES), m_v3Names);
  qwl::DDX_Text(pDX, int(IDC_RINEX_LOCAL), m_localFolder);
  // Checks the text the exchange just before it has read, so each pair must stay together and in
  // this order. A folder that is too long makes UpdateData fail, and OnOK then sends nothing.
  qwl::DDV_MaxChars(pDX, m_localFolder, kMaxFolderChars);
  qwl::DDX_Text(pDX, int(IDC_RINEX_FTP), m_ftpFolder);
  qwl::DDV_MaxChars(pDX, m_ftpFolder, kMaxFolderChars);
}

qwl::BOOL CExplorerRinexPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  pellard::CIcon icon;
  // A missing icon is no error: the button just stays without an image.
  if (icon.LoadFromResource(g_TessanLibApp.GetModuleState(), tessanlib::explorer::IDI_FTP_ACCOUNT, 16)) {
    m_btnAccount.SetImage(icon.GetHandle());
  }
  // The reading is left to OnSetActive, so a page that is never shown costs no receiver traffic.
  // Resetting the flag here makes a newly created window read afresh.
  m_loaded = false;
  return qwl::TRUE;
}

qwl::BOOL CExplorerRinexPP::OnSetActive() {
  if (!m_loaded) {
    try {
      qwl::CWaitCursor wait;
      // The order matters: Load fills the members, UpdateData puts them into the controls, and
      // ApplyEnabling reads the Enable button back from the window. The flag m_loaded is set last,
      // so a failure on the way leaves it false and OnOK will not send half-read settings.
      Load();
      m_headerLoaded = false;
      m_headerChanged = false;
      UpdateData(qwl::FALSE);
      ApplyEnabling();
      StartBackgroundTask();
      m_loaded = true;
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kExplorerRinexPPSource, kExplorerRinexPPLoadLine);
      EndWindow(qwl::IDCANCEL);
    }
  }
  return CTessanPropertyPage::OnSetActive();
}

void CExplorerRinexPP::Load() {
  CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
  m_enabled = mate.GetRinexStart();
  m_snr = mate.GetRinexSnr();
  m_smooth = mate.GetRinexSmooth();
  m_hatanaka = mate.GetRinexFormat();
  m_v3Names = mate.GetRinexLongFileNames();
  FillZip(mate.GetRinexZip());
  // The local folder is optional. A failure here does not fail the page: it disables the folder's
  // label and edit, and OnOK then leaves the parameter alone.
  try {
    m_localFolder = mate.GetRinexLocalPath();
    m_localAvailable = true;
  } catch (const pellard::CStdException&) {
    m_localAvailable = false;
  }
  m_ftpFolder = mate.GetRinexFtpPath();
  // A mask the receiver holds is the user's choice, kept; a receiver that refuses the parameter
  // converts without one.
  try {
    // True only for a receiver that has the parameter and holds an empty mask. Only a
    // CCommException counts as a refusal here; another exception goes on to OnSetActive and fails
    // the load.
    m_writeFileMask = mate.GetRinexFileMask().empty();
  } catch (const pellard::CCommException&) {
    m_writeFileMask = false;
  }
}

void CExplorerRinexPP::FillZip(int current) {
  std::vector<corvel::zqv::RinexZIP::ERinexZIP> values;
  corvel::zqv::GetEnumValues(values);
  std::vector<CComboItem> items;
  for (const auto value : values) {
    items.emplace_back(value, corvel::zqv::CRinexZIPWrapper(value).GetDisplayName(), false);
  }
  // The enumeration value is kept as item data, so OnOK gets it back whatever the order or the
  // language of the displayed names.
  FillComboFromItems(m_comboZip, items.data(), static_cast<unsigned>(items.size()), current);
}

void CExplorerRinexPP::ApplyEnabling() {
  // Asks the button and not m_enabled, because the member changes only in UpdateData and would be
  // out of date right after a click.
  const bool enabled = IsDlgButtonChecked(int(IDC_RINEX_ENABLE)) == qwl::BST_CHECKED;
  for (const qwl::UINT id : kExplorerRinexPPFollowers) {
    if (qwl::Window* c = GetDlgItem(int(id))) c->EnableWindow(enabled);
  }
  for (const qwl::UINT id : kLocalFolder) {
    // With Enable checked on a receiver without a local folder, the other controls become active
    // while these two stay grey.
    if (qwl::Window* c = GetDlgItem(int(id))) c->EnableWindow(enabled && m_localAvailable);
  }
}

void CExplorerRinexPP::OnEnableClicked() {
  ApplyEnabling();
}

void CExplorerRinexPP::OnAccount() {
  // The dialog works directly on the caller's account object, which this page neither reads nor
  // sends.
  CFTPAccountDlg dialog(this, m_account);
  dialog.DoModal();
}

void CExplorerRinexPP::OnHeader() {
  // Read once and then kept, so reopening the dialog shows the values accepted earlier and not the
  // receiver's old ones.
  if (!m_headerLoaded) {
    try {
      qwl::CWaitCursor wait;
      CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
      m_header.country = mate.GetRinexCountry();
      m_header.agency = mate.GetRinexAgency();
      m_header.observer = mate.GetRinexObserver();
      m_header.markerName = mate.GetRinexMarkerName();
      m_header.markerNumber = mate.GetRinexMarkerNumber();
      m_header.antennaNumber = mate.GetRinexAntennaNumber();
      m_header.antennaPosition = mate.GetRinexAntennaPosition();
      // Set only after all the readings succeeded, so a partly filled record is never taken for a
      // complete one.
      m_headerLoaded = true;
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kExplorerRinexPPSource, kHeaderLine);
      EndWindow(qwl::IDCANCEL);
      return;
    }
  }
  CExplorerRinexHeaderDlg dialog(m_pReceiver, this, &m_header);
  // Acceptance alone counts, even if no field differs. A later Cancel does not clear the flag, as
  // the values accepted before still have to be sent.
  if (dialog.DoModal() == qwl::IDOK) m_headerChanged = true;
}

// Matching ignores case, so "Running" and "running" give the same localised text. A reply outside
// the table is shown as the receiver sent it.
pellard::ustring CExplorerRinexPP::StateText(const pellard::ustring& reply) {
  struct State {
    const wchar_t* reply;
    qwl::UINT text;
  };
  static constexpr State kStates[] = {
      {L"off", IDS_RINEX_OFF}, {L"pending", IDS_RINEX_PENDING}, {L"running", IDS_RINEX_RUNNING}};
  for (const State& s : kStates) {
    if (reply.compareNoCase(s.reply) == 0) return g_TessanLibApp.XLoadString(s.text);
  }
  return reply;
}

pellard::ustring CExplorerRinexPP::GetStatusText() const {
  // The lock needs a non-const page, hence the cast. The text is copied out while the lock is
  // held, since the worker may replace it at any moment.
  pellard::CLocker lock(const_cast<CExplorerRinexPP*>(this));
  return m_statusText;
}

qwl::DWORD CExplorerRinexPP::BackgroundTask() {
  // A failed poll keeps the text shown and the next one tries again; only the stop event ends it.
  do {
    try {
      CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, CZqvReceiverMate::kDefaultFactor);
      // The receiver is asked before the lock is taken, so a slow reply never makes the UI thread
      // wait in GetStatusText.
      const pellard::ustring text = StateText(mate.GetRinexState());
      pellard::CLocker lock(this);
      // An unchanged state posts nothing, which spares the edit a redraw at every poll.
      if (text != m_statusText) {
        m_statusText = text;
        // Posted, not sent: the lock is still held here, and the handler takes the same lock on
        // the UI thread, so waiting for it would deadlock. The message carries no text; the
        // handler fetches the latest, so late or repeated messages do no harm.
        PostMessage(WM_STATE_TEXT, 0, 0);
      }
    } catch (const pellard::CStdException&) {
    }
  } while (!pellard::Sleep(kPollMs, &m_evStop));
  return 0;
}

qwl::LRESULT CExplorerRinexPP::OnStatusText(qwl::WPARAM, qwl::LPARAM) {
  m_editStatus.SetWindowText(GetStatusText());
  return 0;
}

void CExplorerRinexPP::OnOK() {
  // A page that was never loaded holds only its initial values, and sending those would overwrite
  // the receiver's settings.
  if (m_loaded) {
    qwl::CWaitCursor wait;
    // Returns before the base class's OnOK, so a refused text keeps the page open with nothing
    // sent.
    if (!UpdateData(qwl::TRUE)) return;
    try {
      CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
      mate.SetRinexStart(m_enabled == qwl::BST_CHECKED);
      mate.SetRinexSnr(m_snr == qwl::BST_CHECKED);
      mate.SetRinexSmooth(m_smooth == qwl::BST_CHECKED);
      mate.SetRinexFormat(m_hatanaka == qwl::BST_CHECKED);
      mate.SetRinexLongFileNames(m_v3Names == qwl::BST_CHECKED);
      mate.SetRinexZip(static_cast<corvel::zqv::RinexZIP::ERinexZIP>(
          GetComboSelectedItemData(m_comboZip, corvel::zqv::RinexZIP::OFF)));
      if (m_localAvailable) mate.SetRinexLocalPath(m_localFolder);
      mate.SetRinexFtpPath(m_ftpFolder);
      // An empty mask found at loading is replaced by kFileMask; a mask that was already set stays
      // as it is.
      if (m_writeFileMask) mate.SetRinexFileMask(kFileMask);
      // Unless the header dialog was accepted, m_header may never have been read, and sending it
      // would blank the receiver's header.
      if (m_headerChanged) {
        mate.SetRinexCountry(m_header.country);
        mate.SetRinexAgency(m_header.agency);
        mate.SetRinexObserver(m_header.observer);
        mate.SetRinexMarkerName(m_header.markerName);
        mate.SetRinexMarkerNumber(m_header.markerNumber);
        mate.SetRinexAntennaNumber(m_header.antennaNumber);
        mate.SetRinexAntennaPosition(m_header.antennaPosition);
      }
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kExplorerRinexPPSource, kExplorerRinexPPWriteLine);
      EndWindow(qwl::IDCANCEL);
    }
  }
  CTessanPropertyPage::OnOK();
}
