#include "tessanlib/status/res/StateResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/status/res/StatusResources.h"

namespace tessanlib::status {

namespace {

const pellard::StringRow kStateResourcesStrings[] = {
    // Data link page.
    {IDS_DATALINK, L"Data Link"},
    {3834, L"Port"},
    {3305, L"Decoder"},
    {3306, L"Ref Station"},
    {3307, L"Link Quality, %"},
    {3314, L"Data Link Delay, sec"},
    {3315, L"Received Messages"},
    {3316, L"Corrupted Messages"},
    {3657, L"RSSI, dBm"},
    {3658, L"Signal Quality, %"},
    {3901, L"Remote Address"},
    // Both lists.
    {IDS_PARAMETER, L"Parameter"},
    {IDS_VALUE, L"Value"},
    // PPP page: the L-band block.
    {3811, L"Carrier Frequency, Hz"},
    {3488, L"Symbol Rate"},
    {3812, L"Service ID, hex"},
    {3813, L"Scrambler Vector, hex"},
    {3814, L"Current Frequency, Hz"},
    {3815, L"Signal Quality, dB"},
    {3816, L"Signal to Noise Ratio, dB*Hz"},
    {3817, L"Message Age, sec"},
    {3818, L"Decoded Service, hex"},
    {3819, L"Active Service"},
    {3820, L"Bit Error Rate, %"},
    {3821, L"Tracking Status"},
    {3222, L"None"},
    {3059, L"OmniSTAR"},
    {3822, L"Calyra Live via L-Band"},
    {3143, L"On"},
    {3144, L"Off"},
    // Miscellaneous page.
    {3733, L"Tracking Time"},
    {3734, L"Oscillator Offset, ppm"},
    {3932, L"Clock Offset, ms"},
    {3735, L"Clock Derivative, ppm"},
    {3828, L"Scintillations Activity"},
    {3829, L"Number of IS Affected Satellites"},
    {3890, L"Auto Seed"},
    {3953, L"Spoofing"},
    {3956, L"External Antenna DC Status"},
    {3957, L"HD Antenna DC Status"},
    {3448, L"Low"},
    {3830, L"Moderate"},
    {3450, L"High"},
    {3641, L"Option disabled"},
    {3954, L"No data"},
    {3104, L"Yes"},
    {3103, L"No"},
    {3955, L"Probability"},
    {3239, L"Error"},
    // Real-time logging page and its settings.
    {IDS_START_LOGGING, L"Start Logging"},
    {IDS_STOP_LOGGING, L"Stop Logging"},
    {3737, L"Incrementing Counter"},
    {3738, L"Date & Time"},
    {3739, L"Min(s)"},
    {3740, L"Hour(s)"},
    {3741, L"Day(s)"},
};

// Report lists without sorting headers; owner-drawn rows take colours per row or cell.
constexpr qwl::DWORD kReportList = qwl::LVS_REPORT | 0x8000 | 0x800 | qwl::WS_BORDER;
constexpr qwl::DWORD kDrawnList = kReportList | qwl::LVS_OWNERDRAWFIXED;

qwl::DialogTemplate StateResourcesPage(qwl::UINT id, const wchar_t* caption, int cx, int cy) {
  return qwl::tmpl::Dialog(id, cx, cy, caption, qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT);
}

qwl::DialogTemplate StateResourcesListPage(qwl::UINT id, const wchar_t* caption, qwl::UINT list, qwl::DWORD style) {
  qwl::DialogTemplate t = StateResourcesPage(id, caption, 160, 140);
  t.controls.push_back(qwl::tmpl::Control(L"", int(list), L"SysListView32", qwl::tmpl::kChild | style, 2, 2, 156, 136));
  return t;
}

// Portrait: output path, raw measurement and statistics stacked, the three buttons on two rows
// ("Start Logging" across the page, the two that choose what is logged under it): the handheld's
// page is too narrow for their texts side by side, so the rows stand closer than in landscape to
// leave the second row room. Landscape: the path across the top, measurement and statistics side
// by side, the buttons in one row. The edits and the check box fill their rows: they grow with the
// page and shrink with it on the handheld, where the sheet is narrower than its widest page.
qwl::DialogTemplate LoggingTemplate(bool wide) {
  using namespace qwl::tmpl;
  const int w = wide ? 250 : 160;
  qwl::DialogTemplate t = StateResourcesPage(wide ? IDD_STATUS_LOGGING_WIDE : IDD_STATUS_LOGGING, L"Logging", w, wide ? 110 : 140);
  auto& c = t.controls;
  // Where a row's top lies in its group, and how far the rows of a group are apart.
  const int field = wide ? 10 : 9, gap = wide ? 14 : 13, line = wide ? 11 : 9;
  const int pathH = wide ? 38 : 36;
  c.push_back(GroupBox(L"Output Path", int(IDC_LOG_PATH_GROUP), 2, 0, w - 4, pathH));
  c.push_back(EditText(int(IDC_LOG_PATH), 6, field, w - 30, 12));
  c.push_back(PushButton(L"...", int(IDC_LOG_BROWSE), w - 22, field, 16, 12));
  c.push_back(AutoCheckBox(L"Multiple Files", int(IDC_LOG_MULTIPLE), 6, field + gap, w - 66, 10));
  c.push_back(PushButton(L"Settings", int(IDC_LOG_SETTINGS), w - 56, field + gap - 1, 50, 12));
  const int gx = 2, gy = pathH + 2, gw = wide ? 120 : w - 4, gh = wide ? 36 : 34;
  const int first = gy + field - 1, second = first + 13;  // the tops of the two edit rows
  c.push_back(GroupBox(L"Raw Measurement", int(IDC_LOG_RAW_GROUP), gx, gy, gw, gh));
  c.push_back(LText(L"Elevation Mask, deg:", -1, gx + 4, first + 2, 70, 9));
  c.push_back(EditText(int(IDC_LOG_ELEVATION), gx + 76, first, gw - 88, 12, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP));
  c.push_back(Control(L"", int(IDC_LOG_ELEVATION_SPIN), L"msctls_updown32",
                      kChild | qwl::UDS_AUTOBUDDY | qwl::UDS_SETBUDDYINT | qwl::UDS_ALIGNRIGHT, gx + gw - 12, first,
                      8, 12));
  c.push_back(LText(L"Period, s:", -1, gx + 4, second + 2, 40, 9));
  // On a full-width group the period's field stands under the mask's; a narrow group has no room
  // for that beside "Default".
  c.push_back(wide ? EditText(int(IDC_LOG_PERIOD), gx + 46, second, gw - 90, 12)
                   : EditText(int(IDC_LOG_PERIOD), gx + 76, second, gw - 120, 12));
  c.push_back(AutoCheckBox(L"Default", int(IDC_LOG_DEFAULT), gx + gw - 40, second + 1, 36, 10));
  const int sx = wide ? 124 : 2, sy = wide ? gy : gy + gh + 2, sw = wide ? w - 126 : w - 4;
  c.push_back(GroupBox(L"Statistics", int(IDC_LOG_STATS_GROUP), sx, sy, sw, 3 * line + (wide ? 11 : 10)));
  const wchar_t* labels[] = {L"Bytes Written:", L"Data Transfer Rate, bits/s:", L"Elapsed Time:"};
  const qwl::UINT values[] = {IDC_LOG_BYTES, IDC_LOG_RATE, IDC_LOG_ELAPSED};
  for (int i = 0; i < 3; ++i) {
    c.push_back(LText(labels[i], -1, sx + 4, sy + field + i * line, 90, 9));
    c.push_back(LText(L"", int(values[i]), sx + 96, sy + field + i * line, sw - 100, 9));
  }
  if (wide) {
    const int by = 94, bw = (w - 8) / 3;
    c.push_back(PushButton(L"Start Logging", int(IDC_LOG_START), 2, by, bw, 14));
    c.push_back(PushButton(L"Logging Messages", int(IDC_LOG_MESSAGES), 4 + bw, by, bw, 14));
    c.push_back(PushButton(L"Site Parameters", int(IDC_LOG_SITE), 6 + 2 * bw, by, bw, 14));
  } else {
    const int by = 140 - 27, bw = (w - 6) / 2;
    c.push_back(PushButton(L"Start Logging", int(IDC_LOG_START), 2, by, w - 4, 12));
    c.push_back(PushButton(L"Logging Messages", int(IDC_LOG_MESSAGES), 2, by + 14, bw, 12));
    c.push_back(PushButton(L"Site Parameters", int(IDC_LOG_SITE), 4 + bw, by + 14, bw, 12));
  }
  return t;
}

qwl::DialogTemplate StateResourcesFilesTemplate() {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t = Dialog(IDD_LOGGING_FILES, 150, 108, L"Multiple Files Settings");
  auto& c = t.controls;
  c.push_back(LText(L"Prefix:", -1, 4, 6, 56, 9));
  c.push_back(EditText(int(IDC_FILES_PREFIX), 62, 4, 84, 12));
  c.push_back(LText(L"Suffix:", -1, 4, 21, 56, 9));
  c.push_back(ComboBox(int(IDC_FILES_SUFFIX), 62, 19, 84, 60));
  c.push_back(LText(L"Initial Value:", -1, 4, 36, 56, 9));
  c.push_back(EditText(int(IDC_FILES_COUNTER), 62, 34, 84, 12, qwl::ES_NUMBER | qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP));
  c.push_back(LText(L"New File Every:", -1, 4, 51, 56, 9));
  c.push_back(EditText(int(IDC_FILES_EVERY), 62, 49, 40, 12, qwl::ES_NUMBER | qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP));
  c.push_back(ComboBox(int(IDC_FILES_UNIT), 104, 49, 42, 60));
  c.push_back(AutoCheckBox(L"Overwrite Existing Files", int(IDC_FILES_OVERWRITE), 4, 66, 142, 10));
  c.push_back(DefPushButton(L"OK", qwl::IDOK, 36, 88, 52, 14));
  c.push_back(PushButton(L"Cancel", qwl::IDCANCEL, 94, 88, 52, 14));
  return t;
}

// A green "D" in a box: the link the receiver marked as its differential source.
void DrawMarkIcon(QPainter& p, double u) {
  p.setPen(QPen(QColor(0x00, 0x70, 0x00), 1.0 * u));
  p.setBrush(QColor(0xE0, 0xF5, 0xE0));
  p.drawRect(QRectF(1 * u, 1 * u, 14 * u, 14 * u));
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(static_cast<int>(11 * u));
  p.setFont(font);
  p.drawText(QRectF(0, 0, 16 * u, 16 * u), Qt::AlignCenter, QStringLiteral("D"));
}

}  // namespace

void EnsureStateResources() {
  static const bool added = [] {
    EnsureStatusResources();
    pellard::RegisterStringTable(kModuleName, kStateResourcesStrings);
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(StateResourcesListPage(IDD_STATUS_DATALINK, L"Data Link", IDC_DATALINK_LIST, kReportList));
      module->AddTemplate(StateResourcesListPage(IDD_STATUS_PPP, L"PPP", IDC_STATE_LIST, kDrawnList));
      module->AddTemplate(StateResourcesListPage(IDD_STATUS_MISC, L"Misc", IDC_STATE_LIST, kDrawnList | qwl::LVS_OWNERDATA));
      module->AddTemplate(LoggingTemplate(false));
      module->AddTemplate(LoggingTemplate(true));
      module->AddTemplate(StateResourcesFilesTemplate());
      module->AddIcon(IDI_DATALINK_MARK, qwl::DrawnIcon(&DrawMarkIcon));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::status
