#include "tessanlib/ntrip/Ntrip_Caster_MountpointDlg.h"

#include <qwl/ddx.h>

#include "pellard/translator.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/ntrip/NtripCasterResources.h"
#include "tessanlib/ntrip/StreamFormat.h"
#include "tessanlib/ports/ReceiverPortBasePP.h"

namespace {

using namespace tessanlib::ntrip;

const quilmet::CContextHelpRegistar kNtripCasterMountpointDlgHelp(typeid(CNtrip_Caster_MountpointDlg));

pellard::ustring NtripCasterMountpointDlgXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

pellard::ustring NtripCasterMountpointDlgTrimmed(pellard::ustring text) {
  text.trim();
  return text;
}

constexpr CNtripMessageOutputDlg::CONTROLS kNtripCasterMountpointDlgControls{
    IDC_MOUNTPOINT_SET,   IDC_MOUNTPOINT_SET_LABEL,   IDC_MOUNTPOINT_PERIOD,  IDC_MOUNTPOINT_PERIOD_LABEL,
    IDC_MOUNTPOINT_DESCR, IDC_MOUNTPOINT_DESCR_LABEL, IDC_MOUNTPOINT_MESSAGES};

qwl::UINT NtripCasterMountpointDlgTemplate() {
  EnsureNtripCasterResources();
  return IDD_NTRIP_CASTER_MOUNTPOINT;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNtrip_Caster_MountpointDlg, CNtripMessageOutputDlg)
m.Control(qwl::CBN_SELCHANGE, IDC_MOUNTPOINT_SET, &CNtripMessageOutputDlg::OnSetChanged);
m.Control(qwl::EN_CHANGE, IDC_MOUNTPOINT_PERIOD, &CNtripMessageOutputDlg::OnPeriodChanged);
m.Control(qwl::BN_CLICKED, IDC_MOUNTPOINT_MESSAGES, &CNtripMessageOutputDlg::OnMessages);
QWL_END_MESSAGE_MAP()

CNtrip_Caster_MountpointDlg::CNtrip_Caster_MountpointDlg(
    ReceiverPtr receiver, qwl::Window* parent, corvel::NTRIP_CASTER_STREAM& stream,
    const std::map<std::uint8_t, corvel::NTRIP_CASTER_STREAM>& streams, std::uint8_t number,
    const CPredefinedMessageSets& sets)
    : CNtripMessageOutputDlg(std::move(receiver), NtripCasterMountpointDlgTemplate(), parent, kNtripCasterMountpointDlgControls, sets),
      m_Stream(stream),
      m_Streams(streams),
      m_nNumber(number) {
  for (const int id : {IDC_MOUNTPOINT_NAME_LABEL, IDC_MOUNTPOINT_NAME}) AddControl(id, 0, 0, 1, 0);
}

void CNtrip_Caster_MountpointDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CNtripMessageOutputDlg::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_MOUNTPOINT_NAME, m_editName);
  qwl::DDX_Text(pDX, IDC_MOUNTPOINT_NAME, m_strName);
  qwl::DDV_MaxChars(pDX, m_strName, kMaxNameChars);
  ExchangeOutput(pDX);
}

qwl::BOOL CNtrip_Caster_MountpointDlg::OnInitDialog() {
  CNtripMessageOutputDlg::OnInitDialog();
  m_strName = m_Stream.name;
  m_Messages = m_Stream.messages;
  pellard::ustring description;
  GetStreamFormatDescription(m_Messages, description);
  SetDlgItemText(IDC_MOUNTPOINT_DESCR, m_Stream.msgset);
  if (description != m_Stream.msgset) {
    MessageBox(NtripCasterMountpointDlgXlate(L"The Ntrip Message Set Description has been updated to reflect the actually enabled message set."),
               {}, pellard::MB_OK);
  }
  Refill();
  return qwl::TRUE;
}

void CNtrip_Caster_MountpointDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  const pellard::ustring name = NtripCasterMountpointDlgTrimmed(m_strName);
  const auto refuse = [this](const wchar_t* text) {
    MessageBox(NtripCasterMountpointDlgXlate(text), {}, pellard::MB_OK | pellard::MB_ICONERROR);
    GotoDlgCtrl(&m_editName);
  };
  if (name.empty()) {
    refuse(L"The mountpoint name cannot be empty.");
    return;
  }
  for (const auto& [number, other] : m_Streams) {
    if (number != m_nNumber && NtripCasterMountpointDlgTrimmed(other.name) == name) {
      refuse(L"A mountpoint with this name already exists.");
      return;
    }
  }
  m_Stream.name = name;
  m_Stream.msgset = GetDlgItemText(IDC_MOUNTPOINT_DESCR);
  m_Stream.messages = m_Messages;
  EndDialog(qwl::IDOK);
}
