/*
 * Shows and sets the receiver's antenna input, twin antenna switch and reference point offset.
 * OnInitDialog reads them once, adapts the controls to the model and board, and then starts the
 * worker. The worker asks for the input in use and posts it to OnCurrentInput, so the text is set
 * on the UI thread. OnOK writes back the functions that were read, guided by m_twinShown,
 * m_offsetShown and an m_input other than -1.
 */
#include "tessanlib/tracking/TrackingPositioning_AntPP.h"

#include <qwl/ddx.h>
#include <qwl/uiwait.h>

#include <pellard/wait.h>
#include <pellard/winconst.h>

#include <initializer_list>
#include <iterator>
#include <string_view>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/format.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace {
using namespace tessanlib::tracking;
using corvel::zqv::Antenna::EAntenna;

constexpr wchar_t kTrackingPositioningAntPPSource[] = L"TrackingPositioning_AntPP";
const quilmet::CContextHelpRegistar kTrackingPositioningAntPPHelp(typeid(CTrackingPositioning_AntPP));

// Compares whole names without regard to case, so each spelling needs its own entry: "WQ4" does
// not match "WQ4+" or "WQ-4".
bool AnyOf(std::wstring_view text, std::initializer_list<std::wstring_view> names) {
  for (std::wstring_view n : names) {
    if (pellard::CompareNoCase(text, n) == 0) return true;
  }
  return false;
}

constexpr qwl::UINT kInputButtons[] = {IDC_ANT_INTERNAL, IDC_ANT_EXTERNAL, IDC_ANT_AUTO};
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CTrackingPositioning_AntPP, CTrackingPage)
m.Control(qwl::BN_CLICKED, IDC_ANT_INTERNAL, &CTrackingPositioning_AntPP::OnInternalClicked);
m.Control(qwl::BN_CLICKED, IDC_ANT_EXTERNAL, &CTrackingPositioning_AntPP::OnExternalClicked);
m.Control(qwl::BN_CLICKED, IDC_ANT_TWIN, &CTrackingPositioning_AntPP::OnTwinAntennaClicked);
m.Control(qwl::BN_CLICKED, IDC_ANT_OFFSET_EDIT, &CTrackingPositioning_AntPP::OnEditOffset);
m.Message(WM_CURRENT_INPUT, &CTrackingPositioning_AntPP::OnCurrentInput);
QWL_END_MESSAGE_MAP()

CTrackingPositioning_AntPP::OffsetEditor& CTrackingPositioning_AntPP::Editor() {
  // The static is handed out by reference, so an assignment through Editor() replaces the editor
  // for every page in the process.
  static OffsetEditor editor = &run_EnhCoordEditDlg;
  return editor;
}

CTrackingPositioning_AntPP::CTrackingPositioning_AntPP(ReceiverPtr receiver)
    : CTrackingPage((EnsureTrackingResources(), std::move(receiver)), IDD_TP_ANTENNA, IDD_TP_ANTENNA_WIDE) {
  AddControl(IDC_ANT_GROUP, 0, 0, 1, 0);
  // The buttons take 0.8 of the extra width and the current input beside them moves by that 0.8
  // and takes the other 0.2. With 100 units more, the buttons grow by 80 and the display by 20.
  for (const qwl::UINT id : kInputButtons) AddControl(int(id), 0, 0, 0.8, 0);
  AddControl(IDC_ANT_CURRENT_LABEL, 0.8, 0, 0.2, 0);
  AddControl(IDC_ANT_CURRENT, 0.8, 0, 0.2, 0);
  AddControl(IDC_ANT_TWIN, 0, 0, 1, 0);
  AddControl(IDC_ANT_OFFSET_LABEL, 0, 0, 1, 0);
  AddControl(IDC_ANT_OFFSET, 0, 0, 1, 0);
  AddControl(IDC_ANT_OFFSET_EDIT, 1, 0, 0, 0);
}

void CTrackingPositioning_AntPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Radio(pDX, IDC_ANT_INTERNAL, m_input);
  qwl::DDX_Check(pDX, IDC_ANT_TWIN, m_twin);
  qwl::DDX_Text(pDX, IDC_ANT_OFFSET, m_offsetText);
}

// The result lists the buttons to disable, not those to offer, and the first matching group
// decides. Model "WQ4" gives External and Auto, which leaves Internal; a receiver in no group
// gives an empty list and keeps all three. m_board is kept because OnTwinAntennaClicked needs it
// later.
std::vector<qwl::UINT> CTrackingPositioning_AntPP::ReadInputChoices(corvel::CZqvReceiverMate& mate) {
  m_input = mate.GetAntennaInput();
  m_model = mate.GetModel();
  m_board = mate.GetBoardId();
  if (AnyOf(m_model, {L"WQ2", L"WQ4", L"WQ-4", L"WQ4+", L"WQ-4+", L"BOLT_MARLOW", L"TKV1"}) || mate.IsArvexQ4() ||
      mate.IsArvexQ3() || mate.HasExtBoard()) {
    return {IDC_ANT_EXTERNAL, IDC_ANT_AUTO};
  }
  if (AnyOf(m_model, {L"NODE-W6", L"NODE-W6A"}) || mate.IsNodeW8() || AnyOf(m_board, {L"HZ5", L"H2Z5"})) {
    return {IDC_ANT_INTERNAL, IDC_ANT_AUTO};
  }
  if (AnyOf(m_board, {L"LumoX", L"KB24", L"OEM1", L"KB27", L"KB32"}) || AnyOf(m_model, {L"WQ-7", L"Arvex Q7"})) {
    return {IDC_ANT_AUTO};
  }
  return {};
}

qwl::BOOL CTrackingPositioning_AntPP::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  std::vector<qwl::UINT> disabled;
  WithMate(kTrackingPositioningAntPPSource, kLineMate, EOnFailure::EndSheet, [&](corvel::CZqvReceiverMate& mate) {
    // The reads run while the UI thread repaints; the controls follow on it afterwards. A refusal
    // leaves that function out; a receiver that stops answering ends the page at its first
    // time-out rather than after one per function.
    qwl::UiWait::WhilePainting([&] {
      // When the choices cannot be read, no input is offered at all.
      if (!IfPresent([&] { disabled = ReadInputChoices(mate); }))
        disabled.assign(std::begin(kInputButtons), std::end(kInputButtons));
      m_twinShown = IfPresent([&] { m_twin = mate.PrintLockHd() ? 1 : 0; });
      m_offsetShown = IfPresent([&] {
        m_offset = mate.GetAntennaArpOffset();
        m_offsetText = Coordinates2String(m_offset);
      });
    });
  });
  for (const qwl::UINT id : disabled) EnableDlgItem(int(id), false);
  ShowDlgItem(IDC_ANT_TWIN, m_twinShown);
  for (const qwl::UINT id : {IDC_ANT_OFFSET_LABEL, IDC_ANT_OFFSET, IDC_ANT_OFFSET_EDIT})
    ShowDlgItem(int(id), m_offsetShown);
  // The values must be in the controls before OnTwinAntennaClicked, which reads the check box
  // itself and not m_twin.
  UpdateData(qwl::FALSE);
  OnTwinAntennaClicked();
  StartBackgroundTask();
  return qwl::TRUE;
}

void CTrackingPositioning_AntPP::OnInternalClicked() {
  CheckDlgButton(IDC_ANT_EXTERNAL, qwl::BST_UNCHECKED);
}

void CTrackingPositioning_AntPP::OnExternalClicked() {
  CheckDlgButton(IDC_ANT_INTERNAL, qwl::BST_UNCHECKED);
}

// Only the OEM1 board ties the inputs to the twin system. ReadInputChoices has already disabled
// Auto there, so a checked box leaves no input to choose; clearing it enables Internal and
// External again.
void CTrackingPositioning_AntPP::OnTwinAntennaClicked() {
  if (pellard::CompareNoCase(m_board, L"OEM1") != 0) return;
  const bool twin = IsDlgButtonChecked(IDC_ANT_TWIN) != 0;
  EnableDlgItem(IDC_ANT_INTERNAL, !twin);
  EnableDlgItem(IDC_ANT_EXTERNAL, !twin);
}

void CTrackingPositioning_AntPP::OnEditOffset() {
  // The editor works on a copy, so any result but IDOK leaves m_offset as it was.
  corvel::zqv::POS_NEH edited = m_offset;
  if (Editor()(m_pReceiver, this, edited) != qwl::IDOK) return;
  // Fetches the radio and check box state first, or the UpdateData(FALSE) below would put back
  // their old values. The new text is set after this call because the fetch overwrites
  // m_offsetText too.
  UpdateData(qwl::TRUE);
  m_offset = edited;
  m_offsetText = Coordinates2String(m_offset);
  UpdateData(qwl::FALSE);
}

qwl::DWORD CTrackingPositioning_AntPP::BackgroundTask() {
  do {
    try {
      // Built inside the try, so a failure to set up the mate is also left to the next period.
      // Each period gets a fresh mate.
      corvel::CZqvReceiverMate mate(m_pReceiver, m_evStop, kMateFlags, kMateFactor);
      const EAntenna input = mate.PrintAntCurinp();
      // Posting lets the worker go on without waiting for the UI thread; the enum value travels in
      // lParam and is cast back in OnCurrentInput.
      PostMessage(WM_CURRENT_INPUT, IDC_ANT_CURRENT, static_cast<qwl::LPARAM>(input));
    } catch (const pellard::CStdException&) {
      // The display keeps its last text; the next period asks again.
    }
  } while (pellard::WaitFor(m_evStop, kPollPeriodMs) == pellard::WAIT_TIMEOUT);
  return 0;
}

qwl::LRESULT CTrackingPositioning_AntPP::OnCurrentInput(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  if (wParam != IDC_ANT_CURRENT) return 0;
  const pellard::ustring name =
      corvel::zqv::CAntennaWrapper(static_cast<EAntenna>(lParam)).GetDisplayName();
  // The answers come several times a second and mostly repeat, so the text is set only when it
  // differs.
  if (GetDlgItemText(IDC_ANT_CURRENT) != name) SetDlgItemText(IDC_ANT_CURRENT, name);
  return 0;
}

void CTrackingPositioning_AntPP::OnOK() {
  WriteOnOK(kTrackingPositioningAntPPSource, kLineWrite, [this](corvel::CZqvReceiverMate& mate) {
    if (m_twinShown) mate.SetTwinAntennaSystem(m_twin != 0);
    if (m_input != -1) {
      // m_input is the radio index: 0 internal, 1 external, 2 auto. With no button checked it is
      // -1 and the input is not written.
      mate.SetAntennaInput(m_input == 1 ? EAntenna::EXTERNAL : m_input == 2 ? EAntenna::AUTO : EAntenna::INTERNAL);
    }
    if (m_offsetShown) mate.SetAntennaArpOffset(m_offset);
  });
}
