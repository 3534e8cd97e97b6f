#include "tessanlib/ports/ReceiverPorts_BasePP.h"

#include <netdb.h>
#include <netinet/in.h>

#include <qwl/ddx.h>
#include <qwl/draw.h>
#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include <pellard/translator.h>
#include <pellard/winconst.h>

#include <cmath>
#include <set>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/ports/PortsResources.h"
#include "tessanlib/ports/ReceiverPortBasePP.h"
#include "tessanlib/ports/UniversalPortPS.h"

using namespace tessanlib::ports;
using corvel::zqv::EDev;

namespace {
const quilmet::CContextHelpRegistar kReceiverPortsBasePPHelp(typeid(CReceiverPorts_BasePP));

constexpr wchar_t kReceiverPortsBasePPSource[] = L"ReceiverPorts_BasePP";
constexpr int kLineCollect = 72;
constexpr int kLineSetActive = 178;
constexpr int kReceiverPortsBasePPLineFill = 217;
constexpr int kReceiverPortsBasePPLineActivate = 255;
constexpr int kReceiverPortsBasePPLineRow = 435;
constexpr double kReceiverPortsBasePPColumnWidth = 100.0;

pellard::ustring ReceiverPortsBasePPText(qwl::UINT id) { return g_TessanLibApp.XLoadString(id); }

pellard::ustring ReceiverPortsBasePPTranslated(std::wstring_view text) { return pellard::CTranslatorInstance::Ref().Xlate(text); }

// The family prefixes of the port's output ("wyn/RT", "wyn/PO" give "wyn"), each once, sorted.
pellard::ustring OutputFamilies(const std::vector<corvel::zqv::MSG>& messages) {
  std::set<pellard::ustring> families;
  for (const corvel::zqv::MSG& m : messages) {
    const std::size_t slash = m.name.find(L'/');
    if (slash != pellard::ustring::npos) families.insert(m.name.substr(0, slash));
  }
  pellard::ustring text;
  for (const pellard::ustring& f : families) {
    if (!text.empty()) text += L";";
    text += ReceiverPortsBasePPTranslated(f);
  }
  return text;
}

// The number, or "n (service)" when the services database names it for the protocol.
pellard::ustring IpPortText(int number, const char* protocol) {
  pellard::ustring text = pellard::ustring::format(L"%d", number);
  if (number <= 0 || number > 65535) return text;
  servent entry{};
  servent* found = nullptr;
  char buffer[1024];
  if (getservbyport_r(htons(static_cast<std::uint16_t>(number)), protocol, &entry, buffer, sizeof buffer, &found) ==
          0 &&
      found && found->s_name) {
    text = pellard::ustring::format(L"%ls (%ls)", text, pellard::ustring::fromUtf8(found->s_name));
  }
  return text;
}

bool IsTcpServer(EDev port) { return port >= corvel::zqv::DEV_TCP_A && port <= corvel::zqv::DEV_TCP_Z; }

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CReceiverPorts_BasePP, CTessanPropertyPage)
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_PORT_LIST, &CReceiverPorts_BasePP::OnItemActivate);
m.Message(WM_PORTS_FILL_LIST, &CReceiverPorts_BasePP::OnFillList);
QWL_END_MESSAGE_MAP()

CReceiverPorts_BasePP::CReceiverPorts_BasePP(ReceiverPtr receiver, const wchar_t* families, pellard::ustring caption,
                                             qwl::UINT icon)
    : CTessanPropertyPage((EnsurePortsResources(), std::move(receiver)), IDD_PORT_LIST),
      m_source(kReceiverPortsBasePPSource),
      m_lineActivate(kReceiverPortsBasePPLineActivate),
      m_caption(std::move(caption)),
      m_icon(icon) {
  std::wstring_view rest(families);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(L',');
    m_families.emplace_back(rest.substr(0, comma));
    rest = comma == std::wstring_view::npos ? std::wstring_view{} : rest.substr(comma + 1);
  }
  m_psp.title = m_caption;
  m_psp.dwFlags |= qwl::PSP_USETITLE;
  m_columns.fill(-1);
  AddControl(IDC_PORT_LIST, 0, 0, 1, 1);
}

void CReceiverPorts_BasePP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_PORT_LIST, m_list);
}

void CReceiverPorts_BasePP::CollectPorts(corvel::CZqvReceiverMate& mate, std::vector<EDev>& out) const {
  out.clear();
  std::vector<EDev> ports;
  for (const pellard::ustring& family : m_families) {
    // A port known from any of the three listings gets its row: a TCP client that is not
    // connected now is still configured under /par.
    mate.GetPorts(family.c_str(), ports, true, true, true);
    out.insert(out.end(), ports.begin(), ports.end());
  }
}

qwl::BOOL CReceiverPorts_BasePP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_list.SetExtendedStyle(qwl::LVS_EX_GRIDLINES | qwl::LVS_EX_FULLROWSELECT);
  if (!m_imagesMade) {
    const int cx = pellard::GetSystemMetrics(qwl::SM_CXSMICON);
    const int cy = pellard::GetSystemMetrics(qwl::SM_CYSMICON);
    m_images.Create(cx, cy, qwl::ILC_COLOR32 | qwl::ILC_MASK, 1, 1);
    pellard::CIcon icon;
    if (icon.LoadFromResource(qwl::ResourceModule::Find(tessanlib::kModuleName), m_icon, cx)) m_images.Add(icon.icon());
    m_imagesMade = true;
  }
  m_list.SetImageList(&m_images, qwl::LVSIL_SMALL);
  m_activated = false;
  m_columns.fill(-1);
  return qwl::TRUE;
}

void CReceiverPorts_BasePP::AddColumn(EColumn column, qwl::UINT title) {
  const int width = static_cast<int>(std::lround(kReceiverPortsBasePPColumnWidth * pellard::GetScaleFactor(false)));
  m_columns[column] = m_list.InsertColumn(m_list.GetColumnCount(), ReceiverPortsBasePPText(title), qwl::LVCFMT_LEFT, width);
}

void CReceiverPorts_BasePP::AddColumns(corvel::CZqvReceiverMate& mate) {
  bool tcp = false;
  bool udp = false;
  for (const pellard::ustring& family : m_families) {
    try {
      if (pellard::CompareNoCase(family, L"dev/tcp") == 0) {
        mate.GetPortTcpPort(corvel::zqv::DEV_TCP_A);
        mate.IsPortAuthRequired(corvel::zqv::DEV_TCP_A);
        tcp = true;
      } else if (pellard::CompareNoCase(family, L"dev/udp") == 0) {
        mate.GetUdpPort();
        udp = true;
      }
    } catch (const pellard::CStdException&) {
      // The receiver has no such setting: the tab goes without its column.
    }
  }
  AddColumn(COL_NAME, IDS_COL_NAME);
  AddColumn(COL_INPUT, IDS_COL_INPUT);
  AddColumn(COL_OUTPUT, IDS_COL_OUTPUT);
  AddColumn(COL_ECHO, IDS_COL_ECHO);
  AddColumn(COL_DUP, IDS_COL_DUP);
  if (tcp || udp) AddColumn(COL_PORT, IDS_COL_PORT);
  if (tcp) AddColumn(COL_AUTH, IDS_COL_AUTH);
}

qwl::BOOL CReceiverPorts_BasePP::OnSetActive() {
  if (!m_activated) {
    m_activated = true;
    if (WithMate(kReceiverPortsBasePPSource, kLineSetActive, [&](corvel::CZqvReceiverMate& mate) { AddColumns(mate); })) {
      PostMessage(WM_PORTS_FILL_LIST, 0, 0);
    }
  }
  return CTessanPropertyPage::OnSetActive();
}

bool CReceiverPorts_BasePP::WithMate(const wchar_t* source, int line,
                                     const std::function<void(corvel::CZqvReceiverMate&)>& work) {
  if (CReceiverPortBasePP::OnNewMate(m_pReceiver, m_hWnd, source, line, work)) return true;
  EndWindow(qwl::IDCANCEL);
  return false;
}

void CReceiverPorts_BasePP::Fail(const pellard::CStdException& e, const wchar_t* source, int line) {
  e.ReportError(m_hWnd, pellard::MB_ICONERROR, source, line);
  EndWindow(qwl::IDCANCEL);
}

qwl::LRESULT CReceiverPorts_BasePP::OnFillList(qwl::WPARAM, qwl::LPARAM) {
  // A fill posted just before the sheet closed finds no list any more.
  if (!m_list.m_hWnd || !m_hWnd) return 0;
  std::vector<EDev> ports;
  if (!WithMate(kReceiverPortsBasePPSource, kLineCollect, [&](corvel::CZqvReceiverMate& mate) { CollectPorts(mate, ports); })) return 0;
  WithMate(kReceiverPortsBasePPSource, kReceiverPortsBasePPLineFill, [&](corvel::CZqvReceiverMate& mate) {
    for (EDev port : ports) {
      const int row = m_list.InsertItem(m_list.GetItemCount(), L"", m_images.GetImageCount() > 0 ? 0 : -1);
      m_list.SetItemData(row, static_cast<std::uintptr_t>(port));
      if (!FillPortList(mate, row)) return;
    }
    m_list.AutosizeColumns(true);
  });
  return 0;
}

void CReceiverPorts_BasePP::SetCell(int row, EColumn column, const pellard::ustring& text) {
  if (Has(column)) m_list.SetItemText(row, m_columns[column], text);
}

bool CReceiverPorts_BasePP::FillPortList(corvel::CZqvReceiverMate& mate, int row) {
  try {
    FillCells(mate, row);
    return true;
  } catch (const pellard::CStdException& e) {
    Fail(e, kReceiverPortsBasePPSource, kReceiverPortsBasePPLineRow);
    return false;
  }
}

void CReceiverPorts_BasePP::FillCells(corvel::CZqvReceiverMate& mate, int row) {
  const auto port = static_cast<EDev>(m_list.GetItemData(row));
  SetCell(row, COL_NAME, corvel::zqv::DevToName(port));
  // A refused read is a cell the receiver does not fill; a time-out ends the sheet.
  auto refusable = [&](EColumn column, const std::function<pellard::ustring()>& read) {
    if (!Has(column)) return;
    pellard::ustring text;
    try {
      text = read();
    } catch (const pellard::CCommException&) {
      text = ReceiverPortsBasePPText(IDS_NOT_AVAILABLE);
    }
    SetCell(row, column, text);
  };
  refusable(COL_INPUT, [&] { return ReceiverPortsBasePPTranslated(mate.GetPortInputMode(port).GetDisplayName()); });
  refusable(COL_OUTPUT, [&] {
    std::vector<corvel::zqv::MSG> messages;
    mate.GetPortMessages(port, messages);
    return OutputFamilies(messages);
  });
  refusable(COL_ECHO, [&] { return corvel::zqv::DevToName(mate.GetPortEcho(port)); });
  refusable(COL_DUP, [&] { return corvel::zqv::DevToName(mate.GetPortDup(port)); });
  // The IP cells say nothing when the receiver cannot tell.
  auto optional = [&](EColumn column, const std::function<pellard::ustring()>& read) {
    if (!Has(column)) return;
    pellard::ustring text;
    try {
      text = read();
    } catch (const pellard::CStdException&) {
      text.clear();
    }
    SetCell(row, column, text);
  };
  if (IsTcpServer(port)) {
    optional(COL_PORT, [&] { return IpPortText(mate.GetPortTcpPort(port), "tcp"); });
    optional(COL_AUTH, [&] { return ReceiverPortsBasePPText(mate.IsPortAuthRequired(port) ? IDS_ON : IDS_OFF); });
  } else if (port == corvel::zqv::DEV_UDP_A) {
    optional(COL_PORT, [&] { return IpPortText(mate.GetUdpPort(), "udp"); });
  }
}

bool CReceiverPorts_BasePP::IsReadOnly(corvel::CZqvReceiverMate&, EDev) { return false; }

void CReceiverPorts_BasePP::OnItemActivate(qwl::NMHDR*, qwl::LRESULT* result) {
  if (result) *result = 0;
  const int row = m_list.GetNextItem(-1, qwl::LVNI_FOCUSED | qwl::LVNI_SELECTED);
  if (row < 0) return;
  const auto port = static_cast<EDev>(m_list.GetItemData(row));
  bool readOnly = false;
  if (!WithMate(m_source, m_lineActivate, [&](corvel::CZqvReceiverMate& mate) { readOnly = IsReadOnly(mate, port); })) return;
  CUniversalPortPS sheet(m_pReceiver, this, 0, port, readOnly);
  const qwl::INT_PTR answer = sheet.DoModal();
  if (answer == qwl::IDOK) {
    WithMate(m_source, m_lineActivate, [&](corvel::CZqvReceiverMate& mate) {
      if (FillPortList(mate, row)) m_list.AutosizeColumns(true);
    });
  } else if (answer == kResultReconnect) {
    EndWindow(kResultReconnect);
  }
}
