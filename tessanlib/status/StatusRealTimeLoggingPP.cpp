/*
 * Records the message stream of a receiver port into one file or a series of files. StartLogging
 * checks the settings, saves the port's state and has OpenFile create the file, attach the
 * listener and enable the messages, in that order. The listener's notices then reach OnRawData,
 * which moves the bytes to the recorder through FeedRecorder. OnStatus follows the receiver time
 * and posts WM_NEXT_FILE when a file's period is over; OnNextFile then runs OpenFile again.
 * StopLogging ends a recording in whatever state it is and restores the port, which is why the
 * failure paths and OnDestroy go through it.
 */
#include "tessanlib/status/StatusRealTimeLoggingPP.h"

#include <algorithm>

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/file.h"
#include "pellard/registry.h"
#include "pellard/translator.h"
#include "qwl/ddx.h"
#include "qwl/draw.h"
#include "qwl/edit.h"
#include "qwl/screen.h"
#include "qwl/spinbutton.h"
#include "qwl/waitcursor.h"
#include "quilmet/BrowseForFolder.h"
#include "quilmet/FileDialog.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/status/LoggingDialogs.h"
#include "tessanlib/status/RTLoggingMultipleFilesSettingsDlg.h"
#include "tessanlib/status/res/StateResources.h"
#include "tessanlib/status/res/StatusResources.h"

namespace {

using namespace tessanlib::status;
using corvel::CZqvReceiverMate;
namespace zqv = corvel::zqv;

constexpr const wchar_t* kStatusRealTimeLoggingPPSource = L"StatusRealTimeLoggingPP.cpp";
// ReportError gets one of these numbers with the source name, a different one for each catch block
// that reports, so the reports can be told apart.
constexpr int kStatusRealTimeLoggingPPLineActivate = 531;
constexpr int kLineButton = 676;
constexpr int kLineData = 724;
constexpr int kLineNextFile = 760;
constexpr const wchar_t* kStatusRealTimeLoggingPPCategory = L"StatusRealTimeLoggingPP";
constexpr const wchar_t* kDefaultSet = L"/msg/def";
constexpr const wchar_t* kFilter = L"ZQV Files (*.zqv)|*.zqv|WYN Files (*.wyn)|*.wyn|All Files (*.*)|*.*||";
constexpr unsigned kFileNotice = 0;
// Milliseconds per minute, hour and day, indexed by the new-file unit; the order has to match the
// unit values.
constexpr std::int64_t kUnitMs[] = {60'000, 3'600'000, 86'400'000};

// The controls that stay fixed while a recording runs.
constexpr qwl::UINT kSettingsControls[] = {IDC_LOG_PATH,      IDC_LOG_MULTIPLE,       IDC_LOG_SETTINGS,
                                           IDC_LOG_BROWSE,    IDC_LOG_ELEVATION,      IDC_LOG_ELEVATION_SPIN,
                                           IDC_LOG_PERIOD,    IDC_LOG_DEFAULT,        IDC_LOG_MESSAGES};

pellard::ustring StatusRealTimeLoggingPPXlate(std::wstring_view text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

// The part of the receiver time that changes with each period of the unit.
int UnitField(const pellard::SYSTEMTIME& t, int unit) {
  // A unit that is neither minutes nor hours is treated as days.
  return unit == CStatusRealTimeLoggingPP::UNIT_MINUTES ? t.wMinute
         : unit == CStatusRealTimeLoggingPP::UNIT_HOURS ? t.wHour
                                                        : t.wDay;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CStatusRealTimeLoggingPP, CTessanPropertyPage)
m.OnTimer(&CStatusRealTimeLoggingPP::OnTimer);
m.Message(qwl::WM_DESTROY, &CStatusRealTimeLoggingPP::OnDestroy);
m.Message(CStatusRealTimeLoggingPP::WM_RAW_DATA, &CStatusRealTimeLoggingPP::OnRawData);
// Posted by OnStatus, so that the file change, with its receiver commands and possible message
// boxes, runs after the status handler has returned.
m.Message(CStatusRealTimeLoggingPP::WM_NEXT_FILE, &CStatusRealTimeLoggingPP::OnNextFile);
m.Command(IDC_LOG_BROWSE, &CStatusRealTimeLoggingPP::OnBrowse);
m.Command(IDC_LOG_MULTIPLE, &CStatusRealTimeLoggingPP::OnMultipleFiles);
m.Command(IDC_LOG_SETTINGS, &CStatusRealTimeLoggingPP::OnSettings);
m.Command(IDC_LOG_DEFAULT, &CStatusRealTimeLoggingPP::OnDefault);
m.Command(IDC_LOG_START, &CStatusRealTimeLoggingPP::OnStartStop);
m.Command(IDC_LOG_MESSAGES, &CStatusRealTimeLoggingPP::OnLoggingMessages);
m.Command(IDC_LOG_SITE, &CStatusRealTimeLoggingPP::OnSiteParameters);
QWL_END_MESSAGE_MAP()

CStatusRealTimeLoggingPP::CStatusRealTimeLoggingPP(ReceiverPtr receiver)
    : CTessanPropertyPage((EnsureStateResources(), std::move(receiver)), IDD_STATUS_LOGGING, IDD_STATUS_LOGGING_WIDE),
      m_recorder(corvel::IZQVFileRecorder::CreateInstance()) {
  m_dwFlags |= 1;
  // Landscape keeps measurement and statistics side by side: the statistics, on the right, take
  // the growth.
  const double rawGrow = pellard::IsWideScreen() ? 0 : 1;
  for (const qwl::UINT id : {IDC_LOG_PATH, IDC_LOG_PATH_GROUP, IDC_LOG_MULTIPLE}) AddControl(int(id), 0, 0, 1, 0);
  for (const qwl::UINT id : {IDC_LOG_BROWSE, IDC_LOG_SETTINGS}) AddControl(int(id), 1, 0, 0, 0);
  for (const qwl::UINT id : {IDC_LOG_RAW_GROUP, IDC_LOG_ELEVATION, IDC_LOG_PERIOD}) AddControl(int(id), 0, 0, rawGrow, 0);
  // These sit beside the growing edit fields and shift by the amount those widen.
  for (const qwl::UINT id : {IDC_LOG_ELEVATION_SPIN, IDC_LOG_DEFAULT}) AddControl(int(id), rawGrow, 0, 0, 0);
  for (const qwl::UINT id : {IDC_LOG_STATS_GROUP, IDC_LOG_BYTES, IDC_LOG_RATE, IDC_LOG_ELAPSED})
    AddControl(int(id), 0, 0, 1, 0);
  if (pellard::IsWideScreen()) {
    // The width shares add up to 1 (0.33 + 0.33 + 0.34), and each button moves by the sum of the
    // shares before it, so the gaps stay even.
    AddControl(int(IDC_LOG_START), 0, 0, 0.33, 0);
    AddControl(int(IDC_LOG_MESSAGES), 0.33, 0, 0.33, 0);
    AddControl(int(IDC_LOG_SITE), 0.66, 0, 0.34, 0);
  } else {
    // Portrait: "Start Logging" across the page, the other two sharing the row under it.
    AddControl(int(IDC_LOG_START), 0, 0, 1, 0);
    AddControl(int(IDC_LOG_MESSAGES), 0, 0, 0.5, 0);
    AddControl(int(IDC_LOG_SITE), 0.5, 0, 0.5, 0);
  }
}

CStatusRealTimeLoggingPP::~CStatusRealTimeLoggingPP() = default;

pellard::ustring CStatusRealTimeLoggingPP::RegistryKey() const {
  pellard::ustring key;
  pellard::RegGetDefaultKeyName(nullptr, nullptr, kRegistrySection, key);
  return key;
}

void CStatusRealTimeLoggingPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Check(pDX, int(IDC_LOG_MULTIPLE), m_multipleFiles);
  qwl::DDX_Check(pDX, int(IDC_LOG_DEFAULT), m_default);
  qwl::DDX_Text(pDX, int(IDC_LOG_ELEVATION), m_elevationMask);
  // Each check follows the transfer of its own field, so that a refused value is tied to the right
  // control. The period is checked even when the default is ticked and its field is disabled.
  qwl::DDV_MinMaxInt(pDX, m_elevationMask, -90, 90);
  qwl::DDX_Text(pDX, int(IDC_LOG_PERIOD), m_period);
  qwl::DDV_MinMaxDouble(pDX, m_period, 0.01, 86400.0);
}

qwl::BOOL CStatusRealTimeLoggingPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  if (auto* spin = dynamic_cast<qwl::SpinButtonCtrl*>(GetDlgItem(int(IDC_LOG_ELEVATION_SPIN)))) spin->SetRange32(-90, 90);
  m_default = 1;
  m_timer = SetTimer(kStatsTimer, 1000);
  const pellard::CGUIFonts fonts;
  for (const qwl::UINT id : {IDC_LOG_BYTES, IDC_LOG_RATE, IDC_LOG_ELAPSED}) {
    if (qwl::Window* w = GetDlgItem(int(id))) w->SetFont(fonts.GetBoldFont(), qwl::TRUE);
  }
  // The page opens in single-file mode, which is why the path is read from ZQVPath below.
  m_multipleFiles = 0;
  pellard::ustring path;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, RegistryKey(), L"ZQVPath", path, L"");
  SetDlgItemText(int(IDC_LOG_PATH), path);
  UpdateData(qwl::FALSE);
  // Has to follow UpdateData, because it reads the check boxes that UpdateData has just set.
  EnableSettings(true);
  SetStartText(false);
  return qwl::TRUE;
}

qwl::BOOL CStatusRealTimeLoggingPP::OnSetActive() {
  // The receiver is queried at the first activation only; later ones keep what the user has
  // entered.
  if (!m_initialized) {
    qwl::CWaitCursor wait;
    try {
      CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
      m_elevationMask = mate.GetOutputElevationMask(zqv::CUR_TERM);
      // The list of message sets is optional: if it cannot be read, the page goes on with an empty
      // one. A failure to read the mask reaches the outer handler and ends the window.
      try {
        mate.GetMessageSets(m_messageSets, CZqvReceiverMate::SETS_DEFAULT);
      } catch (const pellard::CStdException&) {
        m_messageSets.clear();
      }
      m_initialized = true;
      UpdateData(qwl::FALSE);
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kStatusRealTimeLoggingPPSource, kStatusRealTimeLoggingPPLineActivate);
      EndWindow(qwl::IDCANCEL);
    }
  }
  return CTessanPropertyPage::OnSetActive();
}

void CStatusRealTimeLoggingPP::EnableSettings(bool enable) {
  // Gives these controls one common state first. The lines after the loop narrow it for those with
  // a further condition, so they must come later.
  for (const qwl::UINT id : kSettingsControls) {
    if (qwl::Window* w = GetDlgItem(int(id))) w->EnableWindow(enable);
  }
  const bool multiple = IsDlgButtonChecked(int(IDC_LOG_MULTIPLE)) != 0;
  if (qwl::Window* w = GetDlgItem(int(IDC_LOG_SETTINGS))) w->EnableWindow(enable && multiple);
  if (qwl::Window* w = GetDlgItem(int(IDC_LOG_PERIOD))) w->EnableWindow(enable && !IsDlgButtonChecked(int(IDC_LOG_DEFAULT)));
  // A dialog the program does not have yet keeps its button disabled.
  const LoggingDialogs& dialogs = LoggingDialogsInUse();
  if (qwl::Window* w = GetDlgItem(int(IDC_LOG_MESSAGES))) w->EnableWindow(enable && dialogs.messagesAvailable);
  // Does not depend on enable: site parameters stay reachable while a recording runs.
  if (qwl::Window* w = GetDlgItem(int(IDC_LOG_SITE))) w->EnableWindow(dialogs.siteAvailable);
}

void CStatusRealTimeLoggingPP::SetStartText(bool logging) {
  SetDlgItemText(int(IDC_LOG_START), g_TessanLibApp.XLoadString(logging ? IDS_STOP_LOGGING : IDS_START_LOGGING));
}

// Each mode has its own registry value, so a folder and a file name do not overwrite each other.
void CStatusRealTimeLoggingPP::SavePath(bool multiple) {
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, RegistryKey(), multiple ? L"ZQVDirPath" : L"ZQVPath",
                         std::wstring_view(GetDlgItemText(int(IDC_LOG_PATH))));
}

void CStatusRealTimeLoggingPP::OnMultipleFiles() {
  const bool multiple = IsDlgButtonChecked(int(IDC_LOG_MULTIPLE)) != 0;
  m_multipleFiles = multiple ? 1 : 0;
  if (qwl::Window* w = GetDlgItem(int(IDC_LOG_SETTINGS))) w->EnableWindow(multiple);
  // The box has already changed when this runs, but the path field still holds the text of the
  // mode being left. Ticking the box therefore saves that text as ZQVPath and then loads
  // ZQVDirPath.
  SavePath(!multiple);
  pellard::ustring path;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, RegistryKey(), multiple ? L"ZQVDirPath" : L"ZQVPath", path, L"");
  SetDlgItemText(int(IDC_LOG_PATH), path);
}

void CStatusRealTimeLoggingPP::OnBrowse() {
  pellard::ustring path = GetDlgItemText(int(IDC_LOG_PATH));
  // The path field holds a folder in multiple-file mode and a file name otherwise. The choice goes
  // only into the field here; the registry is written on a mode change or when the window is
  // destroyed.
  if (IsDlgButtonChecked(int(IDC_LOG_MULTIPLE))) {
    if (quilmet::BrowseForFolder(m_hWnd, StatusRealTimeLoggingPPXlate(L"Select Folder"), 0, path)) SetDlgItemText(int(IDC_LOG_PATH), path);
    return;
  }
  quilmet::CFileDialogEx dialog(qwl::FALSE, L".zqv", path.c_str(), 0, kFilter, this);
  if (dialog.DoModal() == qwl::IDOK) SetDlgItemText(int(IDC_LOG_PATH), dialog.GetPathName());
}

void CStatusRealTimeLoggingPP::OnDefault() {
  // Same rule as in EnableSettings. m_default itself is updated when OnStartStop calls UpdateData.
  if (qwl::Window* w = GetDlgItem(int(IDC_LOG_PERIOD))) w->EnableWindow(!IsDlgButtonChecked(int(IDC_LOG_DEFAULT)));
}

void CStatusRealTimeLoggingPP::OnSettings() {
  CRTLoggingMultipleFilesSettingsDlg dialog(m_pReceiver, this, m_settings);
  dialog.DoModal();
}

void CStatusRealTimeLoggingPP::OnLoggingMessages() {
  const LoggingDialogs& dialogs = LoggingDialogsInUse();
  if (dialogs.messagesAvailable && dialogs.runLoggingMessages) dialogs.runLoggingMessages(m_pReceiver, this, L"def", m_messageSets);
}

void CStatusRealTimeLoggingPP::OnSiteParameters() {
  const LoggingDialogs& dialogs = LoggingDialogsInUse();
  if (dialogs.siteAvailable && dialogs.runSiteConfiguration) dialogs.runSiteConfiguration(m_pReceiver, this);
}

void CStatusRealTimeLoggingPP::OnStartStop() {
  // Brings the fields into the members that StartLogging uses; a value out of range ends the
  // attempt here.
  if (!UpdateData(qwl::TRUE)) return;
  try {
    if (IsLogging()) {
      StopLogging();
      SetStartText(false);
      return;
    }
    const bool started = StartLogging();
    // A false result means the user has been told or has cancelled. StopLogging undoes whatever
    // part of the start was carried out.
    if (!started) StopLogging();
    SetStartText(started);
  } catch (const pellard::CStdException& e) {
    // The port is given back and the button reset before the error box waits for the user.
    StopLogging();
    SetStartText(false);
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kStatusRealTimeLoggingPPSource, kLineButton);
  }
}

// Works in steps: check the message period, check the path, take over the port, open the file.
// Returns false when the user has already seen the reason or cancelled, and throws for other
// failures; the caller runs StopLogging in both cases.
bool CStatusRealTimeLoggingPP::StartLogging() {
  int shortest = 0;
  {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    if (m_default) {
      m_messagePath = kDefaultSet;
      shortest = mate.GetShortestMessagePeriod(kDefaultSet, 0.0);
    } else {
      // A period of 0.5 gives "/msg/def:0.500000".
      m_messagePath = pellard::ustring::format(L"%ls:%f", kDefaultSet, m_period);
      shortest = mate.GetShortestMessagePeriod(kDefaultSet, m_period);
    }
    // Messages cannot be asked for more often than the receiver produces the data: a shortest
    // period of 100 against a raw measurement interval of 200 is refused.
    if (shortest < mate.GetRawMeasurementInterval() || shortest < mate.GetPosMeasurementInterval()) {
      MessageBox(StatusRealTimeLoggingPPXlate(L"The period of the message(s) doesn't correspond to the raw measurement or position update "
                       L"rate."),
                 {}, pellard::MB_ICONERROR);
      if (auto* edit = dynamic_cast<qwl::Edit*>(GetDlgItem(int(IDC_LOG_PERIOD)))) {
        GotoDlgCtrl(edit);
        // Selects the whole period so that the user can type over it.
        edit->SetSel(0, -1);
      }
      m_messagePath.clear();
      return false;
    }
  }
  pellard::ustring path = GetDlgItemText(int(IDC_LOG_PATH));
  // Trailing slashes are removed first, so "D:\log\" is tested and stored as "D:\log". The folder
  // must exist already; it is not created.
  if (m_multipleFiles) {
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    bool folder = false;
    if (!pellard::CFile::FileExists(path, &folder) || !folder) {
      GotoDlgCtrl(GetDlgItem(int(IDC_LOG_PATH)));
      throw pellard::CWinException(PELLARD_HERE, kStatusRealTimeLoggingPPCategory, 3, path);
    }
  } else if (path.empty()) {
    GotoDlgCtrl(GetDlgItem(int(IDC_LOG_PATH)));
    throw pellard::CWinException(PELLARD_HERE, kStatusRealTimeLoggingPPCategory, 123);
  }
  m_path = path;

  qwl::CWaitCursor wait;
  CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
  m_savedMessages.clear();
  // Mask and messages are read before anything on the port changes. If one of these reads throws,
  // m_portTaken is still false and StopLogging sends the receiver nothing.
  m_savedMask = mate.GetOutputElevationMask(zqv::CUR_TERM);
  mate.GetPortMessages(zqv::CUR_TERM, m_savedMessages);
  // From here on the port is the recording's until the stop gives it back.
  m_portTaken = true;
  mate.SetOutputElevationMask(zqv::CUR_TERM, m_elevationMask);
  m_notice = corvel::INoticeMsg::CreateInstance(m_hWnd, WM_RAW_DATA, kFileNotice);
  m_rawListener = corvel::IRawListener::CreateInstance(kListenerCapacity);
  // Both events arrive as WM_RAW_DATA; OnRawData tells them apart by the low word of wParam.
  m_rawListener->Subscribe(m_notice, corvel::IListener::EVENT_RECORDS);
  m_rawListener->Subscribe(m_notice, corvel::IListener::EVENT_OVERFLOW);
  m_startTick = pellard::GetTickCount();
  // The first rate is measured from the start of the recording.
  m_lastTick = m_startTick;
  m_rate = 0;
  UpdateData(qwl::FALSE);
  EnableSettings(false);
  m_failed = false;
  m_overflowed = false;
  // Cleared once per recording, not per file: CloseFile adds the size of each finished file to it.
  m_closedBytes = 0;
  m_periodStart.Clear();
  // Comes last because OpenFile needs the listener, and its own call of CloseFile silences the
  // port before the new file is created.
  return OpenFile(mate);
}

// Ends the current file but keeps the listener, so that OpenFile can attach it to the next
// session.
void CStatusRealTimeLoggingPP::CloseFile(CZqvReceiverMate& mate) {
  // Once the port is quiet every byte it sent for this file is in the listener (the reply comes
  // after them): the file takes them before it closes.
  pellard::CStdException::CExInfo failure;
  // A failure here is held back until file and session are closed, then thrown again at the end.
  try {
    mate.DisableMessages(zqv::CUR_TERM);
  } catch (const pellard::CStdException& e) {
    failure.Set(e);
  }
  if (m_recorder->IsOpen()) {
    // After a failed write nothing more is fed to the recorder.
    if (m_rawListener && !m_failed) FeedRecorder();
    m_recorder->Close();
    m_closedBytes += m_recorder->GetRecordedBytes();
  }
  m_currentFile.clear();
  if (m_session) {
    if (m_rawListener) m_session->RemoveListener(m_rawListener);
    m_session.reset();
  }
  if (m_rawListener) m_rawListener->Reset();
  if (m_recorder->IsOpen()) m_recorder->Close();
  if (!failure.IsEmpty()) failure.error->Throw();
}

// The reason is translated first and then used as a format string, so a translation has to keep
// its %ls, which m_path fills. The result is false in each case, which lets OpenFile return it
// directly.
bool CStatusRealTimeLoggingPP::NoFile(const wchar_t* reason) {
  MessageBox(pellard::ustring::format(StatusRealTimeLoggingPPXlate(reason).c_str(), m_path), {}, pellard::MB_ICONERROR);
  return false;
}

// False tells the caller to try another name. An existing file with overwriting off and a failed
// creation are treated alike, so no error is shown for a single attempt.
bool CStatusRealTimeLoggingPP::TryCreate(const pellard::ustring& name) {
  const pellard::ustring file = pellard::CFile::MakePath(L"", m_path, name, L".zqv");
  if (!m_settings.overwrite && pellard::CFile::FileExists(file)) return false;
  try {
    m_recorder->Create(file.c_str());
  } catch (const pellard::CStdException&) {
    return false;
  }
  m_currentFile = file;
  return m_recorder->IsOpen();
}

// Closes the previous file, picks a name and creates the new one, and only then lets the receiver
// send. Returns false once the user has been told or has cancelled; errors from the recorder or
// the receiver are thrown.
bool CStatusRealTimeLoggingPP::OpenFile(CZqvReceiverMate& mate) {
  qwl::CWaitCursor wait;
  CloseFile(mate);
  const pellard::CSystemTime now = GetReceiverTime();
  if (m_multipleFiles && m_settings.suffix == SUFFIX_COUNTER) {
    for (unsigned attempt = 0; attempt < kCounterAttempts && !m_recorder->IsOpen(); ++attempt) {
      // The counter advances with each attempt and so ends up past the name used. With prefix
      // "log", counter 7 and an existing log0007.zqv that may not be overwritten, log0008.zqv is
      // created and the counter is left at 9.
      const pellard::ustring name = pellard::ustring::format(L"%ls%04u", m_settings.prefix, m_settings.counter++);
      TryCreate(name);
    }
    if (!m_recorder->IsOpen()) return NoFile(L"No free file name is left in \"%ls\".");
  } else if (m_multipleFiles) {
    // The name is built from the receiver time, so there is no fallback to the computer's clock.
    if (!now.IsValid()) return NoFile(L"The receiver time is not known yet: the file cannot be named.");
    const pellard::ustring stem =
        pellard::ustring::format(L"%ls%02u%02u%02u%02u%02u", m_settings.prefix, unsigned(now.wYear % 100),
                                 unsigned(now.wMonth), unsigned(now.wDay), unsigned(now.wHour), unsigned(now.wMinute));
    // The name is exact only to the minute, so a second file within that minute gets a letter: the
    // plain stem first, then a to z, 27 names at most.
    if (!TryCreate(stem)) {
      for (wchar_t letter = L'a'; letter <= L'z' && !m_recorder->IsOpen(); ++letter) {
        TryCreate(pellard::ustring::format(L"%ls%c", stem, letter));
      }
    }
    if (!m_recorder->IsOpen()) return NoFile(L"No free file name is left in \"%ls\".");
  } else {
    if (pellard::CFile::FileExists(m_path)) {
      const int answer = MessageBox(
          pellard::ustring::format(
              StatusRealTimeLoggingPPXlate(L"\"%ls\" already exists. Do you want to replace it? Yes - Replace, No - Append.").c_str(), m_path),
          {}, pellard::MB_YESNOCANCEL | pellard::MB_ICONQUESTION);
      // Nothing has been created yet; the false result makes the caller end the recording.
      if (answer == qwl::IDCANCEL) return false;
      if (answer == qwl::IDYES) {
        m_recorder->Create(m_path.c_str());
      } else {
        m_recorder->OpenAppend(m_path.c_str());
      }
    } else {
      m_recorder->Create(m_path.c_str());
    }
    m_currentFile = m_path;
  }
  // The start is rounded down to the unit, so that files change on round times: 14:37:20 becomes
  // 14:37 for minutes, 14:00 for hours and 0:00 for days. If the receiver time is unknown the
  // start stays empty, and OnStatus asks for no next file.
  m_periodStart = now.IsValid() ? now : pellard::CSystemTime();
  if (m_periodStart.IsValid()) {
    m_periodStart.wSecond = 0;
    m_periodStart.wMilliseconds = 0;
    if (m_settings.newFileUnit >= UNIT_HOURS) m_periodStart.wMinute = 0;
    if (m_settings.newFileUnit >= UNIT_DAYS) m_periodStart.wHour = 0;
  }
  m_session = m_pReceiver->CreateSession(zqv::AIM_RoutingSettings{0, false, 0, -1});
  // Attached before the messages are enabled, so that the first bytes are not missed.
  m_session->AddListener(m_rawListener);
  mate.EnableMessage(zqv::CUR_TERM, m_messagePath);
  const CTessanGlobalSettings::SiteParameters site = CTessanGlobalSettings::Ref().GetSiteParameters();
  const LoggingDialogs& dialogs = LoggingDialogsInUse();
  // Done for each opened file, not just the first one of a recording.
  if (site.AutoSend && dialogs.writeSiteParameters) dialogs.writeSiteParameters(mate, site);
  return true;
}

// Can be called at any stage, also after a refused start or a second time. Each step catches its
// own errors, so a receiver that no longer answers does not keep the local file or session open.
void CStatusRealTimeLoggingPP::StopLogging() {
  {
    qwl::CWaitCursor wait;
    // A start refused before the port was touched leaves the receiver alone.
    if (m_portTaken) {
      // Cleared before the receiver is spoken to, so a later call does not restore the port again.
      m_portTaken = false;
      try {
        CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
        // Has its own handler so that the saved messages and mask are sent back even if closing
        // failed.
        try {
          CloseFile(mate);
        } catch (const pellard::CStdException&) {
        }
        m_rawListener.reset();
        m_notice.reset();
        // The port gets back what it had: its messages and its mask, whatever the recording saw.
        if (!m_savedMessages.empty()) mate.SetPortMessages(zqv::CUR_TERM, m_savedMessages);
        if (m_savedMask) mate.SetOutputElevationMask(zqv::CUR_TERM, *m_savedMask);
      } catch (const pellard::CStdException&) {
      }
    }
    // What could not be closed through the receiver is closed here.
    if (m_session) {
      try {
        if (m_rawListener) m_session->RemoveListener(m_rawListener);
      } catch (const pellard::CStdException&) {
      }
      m_session.reset();
    }
    if (m_recorder->IsOpen()) {
      try {
        m_recorder->Close();
      } catch (const pellard::CStdException&) {
      }
    }
    m_rawListener.reset();
    m_notice.reset();
    m_savedMask.reset();
    m_currentFile.clear();
  }
  m_periodStart.Clear();
  // The remaining steps write to controls and need the window.
  if (!m_hWnd) return;
  EnableSettings(true);
  for (const qwl::UINT id : {IDC_LOG_BYTES, IDC_LOG_RATE, IDC_LOG_ELAPSED}) SetDlgItemText(int(id), L"");
  m_messagePath.clear();
  UpdateData(qwl::FALSE);
}

pellard::CSystemTime CStatusRealTimeLoggingPP::GetReceiverTime() const {
  if (m_lastReceiverTime.wYear == 0 || m_lastReceiverTimeLocal.wYear == 0) return {};
  try {
    // Carries the last reported time forward by the computer time that has passed since. A report
    // of 10:00:00 received at 10:00:03 by the computer's clock gives 10:00:05 at 10:00:08; the
    // offset between the two clocks cancels out.
    return m_lastReceiverTime + (pellard::CSystemTime::GetSystemTime() - m_lastReceiverTimeLocal);
  } catch (const pellard::CStdException&) {
    return {};
  }
}

void CStatusRealTimeLoggingPP::OnStatus(const corvel::IStatusListener::STATUS& status) {
  if (!m_hWnd || !status.dateTime || !pellard::CSystemTime::IsValid(*status.dateTime)) return;
  const pellard::CSystemTime time(*status.dateTime);
  // Keeps the unit within kUnitMs.
  const int unit = std::clamp(m_settings.newFileUnit, 0, 2);
  // The elapsed time is looked at only when the minute, hour or day has just changed, so repeated
  // reports within one unit do not post again.
  if (IsLogging() && m_multipleFiles && m_lastReceiverTime.wYear != 0 &&
      UnitField(time, unit) != UnitField(m_lastReceiverTime, unit) && m_periodStart.wYear != 0) {
    try {
      const std::int64_t elapsed = (time - m_periodStart).GetTotalMilliseconds();
      // Whole units are compared. With hours, a new file every 2 and a start at 14:00, the change
      // at 15:00 gives 1 and does nothing; the one at 16:00 gives 2 and posts.
      if (elapsed / kUnitMs[unit] >= std::int64_t(m_settings.newFileEvery)) PostMessage(WM_NEXT_FILE);
    } catch (const pellard::CStdException&) {
    }
  }
  // Stored after the comparison above, which needs the previous value. The two times belong
  // together: GetReceiverTime uses their difference.
  m_lastReceiverTime = time;
  m_lastReceiverTimeLocal = pellard::CSystemTime::GetSystemTime();
}

qwl::LRESULT CStatusRealTimeLoggingPP::OnNextFile(qwl::WPARAM, qwl::LPARAM) {
  // The recording may have ended between posting and arrival of this message.
  if (!IsLogging()) return 0;
  // A next file that cannot be opened ends the recording with the reason, the port given back.
  try {
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    if (OpenFile(mate)) return 0;
    // OpenFile has said why.
    StopLogging();
    SetStartText(false);
  } catch (const pellard::CStdException& e) {
    StopLogging();
    SetStartText(false);
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kStatusRealTimeLoggingPPSource, kLineNextFile);
  }
  return 0;
}

// Bits per second, smoothed with a weight of dt over one second, at most 1, so after a second or
// more the old rate no longer counts. A rate of 8000 followed by 500 bytes in 250 ms gives 8000 *
// 0.75 + 0.25 * 16000 = 10000. An interval of 0 is taken as 1 ms.
std::uint32_t CStatusRealTimeLoggingPP::SmoothRate(std::uint32_t rate, std::size_t bytes, std::uint32_t dtMs) {
  const double dt = std::max<double>(dtMs, 1.0);
  const double a = std::min(dt / 1000.0, 1.0);
  return static_cast<std::uint32_t>(rate * (1.0 - a) + a * double(bytes) * 8000.0 / dt);
}

std::size_t CStatusRealTimeLoggingPP::FeedRecorder() {
  // Asks without a buffer whether data is waiting, and returns 0 if there is none.
  if (m_rawListener->Read(nullptr, 0) <= 0) return 0;
  std::deque<std::uint8_t> bytes;
  m_rawListener->GetData(bytes);
  m_recorder->Feed(bytes, true);
  m_recorder->Flush(false);
  return bytes.size();
}

qwl::LRESULT CStatusRealTimeLoggingPP::OnRawData(qwl::WPARAM wParam, qwl::LPARAM) {
  if (m_failed || !m_rawListener) return 0;
  if ((wParam & 0xFFFF) == corvel::IListener::EVENT_OVERFLOW) {
    // Stays set until the next start, so the byte count keeps its note that data was lost.
    m_overflowed = true;
    return 0;
  }
  // Notices can still arrive while no file is open.
  if (!m_recorder->IsOpen()) return 0;
  try {
    const std::size_t n = FeedRecorder();
    // An earlier read may already have taken the data this notice announced; the rate and its time
    // stamp then stay as they are.
    if (n == 0) return 0;
    const std::uint32_t now = pellard::GetTickCount();
    // The unsigned difference stays right when the tick counter wraps around.
    m_rate = SmoothRate(m_rate, n, now - m_lastTick);
    m_lastTick = now;
  } catch (const pellard::CStdException& e) {
    // Set before the error box opens: further notices can be handled while it is shown, and they
    // must not try the write again.
    m_failed = true;
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kStatusRealTimeLoggingPPSource, kLineData);
    EndWindow(qwl::IDCANCEL);
  }
  return 0;
}

void CStatusRealTimeLoggingPP::ShowStatistics() {
  // Counts the whole recording, finished files plus the open one.
  pellard::ustring bytes = pellard::ustring::format(L"%u", m_closedBytes + m_recorder->GetRecordedBytes());
  if (m_overflowed) bytes += L" " + StatusRealTimeLoggingPPXlate(L"(bytes lost)");
  SetDlgItemText(int(IDC_LOG_BYTES), bytes);
  SetDlgItemText(int(IDC_LOG_RATE), pellard::ustring::format(L"%u", m_rate));
  const pellard::CSystemTimeSpan elapsed(std::int64_t(pellard::GetTickCount() - m_startTick));
  SetDlgItemText(int(IDC_LOG_ELAPSED), elapsed.Format(L"%D.%H:%M:%S"));
}

void CStatusRealTimeLoggingPP::OnTimer(std::uintptr_t id) {
  if (id != kStatsTimer) return;
  if (IsLogging()) ShowStatistics();
}

void CStatusRealTimeLoggingPP::OnDestroy() {
  try {
    // Saves the path while its control still exists, under the value of the current mode.
    SavePath(m_multipleFiles != 0);
    // A recording still running is ended here, and the port gets its messages and mask back before
    // the page goes.
    StopLogging();
  } catch (const pellard::CStdException&) {
  }
  if (m_timer) KillTimer(m_timer);
  m_timer = 0;
  CTessanPropertyPage::OnDestroy();
}
