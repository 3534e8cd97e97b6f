#include "tessanlib/sensors/FrqPP.h"

#include <qwl/ddx.h>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/sensors/SensorsResources.h"

namespace {
using namespace tessanlib::sensors;
using namespace corvel::zqv;

const quilmet::CContextHelpRegistar kFrqPPHelp(typeid(CFrqPP));
constexpr qwl::WPARAM kFrqPPStatus = 0;
constexpr qwl::WPARAM kAmplitude = 1;
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CFrqPP, CTimingPage)
m.Control(qwl::CBN_SELCHANGE, IDC_FRQ_SOURCE, &CFrqPP::UpdateControls);
m.Message(WM_POLLED, &CFrqPP::OnValue);
QWL_END_MESSAGE_MAP()

CFrqPP::CFrqPP(ReceiverPtr receiver)
    : CTimingPage(std::move(receiver), IDD_FRQ, IDD_FRQ_WIDE, {L"FrqPP", kLineRead, kLineWrite}) {
  Layout({IDC_FRQ_SOURCE_GROUP, IDC_FRQ_PARAMS_GROUP, IDC_FRQ_OSC_GROUP, IDC_FRQ_OSC},
         {IDC_FRQ_SOURCE_LABEL, IDC_FRQ_FREQUENCY_LABEL, IDC_FRQ_STATUS_LABEL, IDC_FRQ_AMPLITUDE_LABEL},
         {IDC_FRQ_SOURCE, IDC_FRQ_FREQUENCY, IDC_FRQ_STATUS, IDC_FRQ_AMPLITUDE});
}

qwl::BOOL CFrqPP::OnInitDialog() {
  m_frequency = kDefaultFrequencyMHz;
  return CTimingPage::OnInitDialog();
}

bool CFrqPP::ExternalSelected() const {
  const FrqInput::EFrqInput source =
      m_cbSource.GetCurSel() < 0 ? FrqInput::OFF : GetEnumComboValue<FrqInput::EFrqInput>(m_cbSource);
  return source == FrqInput::EXTERNAL || source == FrqInput::AUTO;
}

void CFrqPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTimingPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_FRQ_SOURCE), m_cbSource);
  qwl::DDX_Control(pDX, int(IDC_FRQ_OSC), m_cbOscillator);
  qwl::DDX_Control(pDX, int(IDC_FRQ_FREQUENCY), m_edFrequency);
  qwl::DDX_Text(pDX, int(IDC_FRQ_FREQUENCY), m_frequency);
  if (m_hasFrequency && ExternalSelected()) qwl::DDV_MinMaxInt(pDX, m_frequency, 5, 20);
}

void CFrqPP::Read(corvel::CZqvReceiverMate& mate) {
  m_hasFrequency = mate.IsParameterPresent(L"frq");
  m_hasOscillator = mate.IsParameterPresent(L"osc");
  if (m_hasFrequency) {
    m_source = mate.PrintFrqInput();
    m_frequency = mate.PrintFrqExt();
  }
  if (m_hasOscillator) m_oscillator = mate.PrintOscMode();
}

void CFrqPP::FillLists() {
  if (m_hasFrequency) FillEnumCombo<CFrqInputWrapper>(m_cbSource, m_source);
  if (m_hasOscillator) FillEnumCombo<COscillatorOffsetReductionWrapper>(m_cbOscillator, m_oscillator);
}

void CFrqPP::UpdateControls() {
  Enable({IDC_FRQ_SOURCE_GROUP, IDC_FRQ_SOURCE_LABEL, IDC_FRQ_SOURCE}, m_hasFrequency);
  Enable({IDC_FRQ_PARAMS_GROUP, IDC_FRQ_FREQUENCY_LABEL, IDC_FRQ_STATUS_LABEL, IDC_FRQ_AMPLITUDE_LABEL,
          IDC_FRQ_FREQUENCY, IDC_FRQ_STATUS, IDC_FRQ_AMPLITUDE},
         m_hasFrequency && ExternalSelected());
  Enable({IDC_FRQ_OSC_GROUP, IDC_FRQ_OSC}, m_hasOscillator);
}

void CFrqPP::Write(corvel::CZqvReceiverMate& mate) {
  if (m_hasFrequency) {
    const FrqInput::EFrqInput source =
        m_cbSource.GetCurSel() < 0 ? FrqInput::OFF : GetEnumComboValue<FrqInput::EFrqInput>(m_cbSource);
    mate.SetFrqInput(source);
    if (source == FrqInput::EXTERNAL || source == FrqInput::AUTO) mate.SetFrqExt(m_frequency);
  }
  if (m_hasOscillator) {
    mate.SetOscMode(GetEnumComboValue<OscillatorOffsetReduction::EOscillatorOffsetReduction>(m_cbOscillator));
  }
}

qwl::DWORD CFrqPP::BackgroundTask() {
  return PollUntilStopped([this](corvel::CZqvReceiverMate& mate) {
    const pellard::ustring status = CFrqStatusWrapper(mate.PrintFrqStat()).GetDisplayName();
    const pellard::ustring amplitude = CFrqAmplitudeWrapper(mate.PrintFrqAmp()).GetDisplayName();
    pellard::CLocker lock(*this);
    if (status != m_status) {
      m_status = status;
      PostMessage(WM_POLLED, kFrqPPStatus, 0);
    }
    if (amplitude != m_amplitude) {
      m_amplitude = amplitude;
      PostMessage(WM_POLLED, kAmplitude, 0);
    }
  });
}

qwl::LRESULT CFrqPP::OnValue(qwl::WPARAM wParam, qwl::LPARAM) {
  pellard::CLocker lock(*this);
  if (wParam == kFrqPPStatus) SetDlgItemText(IDC_FRQ_STATUS, m_status);
  if (wParam == kAmplitude) SetDlgItemText(IDC_FRQ_AMPLITUDE, m_amplitude);
  return 0;
}
