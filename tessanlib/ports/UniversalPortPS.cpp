#include "tessanlib/ports/UniversalPortPS.h"

#include <qwl/waitcursor.h>

#include <functional>

#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ports/PortsResources.h"
#include "tessanlib/ports/ReceiverPortBasePP.h"

using namespace tessanlib::ports;
using corvel::zqv::EDev;

namespace {

struct FamilyIcon {
  int first;
  int last;
  qwl::UINT icon;
};

constexpr FamilyIcon kFamilyIcons[] = {
    {200, 200, IDI_USB},        {300, 325, IDI_NETWORK},    {500, 507, IDI_LINK},  {1000, 1002, IDI_LINK},
    {1050, 1058, IDI_LINK},     {600, 600, IDI_BLUETOOTH},  {700, 700, IDI_BLUETOOTH},
    {800, 804, IDI_BLUETOOTH},  {900, 900, IDI_BLUETOOTH},  {1100, 1100, IDI_MODEM},
};

}  // namespace

qwl::UINT GetPortFamilyIcon(EDev port) {
  for (const FamilyIcon& row : kFamilyIcons) {
    if (port >= row.first && port <= row.last) return row.icon;
  }
  return 0;
}

CUniversalPortPS::CUniversalPortPS(ReceiverPtr receiver, qwl::Window* parent, qwl::UINT firstPage, EDev port,
                                   bool readOnly)
    : CTessanPropertySheet((EnsurePortsResources(), receiver), IDS_SETTINGS, parent, firstPage,
                           GetPortFamilyIcon(port), nullptr),
      m_port(port),
      m_readOnly(readOnly),
      m_general(receiver, port, readOnly),
      m_echoDup(receiver, port, readOnly),
      m_aim(receiver, port, readOnly),
      m_serial(receiver, port, readOnly, &m_reconnect),
      m_tcp(receiver, port, readOnly),
      m_udp(receiver, port, readOnly) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
  if (m_readOnly) m_dwFlags &= ~qwl::DWORD{4};
}

CUniversalPortPS::~CUniversalPortPS() = default;

qwl::INT_PTR CUniversalPortPS::DoModal() {
  while (GetPageCount() != 0) RemovePage(0);
  m_reconnect = false;
  AddPage(&m_general);
  // A probe the receiver does not answer only leaves its page out.
  auto probe = [&](qwl::PropertyPage& page, const std::function<bool(corvel::CZqvReceiverMate&)>& has) {
    try {
      qwl::CWaitCursor wait;
      corvel::CZqvReceiverMate mate(m_pReceiver, CReceiverPortBasePP::kMateFlags,
                                    CReceiverPortBasePP::kMateFactor);
      if (has(mate)) AddPage(&page);
    } catch (const pellard::CStdException&) {
    }
  };
  const pellard::ustring path = corvel::zqv::DevToPath(m_port);
  auto present = [&path](const wchar_t* child) {
    return [&path, child](corvel::CZqvReceiverMate& mate) {
      return mate.IsParameterPresent(pellard::ustring::format(L"%ls/%ls", path, child));
    };
  };
  probe(m_echoDup, present(L"echo"));
  probe(m_aim, present(L"wyn"));
  probe(m_serial, [&](corvel::CZqvReceiverMate& mate) { return (mate.GetPortRate(m_port), true); });
  probe(m_tcp, [&](corvel::CZqvReceiverMate& mate) { return (mate.GetPortTcpPort(m_port), true); });
  if (m_port == corvel::zqv::DEV_UDP_A) {
    probe(m_udp, [](corvel::CZqvReceiverMate& mate) { return (mate.GetUdpPort(), true); });
  }
  const qwl::INT_PTR result = CTessanPropertySheet::DoModal();
  return m_reconnect ? kResultReconnect : result;
}

qwl::BOOL CUniversalPortPS::OnInitDialog() {
  CTessanPropertySheet::OnInitDialog();
  SetWindowText(pellard::ustring::format(L"%ls %ls", corvel::zqv::DevToName(m_port),
                                         g_TessanLibApp.XLoadString(IDS_SETTINGS)));
  return qwl::TRUE;
}
