#include "tessanlib/ports/ReceiverPortAIM_PP.h"

#include <qwl/ddx.h>
#include <qwl/waitcursor.h>

#include <pellard/translator.h>

#include <cwctype>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ports/AIM_Dlg.h"
#include "tessanlib/ports/PortsResources.h"

using namespace tessanlib::ports;
using corvel::CZqvReceiverMate;
using corvel::zqv::AIM_Route;

namespace {
const quilmet::CContextHelpRegistar kReceiverPortAIMPPHelp(typeid(CReceiverPortAIM_PP));
constexpr wchar_t kReceiverPortAIMPPSource[] = L"ReceiverPortAIM_PP";
constexpr int kReceiverPortAIMPPLineRead = 128;
constexpr int kReceiverPortAIMPPLineWrite = 177;
constexpr int kReceiverPortAIMPPColumnWidth = 50;

pellard::ustring ReceiverPortAIMPPText(qwl::UINT id) { return g_TessanLibApp.XLoadString(id); }
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CReceiverPortAIM_PP, CReceiverPortBasePP)
m.Command(ID_AIM_EDIT, &CReceiverPortAIM_PP::OnEdit);
m.UpdateCommand(ID_AIM_EDIT, &CReceiverPortAIM_PP::OnUpdateEdit);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_PORT_LIST, &CReceiverPortAIM_PP::OnItemActivate);
QWL_END_MESSAGE_MAP()

CReceiverPortAIM_PP::CReceiverPortAIM_PP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly)
    : CReceiverPortBasePP((EnsurePortsResources(), std::move(receiver)), port, readOnly, IDD_PORT_AIM) {
  m_columns.fill(-1);
  AddControl(IDC_PORT_LIST, 0, 0, 1, 1);
}

void CReceiverPortAIM_PP::DoDataExchange(qwl::DataExchange* pDX) {
  CReceiverPortBasePP::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_PORT_LIST, m_list);
}

qwl::BOOL CReceiverPortAIM_PP::OnInitDialog() {
  CReceiverPortBasePP::OnInitDialog();
  const wchar_t* const kTitles[COL_COUNT] = {L"Stream", L"Mode", L"Id", L"Skip", L"Port"};
  for (int c = 0; c < COL_COUNT; ++c) {
    m_columns[c] = m_list.InsertColumn(c, pellard::CTranslatorInstance::Ref().Xlate(kTitles[c]), qwl::LVCFMT_LEFT,
                                       kReceiverPortAIMPPColumnWidth);
  }
  m_list.SetExtendedStyle(qwl::LVS_EX_GRIDLINES | qwl::LVS_EX_FULLROWSELECT);
  if (!m_readOnly) SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(IDR_AIM_MENU));
  m_loaded = false;
  return qwl::TRUE;
}

qwl::BOOL CReceiverPortAIM_PP::OnSetActive() {
  if (!m_loaded) {
    // Set first: a table that failed is not asked again.
    m_loaded = true;
    m_read = ReadWith(kReceiverPortAIMPPSource, kReceiverPortAIMPPLineRead, [this](CZqvReceiverMate& mate) {
      mate.GetRoutes(m_port, m_routes);
      m_baseline = m_routes;
    });
    if (m_read) {
      for (const auto& [stream, route] : m_routes) FillRow(m_list.InsertItem(m_list.GetItemCount(), L""), stream, route);
      quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
    } else {
      m_routes.clear();
      m_baseline.clear();
      return qwl::TRUE;
    }
  }
  return CReceiverPortBasePP::OnSetActive();
}

void CReceiverPortAIM_PP::FillRow(int row, std::uint8_t stream, const AIM_Route& route) {
  auto set = [&](EColumn column, const pellard::ustring& text) {
    if (m_columns[column] >= 0) m_list.SetItemText(row, m_columns[column], text);
  };
  set(COL_STREAM, pellard::ustring::format(L"%u", unsigned(stream)));
  set(COL_MODE, corvel::zqv::CAIMModeWrapper(route.mode).GetDisplayName());
  if (!route.id) {
    set(COL_ID, pellard::ustring::format(L"%d (%ls)", -1, ReceiverPortAIMPPText(IDS_ANY_VALUE)));
  } else if (std::iswgraph(static_cast<wint_t>(*route.id))) {
    set(COL_ID, pellard::ustring::format(L"%u '", unsigned(*route.id)) + wchar_t(*route.id) + L"'");
  } else {
    set(COL_ID, pellard::ustring::format(L"%u", unsigned(*route.id)));
  }
  set(COL_SKIP, ReceiverPortAIMPPText(route.skip ? IDS_YES : IDS_NO));
  set(COL_PORT, corvel::zqv::DevToName(route.port));
  m_list.SetItemData(row, stream);
}

int CReceiverPortAIM_PP::SelectedRow() const {
  return m_list.m_hWnd ? m_list.GetNextItem(-1, qwl::LVNI_FOCUSED | qwl::LVNI_SELECTED) : -1;
}

void CReceiverPortAIM_PP::OnUpdateEdit(qwl::CCmdUI* cmd) {
  cmd->Enable(!m_readOnly && SelectedRow() >= 0 ? qwl::TRUE : qwl::FALSE);
}

void CReceiverPortAIM_PP::OnItemActivate(qwl::NMHDR*, qwl::LRESULT* result) {
  if (result) *result = 0;
  OnEdit();
}

void CReceiverPortAIM_PP::OnEdit() {
  const int row = SelectedRow();
  if (m_readOnly || row < 0) return;
  const auto stream = static_cast<std::uint8_t>(m_list.GetItemData(row));
  const auto found = m_routes.find(stream);
  if (found == m_routes.end()) return;
  CAIM_Dlg dialog(m_pReceiver, this, stream, &found->second);
  if (dialog.DoModal() == qwl::IDOK) FillRow(row, stream, found->second);
}

void CReceiverPortAIM_PP::OnOK() {
  if (m_readOnly || !m_read) {
    CReceiverPortBasePP::OnOK();
    return;
  }
  if (OnNewMate(m_pReceiver, m_hWnd, kReceiverPortAIMPPSource, kReceiverPortAIMPPLineWrite, [this](CZqvReceiverMate& mate) {
        for (const auto& [stream, route] : m_routes) {
          const auto was = m_baseline.find(stream);
          const bool all = was == m_baseline.end();
          if (all || route.mode != was->second.mode) mate.SetRouteMode(m_port, stream, route.mode);
          if (all || route.id != was->second.id) mate.SetRouteId(m_port, stream, route.id);
          if (all || route.skip != was->second.skip) mate.SetRouteSkip(m_port, stream, route.skip);
          if (all || route.port != was->second.port) mate.SetRoutePort(m_port, stream, route.port);
        }
      })) {
    CReceiverPortBasePP::OnOK();
  }
}
