#include "tessanlib/ports/AIM_Dlg.h"

#include <qwl/ddx.h>
#include <qwl/spinbutton.h>
#include <qwl/waitcursor.h>

#include <cwchar>
#include <cwctype>
#include <vector>

#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ports/PortCombos.h"
#include "tessanlib/ports/PortsResources.h"
#include "tessanlib/ports/ReceiverPortBasePP.h"

using namespace tessanlib::ports;

namespace {
const quilmet::CContextHelpRegistar kAIMDlgHelp(typeid(CAIM_Dlg));
constexpr int kLowestId = -1;
constexpr int kHighestId = 255;
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CAIM_Dlg, CTessanDialog)
m.Control(qwl::EN_UPDATE, IDC_AIM_ID, &CAIM_Dlg::OnIdChanged);
QWL_END_MESSAGE_MAP()

CAIM_Dlg::CAIM_Dlg(ReceiverPtr receiver, qwl::Window* parent, std::uint8_t stream, corvel::zqv::AIM_Route* route)
    : CTessanDialog((EnsurePortsResources(), std::move(receiver)), IDD_AIM, parent, 0), m_stream(stream), m_route(route) {
  m_dwFlags |= 0x1 | 0x4;
  for (const qwl::UINT id : {IDC_AIM_STREAM, IDC_AIM_MODE, IDC_AIM_PORT, IDC_AIM_ID, IDC_AIM_ASCII}) {
    AddControl(int(id), 0.1, 0, 0.9, 0);
  }
  for (const qwl::UINT id : {IDC_AIM_ID_GROUP, IDC_AIM_SKIP}) AddControl(int(id), 0, 0, 1, 0);
}

void CAIM_Dlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_AIM_MODE), m_cbMode);
  qwl::DDX_Control(pDX, int(IDC_AIM_PORT), m_cbPort);
  qwl::DDX_Control(pDX, int(IDC_AIM_ID), m_edId);
  unsigned stream = m_stream;
  qwl::DDX_Text(pDX, int(IDC_AIM_STREAM), stream);
  qwl::DDX_Text(pDX, int(IDC_AIM_ID), m_idValue);
  qwl::DDV_MinMaxShort(pDX, m_idValue, kLowestId, kHighestId);
  qwl::DDX_Check(pDX, int(IDC_AIM_SKIP), m_skip);
}

qwl::BOOL CAIM_Dlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  if (auto* spin = dynamic_cast<qwl::SpinButtonCtrl*>(GetDlgItem(int(IDC_AIM_ID_SPIN)))) {
    spin->SetRange32(kLowestId, kHighestId);
  }
  std::vector<corvel::zqv::EDev> ports;
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, CReceiverPortBasePP::kMateFlags, CReceiverPortBasePP::kMateFactor);
    mate.GetAllPorts(ports, false, false, true);
  } catch (const pellard::CStdException&) {
    // Without the destinations there is nothing to choose from.
    EndDialog(qwl::IDCANCEL);
    return qwl::TRUE;
  }
  ports.insert(ports.begin(), {corvel::zqv::DEV_THIS, corvel::zqv::CUR_TERM});
  FillAIMModeCombo(m_cbMode, m_route->mode);
  FillPortCombo(m_cbPort, ports.data(), ports.size(), m_route->port);
  m_idValue = m_route->id ? short(*m_route->id) : short(-1);
  m_skip = m_route->skip ? 1 : 0;
  UpdateAsciiText(m_idValue);
  UpdateData(qwl::FALSE);
  m_ready = true;
  return qwl::TRUE;
}

pellard::ustring CAIM_Dlg::AsciiText(int value) {
  if (value == -1) return g_TessanLibApp.XLoadString(IDS_ANY_VALUE);
  if (value >= 0 && value <= kHighestId && std::iswgraph(static_cast<wint_t>(value))) {
    return pellard::ustring(1, static_cast<wchar_t>(value));
  }
  return g_TessanLibApp.XLoadString(IDS_NON_PRINTABLE);
}

void CAIM_Dlg::UpdateAsciiText(int value) { SetDlgItemText(int(IDC_AIM_ASCII), AsciiText(value)); }

void CAIM_Dlg::OnIdChanged() {
  if (!m_ready) return;
  const pellard::ustring text = GetDlgItemText(int(IDC_AIM_ID));
  wchar_t* end = nullptr;
  const long long value = std::wcstoll(text.c_str(), &end, 10);
  const bool number = !text.empty() && end && *end == L'\0';
  UpdateAsciiText(number && value >= kLowestId && value <= kHighestId ? int(value) : 0);
}

void CAIM_Dlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  m_route->mode = GetAIMModeFromCombo(m_cbMode).Get();
  m_route->port = GetPortFromCombo(m_cbPort);
  m_route->id = m_idValue < 0 || m_idValue > kHighestId ? std::nullopt
                                                        : std::optional<std::uint8_t>(static_cast<std::uint8_t>(m_idValue));
  m_route->skip = m_skip != 0;
  EndDialog(qwl::IDOK);
}
