#include "tessanlib/sensors/SensorsResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::sensors {

namespace {

using namespace qwl::tmpl;

const pellard::StringRow kSensorsResourcesStrings[] = {
    {IDS_PULSES_CAPTION, L"Input & Output Pulses"},
    {IDS_ON, L"On"},
    {IDS_OFF, L"Off"},
    {IDS_PPS, L"PPS"},
    {IDS_EVENT, L"Event"},
    {IDS_HEADING, L"Heading"},
    {IDS_INCLINATION, L"Inclination"},
    {IDS_DIR_N, L"N"},
    {IDS_DIR_NE, L"NE"},
    {IDS_DIR_E, L"E"},
    {IDS_DIR_SE, L"SE"},
    {IDS_DIR_S, L"S"},
    {IDS_DIR_SW, L"SW"},
    {IDS_DIR_W, L"W"},
    {IDS_DIR_NW, L"NW"},
    {IDS_MAG_FIELD, L"Mag. Field: %u \u00B5T"},
    {IDS_CALIBRATION_REQUIRED, L"Calibration Required"},
    {IDS_METRES, L"m"},
    {IDS_TILT, L"Tilt:"},
};

// A drop-down list stands taller than an edit of 12 units: its row takes at least this many, so
// the list does not reach over the next row on a page whose rows are closer.
constexpr int kListRow = 14;

// One template of a page: the rows run down at a fixed step, a list's row at least kListRow,
// labels left of their fields.
class PageBuilder {
 public:
  // labelCx: the labels' width in dialog units.
  PageBuilder(qwl::UINT id, int cx, int cy, const wchar_t* caption, int step, int labelCx)
      : m_t(Dialog(id, cx, cy, caption, qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT)),
        m_cx(cx),
        m_step(step),
        m_labelCx(labelCx) {}

  void Check(const wchar_t* text, qwl::UINT id, int indent = 0) {
    m_t.controls.push_back(
        AutoCheckBox(text, int(id), m_x + 4 + indent, m_y, m_cx - 8 - 2 * indent, 10, qwl::WS_TABSTOP));
    m_y += m_step;
  }
  void Field(const wchar_t* label, qwl::UINT labelId, qwl::ControlTemplate field, int indent = 0, int step = 0) {
    const int labelCx = m_labelCx;
    m_t.controls.push_back(LText(label, int(labelId), m_x + 4 + indent, m_y + 2, labelCx - indent, 8));
    field.x = m_x + 4 + labelCx;
    field.y = m_y;
    field.cx = m_cx - 8 - labelCx - indent;
    m_t.controls.push_back(std::move(field));
    m_y += std::max(m_step, step);
  }
  void Edit(const wchar_t* label, qwl::UINT labelId, qwl::UINT id, bool readOnly = false, int indent = 0) {
    Field(label, labelId,
          EditText(int(id), 0, 0, 0, 12, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP | (readOnly ? qwl::ES_READONLY : 0)),
          indent);
  }
  void List(const wchar_t* label, qwl::UINT labelId, qwl::UINT id, int indent = 0) {
    Field(label, labelId, ComboBox(int(id), 0, 0, 0, 70), indent, kListRow);
  }
  void FullList(qwl::UINT id, int indent) {
    m_t.controls.push_back(ComboBox(int(id), m_x + 4 + indent, m_y, m_cx - 8 - 2 * indent, 70));
    m_y += std::max(m_step, kListRow);
  }
  void Button(const wchar_t* text, qwl::UINT id, int indent) {
    m_t.controls.push_back(PushButton(text, int(id), m_x + 4 + indent, m_y, m_cx - 8 - 2 * indent, 12));
    m_y += m_step;
  }
  // A column from x, cx wide, its rows from the page's top.
  void Column(int x, int cx) {
    m_x = x;
    m_cx = cx;
    m_y = kTop;
  }
  // A frame around the rows that rows() adds.
  template <class Rows>
  void Group(const wchar_t* text, qwl::UINT id, Rows&& rows) {
    const int top = m_y;
    m_y += text[0] ? 10 : 5;
    rows();
    // The frame's bottom line below the last row, clear of its field on a short row.
    m_y += 2;
    m_t.controls.push_back(GroupBox(text, int(id), m_x + 2, top, m_cx - 4, m_y - top));
    m_y += 2;
  }
  qwl::DialogTemplate Take() { return std::move(m_t); }

 private:
  static constexpr int kTop = 3;
  qwl::DialogTemplate m_t;
  int m_x = 0;
  int m_cx;
  int m_step;
  int m_labelCx;
  int m_y = kTop;
};

// A landscape page is short of height for the marked pulses under the rest: they stand in the
// right half.
qwl::DialogTemplate PpsTemplate(qwl::UINT id, int cx, int cy, int step, bool landscape) {
  PageBuilder b(id, cx, cy, L"PPS", step, 56);
  if (landscape) b.Column(0, cx / 2);
  b.Check(L"Enable", IDC_ENABLE);
  b.Edit(L"Period, ms:", IDC_PPS_PERIOD_LABEL, IDC_PPS_PERIOD);
  b.Edit(L"Offset, ns:", IDC_PPS_OFFSET_LABEL, IDC_PPS_OFFSET);
  b.List(L"Edge:", IDC_EDGE_LABEL, IDC_LIST1);
  b.List(L"Ref. Time:", IDC_TIME_LABEL, IDC_LIST2);
  b.Check(L"Tied with Ref. Time", IDC_TIED);
  if (landscape) b.Column(cx / 2, cx - cx / 2);
  b.Group(L"Marked Pulses", IDC_PPS_MARKED_GROUP, [&] {
    b.Check(L"Generate Marked Pulses", IDC_PPS_MARKED, 4);
    b.Edit(L"Period, ms:", IDC_PPS_MARKED_LABEL, IDC_PPS_MARKED_PERIOD, false, 4);
  });
  return b.Take();
}

qwl::DialogTemplate SensorsResourcesEventTemplate(qwl::UINT id, int cx, int cy, int step) {
  PageBuilder b(id, cx, cy, L"Event", step, 56);
  b.Check(L"Enable", IDC_ENABLE);
  b.List(L"Edge:", IDC_EDGE_LABEL, IDC_LIST1);
  b.List(L"Ref. Time:", IDC_TIME_LABEL, IDC_LIST2);
  b.Check(L"Tied with Ref. Time", IDC_TIED);
  b.Group(L"", IDC_EVENT_SYNC_GROUP, [&] {
    b.Check(L"Clock Synchronization", IDC_EVENT_SYNC, 4);
    b.Edit(L"Status:", IDC_EVENT_STATUS_LABEL, IDC_EVENT_STATUS, true, 4);
    b.Button(L"Repeat Synchronization", IDC_EVENT_REPEAT, 4);
  });
  return b.Take();
}

qwl::DialogTemplate FrqTemplate(qwl::UINT id, int cx, int cy, int step) {
  PageBuilder b(id, cx, cy, L"External Frequency", step, 72);
  b.Group(L"Frequency Source", IDC_FRQ_SOURCE_GROUP, [&] { b.List(L"Source:", IDC_FRQ_SOURCE_LABEL, IDC_FRQ_SOURCE, 4); });
  b.Group(L"External Frequency Source Parameters", IDC_FRQ_PARAMS_GROUP, [&] {
    b.Edit(L"Frequency, MHz:", IDC_FRQ_FREQUENCY_LABEL, IDC_FRQ_FREQUENCY, false, 4);
    b.Edit(L"Source Status:", IDC_FRQ_STATUS_LABEL, IDC_FRQ_STATUS, true, 4);
    b.Edit(L"Signal Amplitude:", IDC_FRQ_AMPLITUDE_LABEL, IDC_FRQ_AMPLITUDE, true, 4);
  });
  b.Group(L"Oscillator Offset Reduction", IDC_FRQ_OSC_GROUP, [&] { b.FullList(IDC_FRQ_OSC, 4); });
  return b.Take();
}

// A square pulse train.
void DrawPulsesIcon(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath wave;
  wave.moveTo(1 * u, 12 * u);
  wave.lineTo(4 * u, 12 * u);
  wave.lineTo(4 * u, 4 * u);
  wave.lineTo(7 * u, 4 * u);
  wave.lineTo(7 * u, 12 * u);
  wave.lineTo(10 * u, 12 * u);
  wave.lineTo(10 * u, 4 * u);
  wave.lineTo(13 * u, 4 * u);
  wave.lineTo(13 * u, 12 * u);
  wave.lineTo(15 * u, 12 * u);
  p.setPen(QPen(QColor(0x2A, 0x70, 0xC0), 1.6 * u));
  p.drawPath(wave);
}

}  // namespace

void EnsureSensorsResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kSensorsResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      // The sheet's pages share its page area: portrait 148 x 140, landscape 207 x 114.
      module->AddTemplate(PpsTemplate(IDD_PPS, 148, 140, 14, false));
      module->AddTemplate(PpsTemplate(IDD_PPS_WIDE, 207, 114, 12, true));
      module->AddTemplate(SensorsResourcesEventTemplate(IDD_EVENT, 148, 140, 14));
      module->AddTemplate(SensorsResourcesEventTemplate(IDD_EVENT_WIDE, 207, 114, 12));
      module->AddTemplate(FrqTemplate(IDD_FRQ, 148, 140, 14));
      module->AddTemplate(FrqTemplate(IDD_FRQ_WIDE, 207, 114, 12));
      // The library's sheets share this caption icon; whichever comes first draws it.
      if (!module->FindIcon(IDI_PULSES)) module->AddIcon(IDI_PULSES, qwl::DrawnIcon(&DrawPulsesIcon));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::sensors
