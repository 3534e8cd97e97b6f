#include "corvelui/TerminalResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/wintypes.h>

#include <pellard/stringtable.h>

#include "corvelui/CorvelUIApp.h"

namespace {

using namespace qwl::tmpl;

const pellard::StringRow kTerminalResourcesStrings[] = {
    {IDS_PORT_SETTINGS, L"Port Settings"},
    {IDS_SUCCESS, L"Success"},
    {IDS_FILTER_SCRIPTS,
     L"ZQK Script Files (*.zqk)|*.zqk|WYK Script Files (*.wyk)|*.wyk|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"},
    {IDS_LOG_EXTENSION, L".log"},
    {IDS_FILTER_LOG, L"Log Files (*.log)|*.log|All Files (*.*)|*.*||"},
    {IDS_PARAMETER, L"Parameter"},
    {IDS_FUNCTION_DONE, L"\"%ls\" function has been successfully executed."},
    {IDS_LOG_REPLACE, L"\"%ls\" already exists. Do you want to replace it? Yes - Replace, No - Append."},
    {IDS_XMODEM_CANCEL, L"Are you sure that you want to cancel the file uploading?"},
    {IDS_XMODEM_FAILED, L"File transfer error."},
    {IDS_LINE_TOO_LONG,
     L"The command is too long to be sent in a frame: at most %u bytes, line ending included. Nothing was sent."},
    {IDS_LOG_FAILED, L"Logging has stopped: the log file could not be written."},
    {IDS_PORT_READ_FAILED, L"The port cannot be read any more. The terminal closes."},
};
const pellard::StringTableRegistrar kTerminalResourcesStringRegistrar(kCorvelUIModuleName, kTerminalResourcesStrings);

qwl::IconResource Dot(QColor fill) {
  return qwl::DrawnIcon([fill](QPainter& p, double u) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fill.darker(150), 0.8 * u));
    p.setBrush(fill);
    p.drawEllipse(QPointF(8 * u, 8 * u), 4.5 * u, 4.5 * u);
  });
}

// The frame every template of these dialogs shares.
qwl::DialogTemplate Frame(unsigned id, int cx, int cy, const wchar_t* caption) {
  return qwl::tmpl::Dialog(id, cx, cy, caption);
}

qwl::DialogTemplate Terminal() {
  qwl::DialogTemplate t = Frame(IDD_TERMINAL, 155, 180, L"Terminal");
  t.controls = {
      EditText(IDC_TERMINAL_VIEW, 0, 0, 155, 150,
               qwl::ES_MULTILINE | qwl::ES_READONLY | qwl::WS_VSCROLL | qwl::ES_AUTOVSCROLL | qwl::WS_BORDER),
      ComboBox(IDC_TERMINAL_COMMAND, 0, 152, 115, 80, qwl::CBS_DROPDOWN | qwl::CBS_AUTOHSCROLL | qwl::WS_TABSTOP),
      PushButton(L"Send", IDC_TERMINAL_SEND, 116, 152, 22, 13, qwl::BS_OWNERDRAW | qwl::WS_TABSTOP),
      PushButton(L"Menu", IDC_TERMINAL_MENU, 139, 152, 16, 13, qwl::BS_OWNERDRAW | qwl::WS_TABSTOP),
      LText(L"", IDC_TERMINAL_STATUS, 0, 167, 155, 13),
  };
  return t;
}

qwl::DialogTemplate Escape(unsigned id, int cx, int cy) {
  qwl::DialogTemplate t = Frame(id, cx, cy, L"Escape");
  const int listH = (cy - 56) / 2;
  t.controls = {
      LText(L"Function:", -1, 4, 6, 32, 10),
      ComboBox(IDC_ESCAPE_FUNCTION, 36, 4, cx - 76, 80),
      PushButton(L"Exec", IDC_ESCAPE_EXEC, cx - 36, 4, 32, 13),
      LText(L"Input Parameters:", IDC_ESCAPE_INPUT_LABEL, 4, 22, cx - 8, 10),
      Control(L"", IDC_ESCAPE_INPUT, L"SysListView32", kChild | qwl::WS_BORDER | qwl::LVS_REPORT | qwl::WS_TABSTOP, 4,
              33, cx - 8, listH),
      LText(L"Output Parameters:", IDC_ESCAPE_OUTPUT_LABEL, 4, 36 + listH, cx - 8, 10),
      Control(L"", IDC_ESCAPE_OUTPUT, L"SysListView32", kChild | qwl::WS_BORDER | qwl::LVS_REPORT | qwl::WS_TABSTOP,
              4, 47 + listH, cx - 8, listH),
  };
  return t;
}

qwl::DialogTemplate Upload(unsigned id, int cx, int cy) {
  qwl::DialogTemplate t = Frame(id, cx, cy, L"File Uploading");
  const int w = cx - 8, label = 44, edit = w - label - 10;
  const qwl::DWORD ro = qwl::ES_AUTOHSCROLL | qwl::ES_READONLY;
  t.controls = {
      GroupBox(L"File Info", IDC_XMODEM_FILE_GROUP, 4, 4, w, 44),
      LText(L"Name:", -1, 9, 17, label, 10),
      EditText(IDC_XMODEM_NAME, 9 + label, 15, edit, 12, ro),
      LText(L"Size, bytes:", -1, 9, 32, label, 10),
      EditText(IDC_XMODEM_SIZE, 9 + label, 30, edit, 12, ro),
      GroupBox(L"Progress", IDC_XMODEM_PROGRESS_GROUP, 4, 52, w, 60),
      LText(L"Elapsed:", -1, 9, 65, label, 10),
      EditText(IDC_XMODEM_ELAPSED, 9 + label, 63, edit, 12, ro),
      LText(L"Remaining:", -1, 9, 80, label, 10),
      EditText(IDC_XMODEM_REMAINING, 9 + label, 78, edit, 12, ro),
      Control(L"", IDC_XMODEM_PROGRESS, L"msctls_progress32", kChild | qwl::WS_BORDER, 9, 95, w - 10, 10),
  };
  return t;
}

std::shared_ptr<qwl::MenuModel> TerminalMenu() {
  using qwl::MF_POPUP;
  using qwl::MF_SEPARATOR;
  const qwl::MenuSpec sep(L"", 0, MF_SEPARATOR);
  return qwl::BuildMenu({{L"Terminal", 0, MF_POPUP,
                          {
                              {L"Clear View\tCtrl+L", ID_TERMINAL_CLEAR},
                              sep,
                              {L"Send File", ID_TERMINAL_SEND_FILE},
                              {L"Send File (XMODEM Protocol)", ID_TERMINAL_XMODEM},
                              sep,
                              {L"Escape Functions", ID_TERMINAL_ESCAPE},
                              {L"Port Settings", ID_TERMINAL_PORT_SETTINGS},
                              sep,
                              {L"Simple Mode", ID_TERMINAL_SIMPLE},
                              {L"Commands Suffix", 0, MF_POPUP,
                               {{L"\\r\\n (CR/LF)", ID_TERMINAL_SUFFIX_CRLF},
                                {L"\\r (CR)", ID_TERMINAL_SUFFIX_CR},
                                {L"\\n (LF)", ID_TERMINAL_SUFFIX_LF},
                                {L"None", ID_TERMINAL_SUFFIX_NONE}}},
                              sep,
                              {L"ASCII", ID_TERMINAL_ASCII},
                              {L"HEX", ID_TERMINAL_HEX},
                              {L"Text Size", 0, MF_POPUP,
                               {{L"Largest", ID_TERMINAL_SIZE_LARGEST},
                                {L"Larger", ID_TERMINAL_SIZE_LARGER},
                                {L"Normal", ID_TERMINAL_SIZE_NORMAL},
                                {L"Smaller", ID_TERMINAL_SIZE_SMALLER},
                                {L"Smallest", ID_TERMINAL_SIZE_SMALLEST}}},
                              {L"Bytes in a Row (HEX Mode)", 0, MF_POPUP,
                               {{L"&4", ID_TERMINAL_ROW_4},
                                {L"&8", ID_TERMINAL_ROW_8},
                                {L"&16", ID_TERMINAL_ROW_16},
                                {L"&32", ID_TERMINAL_ROW_32}}},
                              sep,
                              {L"Start Logging", ID_TERMINAL_START_LOG},
                              {L"Stop Logging", ID_TERMINAL_STOP_LOG},
                          }}});
}

}  // namespace

void RegisterTerminalResources(qwl::ResourceModule& module) {
  module.AddIcon(IDI_DOT_GREY, Dot(QColor(0x9E, 0x9E, 0x9E)));
  module.AddIcon(IDI_DOT_RED, Dot(QColor(0xE0, 0x20, 0x20)));
  module.AddIcon(IDI_DOT_GREEN, Dot(QColor(0x20, 0xB0, 0x30)));
  module.AddTemplate(Terminal());
  module.AddTemplate(Escape(IDD_ESCAPE_PORTRAIT, 155, 180));
  module.AddTemplate(Escape(IDD_ESCAPE_WIDE, 210, 130));
  module.AddTemplate(Upload(IDD_XMODEM_PORTRAIT, 155, 180));
  module.AddTemplate(Upload(IDD_XMODEM_WIDE, 210, 130));
  module.AddMenu(IDR_TERMINAL_MENU, std::make_shared<qwl::MenuTemplate>(TerminalMenu()));
}
