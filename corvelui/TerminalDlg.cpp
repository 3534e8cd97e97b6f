#include "corvelui/TerminalDlg.h"

#include "quilmet/CustomMenu.h"

#include <qwl/ddx.h>
#include <qwl/filedlg.h>
#include <qwl/keys.h>
#include <qwl/menu.h>
#include <qwl/msgbox.h>
#include <qwl/screen.h>
#include <qwl/tipdlg.h>
#include <qwl/translate.h>
#include <qwl/uiwait.h>
#include <qwl/waitcursor.h>

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <atomic>
#include <mutex>

#include <pellard/exception.h>
#include <pellard/registry.h>
#include <pellard/stopwatch.h>
#include <pellard/translator.h>
#include <pellard/wait.h>
#include <pellard/winconst.h>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/Launchers.h"
#include "corvelui/TerminalLine.h"
#include "corvelui/PropertyResources.h"
#include "corvelui/TerminalResources.h"
#include "pellard/variant.h"

namespace {

constexpr wchar_t kTerminalDlgSource[] = L"TerminalDlg";
constexpr unsigned kTerminalDlgEvents[] = {corvel::IPort::EVENT_DATA, corvel::IPort::EVENT_DATA_TERMINAL,
                                corvel::IPort::EVENT_LINE_STATUS, corvel::IPort::EVENT_FAILED};

const quilmet::CContextHelpRegistar kTerminalDlgHelp(typeid(CTerminalDlg));

pellard::ustring TerminalDlgLoadText(unsigned id) { return CorvelUIModule()->LoadString(id); }

// The five settings kept in the dialog's key, with their defaults.
struct SettingRow {
  const wchar_t* name;
  std::int32_t def;
};
constexpr SettingRow kSettings[] = {
    {L"SimpleMode", 0}, {L"Suffix", 0}, {L"Hex", 0}, {L"TextSize", 0}, {L"BytesPerRow", 8},
};

// Menu commands and the setting value each stands for.
struct ChoiceRow {
  qwl::UINT id;
  int value;
};
constexpr ChoiceRow kSuffixes[] = {{ID_TERMINAL_SUFFIX_CRLF, 0},
                                   {ID_TERMINAL_SUFFIX_CR, 1},
                                   {ID_TERMINAL_SUFFIX_LF, 2},
                                   {ID_TERMINAL_SUFFIX_NONE, 3}};
constexpr ChoiceRow kTextSizes[] = {{ID_TERMINAL_SIZE_LARGEST, 2},
                                    {ID_TERMINAL_SIZE_LARGER, 1},
                                    {ID_TERMINAL_SIZE_NORMAL, 0},
                                    {ID_TERMINAL_SIZE_SMALLER, -1},
                                    {ID_TERMINAL_SIZE_SMALLEST, -2}};
constexpr ChoiceRow kRowLengths[] = {
    {ID_TERMINAL_ROW_4, 4}, {ID_TERMINAL_ROW_8, 8}, {ID_TERMINAL_ROW_16, 16}, {ID_TERMINAL_ROW_32, 32}};

template <std::size_t N>
int ValueOf(const ChoiceRow (&rows)[N], qwl::UINT id, int fallback) {
  for (const auto& r : rows) {
    if (r.id == id) return r.value;
  }
  return fallback;
}

// The keys simple mode sends as their virtual-key code.
bool IsSimpleModeKey(qwl::UINT vk) {
  return vk == 8 || vk == 9 || vk == 12 || vk == 13 || vk == 27 || (vk >= 32 && vk <= 41) || vk == 45 || vk == 46;
}

bool KeyDown(qwl::UINT vk) { return (qwl::GetKeyState(vk) & 0x8000) != 0; }


// Hands every byte to the port piece after piece; between pieces wait(output event, ms left)
// waits for the port to take more and returns false to stop. Raises 1460 when the port takes
// nothing for kStallMs. Returns the bytes the port took.
std::size_t WriteAll(corvel::IPort& port, const char* data, std::size_t length,
                     const std::function<bool(pellard::Waitable& output, std::uint32_t ms)>& wait) {
  if (length == 0) return 0;
  const auto output = corvel::INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  port.Subscribe(output, corvel::IPort::EVENT_OUTPUT);
  struct Drop {
    corvel::IPort& port;
    std::shared_ptr<corvel::INoticeOverlapped> notice;
    ~Drop() {
      try {
        port.Unsubscribe(notice, 0);
      } catch (const pellard::CStdException&) {
      }
    }
  } drop{port, output};
  pellard::CStopWatch stall;
  std::size_t done = 0;
  while (done < length) {
    const unsigned piece = static_cast<unsigned>(std::min<std::size_t>(length - done, 0x10000));
    const unsigned taken = port.Write(data + done, piece);
    done += taken;
    if (taken > 0) stall.Reset();
    if (done == length) break;
    const std::int64_t waited = stall.GetElapsedMs();
    if (waited >= CTerminalDlg::kStallMs) THROW_WIN(kTerminalDlgSource, 1460);
    if (!wait(*output, static_cast<std::uint32_t>(CTerminalDlg::kStallMs - waited))) break;
  }
  return done;
}

// What the file send's worker uses: its own hold on the port, the file, and what it hands back.
struct FileSend {
  std::shared_ptr<corvel::IPort> port;
  pellard::ustring path;
  std::string suffix;
  pellard::CEvent stop;   // Cancel, Escape, or the terminal closing
  pellard::CEvent ended;  // set as the worker's last step
  std::atomic<std::uint64_t> sent{0};
  std::mutex mutex;
  pellard::ExceptionPtr error;  // under mutex
};

// Waits until the port has sent all it took; false when stopped first. Raises 1460 when it takes
// longer than kStallMs.
bool DrainOrStop(FileSend& send) {
  constexpr std::uint32_t kLookMs = 50;
  pellard::CStopWatch stall;
  while (!send.port->Drain(kLookMs)) {
    if (send.stop.IsSet()) return false;
    if (stall.GetElapsedMs() >= CTerminalDlg::kStallMs) THROW_WIN(kTerminalDlgSource, 1460);
  }
  return !send.stop.IsSet();
}

// Sends the bytes in pieces of about a quarter second of line time, each drained before the next,
// so a stop leaves at most one piece on its way (dropped) and the count is what surely went.
bool SendPieces(FileSend& send, const char* data, std::size_t length, std::size_t piece) {
  auto wait = [&send](pellard::Waitable& output, std::uint32_t ms) {
    return pellard::WaitAny({&output, &send.stop}, ms) != pellard::WAIT_OBJECT_0 + 1;
  };
  for (std::size_t at = 0; at < length; at += piece) {
    const std::size_t n = std::min(piece, length - at);
    if (WriteAll(*send.port, data + at, n, wait) < n || send.stop.IsSet() || !DrainOrStop(send)) {
      send.port->Purge(pellard::PURGE_TXABORT | pellard::PURGE_TXCLEAR);
      return false;
    }
    send.sent += n;
  }
  return true;
}

std::uint32_t FileSendThread(void* argument) {
  const std::unique_ptr<std::shared_ptr<FileSend>> hold(static_cast<std::shared_ptr<FileSend>*>(argument));
  FileSend& send = **hold;
  try {
    const std::size_t piece =
        std::clamp<std::size_t>(corvel::GetPortBaudRate(send.port) / 40, 64, CTerminalDlg::kFilePiece);
    pellard::CFile file(send.path, pellard::GENERIC_READ, pellard::FILE_SHARE_READ, nullptr, pellard::OPEN_EXISTING);
    std::vector<char> buffer(CTerminalDlg::kFilePiece);
    for (;;) {
      const std::size_t n = file.Read(buffer.data(), buffer.size());
      if (n == 0) {
        SendPieces(send, send.suffix.data(), send.suffix.size(), piece);
        break;
      }
      if (!SendPieces(send, buffer.data(), n, piece)) break;
    }
  } catch (const pellard::CStdException& e) {
    std::lock_guard lock(send.mutex);
    send.error = e.Clone();
  }
  send.ended.Set();
  return 0;
}
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CTerminalDlg, quilmet::CResizableDialog)
m.Message(WM_PORT_NOTICE, &CTerminalDlg::OnPortNotice);
m.OnTimer(&CTerminalDlg::OnTimer);
m.Message(qwl::WM_DESTROY, &CTerminalDlg::OnDestroy);
m.Control(qwl::BN_CLICKED, IDC_TERMINAL_SEND, &CTerminalDlg::SendLine);
m.Control(qwl::BN_CLICKED, IDC_TERMINAL_MENU, &CTerminalDlg::ShowMenu);
m.Command(ID_TERMINAL_CLEAR, &CTerminalDlg::ClearView);
m.Command(ID_TERMINAL_SEND_FILE, &CTerminalDlg::OnSendFile);
m.Command(ID_TERMINAL_XMODEM, &CTerminalDlg::OnXModem);
m.Command(ID_TERMINAL_ESCAPE, &CTerminalDlg::OnEscapeFunctions);
m.Command(ID_TERMINAL_PORT_SETTINGS, &CTerminalDlg::OnPortSettings);
m.Command(ID_TERMINAL_SIMPLE, &CTerminalDlg::OnSimpleMode);
m.CommandRange(ID_TERMINAL_SUFFIX_CRLF, ID_TERMINAL_SUFFIX_NONE, &CTerminalDlg::OnSuffix);
m.CommandRange(ID_TERMINAL_ASCII, ID_TERMINAL_HEX, &CTerminalDlg::OnViewMode);
m.CommandRange(ID_TERMINAL_SIZE_LARGEST, ID_TERMINAL_SIZE_SMALLEST, &CTerminalDlg::OnTextSize);
m.CommandRange(ID_TERMINAL_ROW_4, ID_TERMINAL_ROW_32, &CTerminalDlg::OnBytesPerRow);
m.Command(ID_TERMINAL_START_LOG, &CTerminalDlg::OnStartLogging);
m.Command(ID_TERMINAL_STOP_LOG, &CTerminalDlg::OnStopLogging);
m.UpdateCommand(ID_TERMINAL_SIMPLE, &CTerminalDlg::OnUpdateSimpleMode);
m.UpdateCommandRange(ID_TERMINAL_SUFFIX_CRLF, ID_TERMINAL_SUFFIX_NONE, &CTerminalDlg::OnUpdateSuffix);
m.UpdateCommandRange(ID_TERMINAL_ASCII, ID_TERMINAL_HEX, &CTerminalDlg::OnUpdateViewMode);
m.UpdateCommandRange(ID_TERMINAL_SIZE_LARGEST, ID_TERMINAL_SIZE_SMALLEST, &CTerminalDlg::OnUpdateTextSize);
m.UpdateCommandRange(ID_TERMINAL_ROW_4, ID_TERMINAL_ROW_32, &CTerminalDlg::OnUpdateBytesPerRow);
m.UpdateCommand(ID_TERMINAL_START_LOG, &CTerminalDlg::OnUpdateStartLogging);
m.UpdateCommand(ID_TERMINAL_STOP_LOG, &CTerminalDlg::OnUpdateStopLogging);
m.UpdateCommand(ID_TERMINAL_ESCAPE, &CTerminalDlg::OnUpdateAlways);
m.UpdateCommand(ID_TERMINAL_PORT_SETTINGS, &CTerminalDlg::OnUpdateAlways);
QWL_END_MESSAGE_MAP()

CTerminalDlg::CTerminalDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPort> port)
    : CResizableDialog(IDD_TERMINAL, pParent, IDI_TERMINAL, CorvelUIModule()),
      m_pPort(std::move(port)),
      m_edView(qwl::GetSysColor(qwl::COLOR_WINDOW)) {
  m_dwFlags |= 0x1;
  AddControl(IDC_TERMINAL_VIEW, 0, 0, 1, 1);
  AddControl(IDC_TERMINAL_COMMAND, 0, 1, 1, 0);
  AddControl(IDC_TERMINAL_SEND, 1, 1, 0, 0);
  AddControl(IDC_TERMINAL_MENU, 1, 1, 0, 0);
  AddControl(IDC_TERMINAL_STATUS, 0, 1, 1, 0);
  std::int32_t values[std::size(kSettings)];
  const pellard::ustring key = KeyName();
  for (std::size_t i = 0; i < std::size(kSettings); ++i) {
    pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, kSettings[i].name, values[i], kSettings[i].def);
  }
  m_bSimpleMode = values[0] != 0;
  m_nSuffix = values[1];
  m_bHex = values[2] != 0;
  m_nTextSize = values[3] >= -2 && values[3] <= 2 ? values[3] : 0;
  m_nBytesPerRow = CTerminalView::ValidBytesPerRow(values[4]);
  m_view.SetHex(m_bHex);
  m_view.SetBytesPerRow(m_nBytesPerRow);
}

CTerminalDlg::~CTerminalDlg() = default;

pellard::ustring CTerminalDlg::KeyName() const {
  pellard::ustring key;
  pellard::RegGetDefaultKeyName(nullptr, nullptr, L"private\\CTerminalDlg", key);
  return key;
}

void CTerminalDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_TERMINAL_VIEW, m_edView);
  qwl::DDX_Control(pDX, IDC_TERMINAL_COMMAND, m_cbCommand);
  qwl::DDX_Control(pDX, IDC_TERMINAL_SEND, m_btSend);
  qwl::DDX_Control(pDX, IDC_TERMINAL_MENU, m_btMenu);
  qwl::DDX_Control(pDX, IDC_TERMINAL_STATUS, m_indicators);
}

void CTerminalDlg::Subscribe() {
  for (const unsigned e : kTerminalDlgEvents) m_pPort->Subscribe(m_pNotice, e);
}

void CTerminalDlg::Unsubscribe() {
  if (m_pPort && m_pNotice) m_pPort->Unsubscribe(m_pNotice, 0);
}

qwl::BOOL CTerminalDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  try {
    if (m_pPort) {
      m_pNotice = corvel::INoticeMsg::CreateInstance(m_hWnd, WM_PORT_NOTICE, 0);
      Subscribe();
    }
    UpdateIndicators();
    ApplySimpleMode();
    ApplyFont();
  } catch (const pellard::CStdException&) {
    EndDialog(3);
    return qwl::FALSE;
  }
  m_edView.LimitText(0x7FFFFFFF);
  pellard::CIcon menuIcon;
  if (menuIcon.LoadFromResource(CorvelUIModule(), IDI_TERMINAL_MENU, pellard::GetSystemMetrics(qwl::SM_CXSMICON))) {
    m_btMenu.SetImage(menuIcon.GetHandle());
  }
  m_nTimer = SetTimer(kRefreshTimer, kRefreshMs);
  return qwl::TRUE;
}

void CTerminalDlg::OnDestroy() {
  try {
    Unsubscribe();
    if (m_log.IsOpen()) m_log.Close();
    const std::int32_t values[] = {m_bSimpleMode ? 1 : 0, m_nSuffix, m_bHex ? 1 : 0, m_nTextSize, m_nBytesPerRow};
    const pellard::ustring key = KeyName();
    for (std::size_t i = 0; i < std::size(kSettings); ++i) {
      pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, kSettings[i].name, values[i]);
    }
  } catch (const pellard::CStdException&) {
    // The terminal closes in any case; nothing here may keep it open.
  }
  if (m_nTimer) KillTimer(m_nTimer);
  m_nTimer = 0;
  CResizableDialog::OnDestroy();
}

void CTerminalDlg::Report(const pellard::CStdException& e, int line) {
  e.ReportError(m_hWnd, pellard::MB_ICONERROR, kTerminalDlgSource, line);
}

// --- receiving -------------------------------------------------------------------------------------

qwl::LRESULT CTerminalDlg::OnPortNotice(qwl::WPARAM wParam, qwl::LPARAM) {
  const unsigned event = static_cast<unsigned>(wParam & 0xFFFF);
  if (event == corvel::IPort::EVENT_FAILED) {
    EndDialog(qwl::IDCANCEL);
    return 0;
  }
  if (event == corvel::IPort::EVENT_LINE_STATUS) {
    UpdateIndicators();
    return 0;
  }
  if (event != corvel::IPort::EVENT_DATA && event != corvel::IPort::EVENT_DATA_TERMINAL) return 0;
  std::vector<std::uint8_t> chunk;
  try {
    const unsigned waiting = m_pPort->Read(nullptr, 0);
    if (waiting == 0) return 0;
    chunk.resize(waiting);
    chunk.resize(m_pPort->Read(chunk.data(), waiting));
  } catch (const pellard::CStdException&) {
    // A port that cannot be read is of no use to a terminal: say so, in the user's words, and close.
    Unsubscribe();
    MessageBox(TerminalDlgLoadText(IDS_PORT_READ_FAILED), {}, pellard::MB_ICONERROR);
    EndDialog(qwl::IDCANCEL);
    return 0;
  }
  if (chunk.empty()) return 0;
  if (m_log.IsOpen()) {
    try {
      m_log.Write(chunk.data(), chunk.size());
    } catch (const pellard::CStdException&) {
      // The log goes, the terminal keeps receiving.
      try {
        m_log.Close();
      } catch (const pellard::CStdException&) {
      }
      MessageBox(TerminalDlgLoadText(IDS_LOG_FAILED), {}, pellard::MB_ICONERROR);
    }
  }
  m_queue.push_back(std::move(chunk));
  return 0;
}

void CTerminalDlg::OnTimer(std::uintptr_t id) {
  if (id != kRefreshTimer || m_queue.empty()) return;
  std::vector<std::uint8_t> batch;
  for (const auto& chunk : m_queue) batch.insert(batch.end(), chunk.begin(), chunk.end());
  m_queue.clear();
  if (!batch.empty()) AppendToView(batch);
}

void CTerminalDlg::ApplyEdit(const TerminalViewEdit& edit) {
  // The control keeps lines apart by LF alone; a CR of its own is not shown.
  std::wstring text;
  text.reserve(edit.text.size());
  for (const wchar_t c : edit.text) {
    if (c != L'\r') text.push_back(c);
  }
  QPlainTextEdit* control = m_edView.textEdit();
  if (!control) return;
  if (edit.replace) {
    control->setPlainText(qwl::ToQ(text));
  } else {
    QTextCursor cursor(control->document());
    if (edit.dropHeadLines > 0) {
      cursor.movePosition(QTextCursor::Start);
      cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, static_cast<int>(edit.dropHeadLines));
      cursor.removeSelectedText();
    }
    cursor.movePosition(QTextCursor::End);
    if (edit.dropLastLine) {
      cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    }
    cursor.insertText(qwl::ToQ(text));
  }
  control->moveCursor(QTextCursor::End);
  control->ensureCursorVisible();
}

void CTerminalDlg::AppendToView(const std::vector<std::uint8_t>& bytes) { ApplyEdit(m_view.Append(bytes)); }

void CTerminalDlg::RefreshView() {
  m_view.SetHex(m_bHex);
  m_view.SetBytesPerRow(m_nBytesPerRow);
  ApplyEdit(m_view.Refresh());
}

void CTerminalDlg::ClearView() {
  m_view.Clear();
  ApplyEdit({true, 0, false, {}});
}

void CTerminalDlg::ApplyFont() {
  const QFont bold = pellard::GetGUIFonts().GetBoldFont();
  const int base = bold.pixelSize() > 0 ? bold.pixelSize() : pellard::CLogFont::GetDefaultHeight();
  const int height = static_cast<int>(base * 1.4) + 2 * m_nTextSize;
  QFont font = pellard::CLogFont::Make(L"Courier New", height, 700);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  m_edView.SetFont(font, qwl::TRUE);
}

void CTerminalDlg::UpdateIndicators() {
  if (!m_pPort) return;
  try {
    const auto status = m_pPort->GetLineStatus();
    if (!status) return;
    const bool adding = m_indicators.GetCount() == 0;
    for (unsigned i = 0; i < status->GetCount(); ++i) {
      const auto property = status->GetItem(i);
      if (!property) continue;
      const pellard::Variant value = property->GetValue();
      bool on = false;
      if (value.vt() == pellard::VT_BOOL) {
        on = value.boolVal() != 0;
      } else {
        pellard::Variant converted = value;
        on = pellard::VariantChangeType(0, pellard::VT_BOOL, converted, 0) &&
             converted.boolVal() == pellard::VARIANT_TRUE;
      }
      const int state = on ? CIndicators::STATE_ON : CIndicators::STATE_OFF;
      if (adding) {
        m_indicators.AddIndicator(property->GetId(), state);
      } else {
        m_indicators.SetIndicatorState(property->GetId(), state);
      }
    }
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
    EndDialog(qwl::IDCANCEL);
  }
}

// --- sending ----------------------------------------------------------------------------------------

void CTerminalDlg::SendBytes(const char* data, std::size_t length) {
  if (!m_pPort) return;
  WriteAll(*m_pPort, data, length, [this](pellard::Waitable& output, std::uint32_t ms) {
    qwl::UiWait::WaitFor(qwl::UiWait::Mode::PaintOnly, output, ms, this);
    return true;
  });
}

void CTerminalDlg::SendLine() {
  const pellard::ustring text = m_cbCommand.GetWindowText();
  if (!m_pPort) return;
  try {
    // The history keeps each text once, the latest on top, and outlives the terminal.
    if (!text.empty()) m_cbCommand.AddStringUnique(text.c_str());
    const auto line = terminal_line::Build(text, m_nSuffix, KeyDown(qwl::VK_CONTROL), KeyDown(qwl::VK_MENU));
    if (line.tooLong) {
      MessageBox(pellard::ustring::format(TerminalDlgLoadText(IDS_LINE_TOO_LONG).c_str(), unsigned{terminal_line::kMaxFramed}),
                 {}, pellard::MB_ICONERROR);
      return;
    }
    qwl::CWaitCursor wait;
    SendBytes(line.bytes.data(), line.bytes.size());
    m_cbCommand.SetWindowText(L"");
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
  }
}

void CTerminalDlg::SendChar(std::uint8_t byte) {
  if (!m_pPort) return;
  try {
    const char c = static_cast<char>(byte);
    SendBytes(&c, 1);
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
    EndDialog(qwl::IDCANCEL);
  }
}

void CTerminalDlg::SendFile(const pellard::ustring& path) {
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, KeyName(), L"FilePath", path);
  if (!m_pPort) return;
  // The file goes out on a worker under a tip whose Cancel (or Escape) stops it; what the port
  // had taken but not yet sent is dropped, so the peer gets a prefix of the file and nothing after.
  auto send = std::make_shared<FileSend>();
  send->port = m_pPort;
  send->path = path;
  send->suffix = std::string(terminal_line::Suffix(m_nSuffix));
  {
    pellard::CTipDlg tip(this, pellard::CTranslatorInstance::Ref().Xlate(L"Sending file..."), false, nullptr,
                         &FileSendThread, new std::shared_ptr<FileSend>(send), 0);
  }
  const bool stopped = !send->ended.IsSet();
  send->stop.Set();
  auto drop = [this] {
    try {
      m_pPort->Purge(pellard::PURGE_TXABORT | pellard::PURGE_TXCLEAR);
    } catch (const pellard::CStdException&) {
    }
  };
  // The purge also ends the worker's wait for the port to drain; the second one drops what it
  // may have handed over meanwhile.
  if (stopped) drop();
  qwl::UiWait::WaitFor(qwl::UiWait::Mode::PaintOnly, send->ended, pellard::INFINITE, this);
  if (stopped) drop();
  m_indicators.SetNote(pellard::ustring::format(
      pellard::CTranslatorInstance::Ref().Xlate(stopped ? L"Send stopped: %llu bytes sent" : L"%llu bytes sent").c_str(),
      static_cast<unsigned long long>(send->sent.load())));
  pellard::ExceptionPtr error;
  {
    std::lock_guard lock(send->mutex);
    error = send->error;
  }
  if (error) {
    try {
      error->Throw();
    } catch (const pellard::CStdException& e) {
      Report(e, __LINE__);
    }
  }
}

qwl::BOOL CTerminalDlg::PreTranslateMessage(qwl::MSG* msg) {
  if (msg->message == qwl::WM_KEYDOWN) {
    const auto vk = static_cast<qwl::UINT>(msg->wParam);
    if (m_bSimpleMode && IsSimpleModeKey(vk)) {
      SendChar(static_cast<std::uint8_t>(vk));
      return qwl::TRUE;
    }
    if (!m_bSimpleMode && vk == qwl::VK_RETURN) {
      qwl::Window* target = qwl::Window::FromHandle(msg->hwnd);
      if (target && (target == &m_cbCommand || m_cbCommand.IsChild(target))) SendLine();
      return qwl::TRUE;
    }
  } else if (msg->message == qwl::WM_CHAR) {
    const auto c = static_cast<qwl::UINT>(msg->wParam);
    if (c == 12) {
      ClearView();
      return qwl::TRUE;
    }
    if (m_bSimpleMode) {
      SendChar(static_cast<std::uint8_t>(c & 0xFF));
      return qwl::TRUE;
    }
  }
  return CResizableDialog::PreTranslateMessage(msg);
}

// --- the menu ---------------------------------------------------------------------------------------

void CTerminalDlg::ShowMenu() {
  const auto menu = qwl::LoadMenu(CorvelUIModule(), IDR_TERMINAL_MENU);
  if (!menu) return;
  pellard::XlateMenu(menu.get());
  qwl::MenuModel* popup = menu->GetSubMenu(0);
  if (!popup) return;
  const auto grey = [&](qwl::UINT id, auto&& has) {
    bool available = false;
    try {
      available = m_pPort && has();
    } catch (const pellard::CStdException&) {
    }
    if (!available) popup->EnableMenuItem(id, qwl::MF_BYCOMMAND | qwl::MF_GRAYED);
  };
  grey(ID_TERMINAL_ESCAPE, [&] { return m_pPort->EscapeFunction(nullptr, nullptr) != nullptr; });
  grey(ID_TERMINAL_PORT_SETTINGS, [&] { return m_pPort->GetProperties() != nullptr; });
  qwl::Window* owner = this;
  while (owner->GetStyle() & qwl::WS_CHILD) {
    qwl::Window* parent = owner->GetParent();
    if (!parent) break;
    owner = parent;
  }
  qwl::RECT button;
  m_btMenu.GetWindowRect(&button);
  // Touch-sized rows and marks.
  quilmet::CCustomMenu custom;
  custom.Attach(menu.get());
  qwl::TrackPopupMenu(popup, qwl::TPM_RIGHTALIGN | qwl::TPM_BOTTOMALIGN, button.right, button.top, owner);
  custom.Detach();
}

void CTerminalDlg::OnUpdateAlways(qwl::CCmdUI* ui) {
  // Greyed (or not) when the menu was built; the walk must not undo it.
  (void)ui;
}

void CTerminalDlg::ApplySimpleMode() {
  m_cbCommand.EnableWindow(!m_bSimpleMode);
  m_btSend.EnableWindow(!m_bSimpleMode);
}

void CTerminalDlg::OnSimpleMode() {
  m_bSimpleMode = !m_bSimpleMode;
  ApplySimpleMode();
}

void CTerminalDlg::OnSuffix(qwl::UINT id) { m_nSuffix = ValueOf(kSuffixes, id, 0); }

void CTerminalDlg::OnViewMode(qwl::UINT id) {
  m_bHex = id == ID_TERMINAL_HEX;
  RefreshView();
}

void CTerminalDlg::OnTextSize(qwl::UINT id) {
  m_nTextSize = ValueOf(kTextSizes, id, 0);
  ApplyFont();
}

void CTerminalDlg::OnBytesPerRow(qwl::UINT id) {
  m_nBytesPerRow = ValueOf(kRowLengths, id, 32);
  RefreshView();
}

void CTerminalDlg::OnUpdateSimpleMode(qwl::CCmdUI* ui) { ui->SetCheck(m_bSimpleMode ? 1 : 0); }
void CTerminalDlg::OnUpdateSuffix(qwl::CCmdUI* ui) {
  const int suffix = m_nSuffix >= 0 && m_nSuffix <= 3 ? m_nSuffix : 0;
  ui->SetRadio(ValueOf(kSuffixes, ui->m_nID, -1) == suffix);
}
void CTerminalDlg::OnUpdateViewMode(qwl::CCmdUI* ui) { ui->SetRadio((ui->m_nID == ID_TERMINAL_HEX) == m_bHex); }
void CTerminalDlg::OnUpdateTextSize(qwl::CCmdUI* ui) { ui->SetRadio(ValueOf(kTextSizes, ui->m_nID, 99) == m_nTextSize); }
void CTerminalDlg::OnUpdateBytesPerRow(qwl::CCmdUI* ui) {
  ui->SetRadio(ValueOf(kRowLengths, ui->m_nID, 0) == m_nBytesPerRow);
}
void CTerminalDlg::OnUpdateStartLogging(qwl::CCmdUI* ui) { ui->Enable(!m_log.IsOpen()); }
void CTerminalDlg::OnUpdateStopLogging(qwl::CCmdUI* ui) { ui->Enable(m_log.IsOpen()); }

void CTerminalDlg::OnSendFile() {
  pellard::ustring last;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, KeyName(), L"FilePath", last);
  qwl::FileDialogRequest request;
  request.open = true;
  request.initialName = last;
  request.flags = qwl::OFN_FILEMUSTEXIST | qwl::OFN_HIDEREADONLY;
  request.filter = TerminalDlgLoadText(IDS_FILTER_SCRIPTS);
  request.parent = this;
  const auto chosen = qwl::FileDialogSlot::Get()->Run(request);
  if (chosen) SendFile(*chosen);
}

void CTerminalDlg::OnXModem() {
  if (!m_pPort) return;
  pellard::ustring last;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, KeyName(), L"FilePathX", last);
  qwl::FileDialogRequest request;
  request.open = true;
  request.initialName = last;
  request.flags = qwl::OFN_FILEMUSTEXIST | qwl::OFN_HIDEREADONLY;
  request.filter = TerminalDlgLoadText(IDS_ALL_FILES_FILTER);
  request.parent = this;
  const auto chosen = qwl::FileDialogSlot::Get()->Run(request);
  if (!chosen) return;
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, KeyName(), L"FilePathX", *chosen);
  // The transfer's answers are the sender's: the terminal takes none of them.
  Unsubscribe();
  try {
    run_XMODEMFileTransferDlg(this, m_pPort, *chosen);
  } catch (...) {
    Subscribe();
    throw;
  }
  Subscribe();
}

void CTerminalDlg::OnEscapeFunctions() {
  if (m_pPort) run_EscapeDlg(this, m_pPort);
}

void CTerminalDlg::OnPortSettings() {
  if (!m_pPort) return;
  try {
    const auto settings = m_pPort->GetProperties();
    if (!settings) return;
    if (run_PropertiesDlg(this, settings, TerminalDlgLoadText(IDS_PORT_SETTINGS)) == qwl::IDOK) m_pPort->SetProperties(settings);
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
  }
}

void CTerminalDlg::OnStartLogging() {
  if (m_log.IsOpen()) return;
  try {
    pellard::ustring last;
    pellard::RegGetValue(pellard::HKEY_CURRENT_USER, KeyName(), L"LogFilePath", last);
    qwl::FileDialogRequest request;
    request.open = false;
    request.defaultExt = TerminalDlgLoadText(IDS_LOG_EXTENSION);
    request.initialName = last;
    request.flags = qwl::OFN_HIDEREADONLY;
    request.filter = TerminalDlgLoadText(IDS_FILTER_LOG);
    request.parent = this;
    const auto chosen = qwl::FileDialogSlot::Get()->Run(request);
    if (!chosen) return;
    std::uint32_t creation = pellard::CREATE_ALWAYS;
    if (pellard::CFile::FileExists(*chosen)) {
      const int answer = MessageBox(pellard::ustring::format(TerminalDlgLoadText(IDS_LOG_REPLACE).c_str(), chosen->c_str()), {},
                                    pellard::MB_YESNOCANCEL | pellard::MB_ICONQUESTION);
      if (answer == qwl::IDCANCEL) return;
      if (answer == qwl::IDNO) creation = pellard::OPEN_ALWAYS;
    }
    m_log.Open(*chosen, pellard::GENERIC_WRITE, pellard::FILE_SHARE_READ, nullptr, creation);
    if (creation == pellard::OPEN_ALWAYS) m_log.SeekToEnd();
    pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, KeyName(), L"LogFilePath", *chosen);
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
  }
}

void CTerminalDlg::OnStopLogging() {
  try {
    if (m_log.IsOpen()) m_log.Close();
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
  }
}

int run_TerminalDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPort> port, int) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CTerminalDlg dlg(pParent, std::move(port));
  return static_cast<int>(dlg.DoModal());
}
