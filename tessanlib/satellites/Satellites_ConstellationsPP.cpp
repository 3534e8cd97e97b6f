/*
 * Fills a check list from the receiver on the first activation and writes the listed boxes back on
 * OK. Both directions go through the constellation table: a row's getter decides whether the
 * system is listed, and the string id kept as item data leads back to the row's setter. m_readDone
 * links the two steps, so OK on a page that was never activated sends no constellation writes.
 */
#include "tessanlib/satellites/Satellites_ConstellationsPP.h"

#include <qwl/uiwait.h>

#include <vector>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/satellites/ConstellationTable.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace {

using namespace tessanlib::satellites;

constexpr unsigned kSatellitesConstellationsPPMateFactor = 5;
constexpr wchar_t kSatellitesConstellationsPPSource[] = L"Satellites_ConstellationsPP";
constexpr int kSatellitesConstellationsPPReadLine = 92;

const quilmet::CContextHelpRegistar kSatellitesConstellationsPPHelp(typeid(CSatellites_ConstellationsPP));

// Runs inside the constructor's initializer list, so the resources are ensured before the base
// class receives the template id.
qwl::UINT SatellitesConstellationsPPTemplate() {
  EnsureSatellitesResources();
  return IDD_CONSTELLATIONS;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSatellites_ConstellationsPP, CTessanPropertyPage)
m.Command(ID_CHECK_ALL, &CSatellites_ConstellationsPP::OnUseAll);
m.Command(ID_CHECK_NONE, &CSatellites_ConstellationsPP::OnUseNone);
QWL_END_MESSAGE_MAP()

CSatellites_ConstellationsPP::CSatellites_ConstellationsPP(ReceiverPtr receiver)
    : CTessanPropertyPage(std::move(receiver), SatellitesConstellationsPPTemplate()) {
  m_dwFlags |= 1;
  AddControl(IDC_SYSTEMS_GROUP, 0, 0, 1, 1);
  AddControl(IDC_SYSTEMS_LIST, 0, 0, 1, 1);
}

void CSatellites_ConstellationsPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_SYSTEMS_LIST, m_list);
}

qwl::BOOL CSatellites_ConstellationsPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_list.SetExtendedStyle(qwl::LVS_EX_CHECKBOXES);
  // A newly created list control is empty, so the next activation has to read the receiver again.
  m_readDone = false;
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(IDR_CONSTELLATIONS_MENU));
  return qwl::TRUE;
}

qwl::BOOL CSatellites_ConstellationsPP::OnSetActive() {
  if (!m_readDone) {
    try {
      // The receiver is asked while the UI thread repaints; the rows are filled on it afterwards.
      struct Read {
        qwl::UINT stringId;
        bool used;
      };
      const std::vector<Read> rows = qwl::UiWait::WhilePainting([this] {
        corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatellitesConstellationsPPMateFactor);
        std::vector<Read> read;
        for (const CONSTELLATION_ROW& row : ConstellationTable()) {
          // The try surrounds a single row, so a CCommException drops that system alone and the
          // loop goes on with the next one.
          try {
            read.push_back({row.stringId, (mate.*row.get)()});
          } catch (const pellard::CCommException&) {
            // the receiver lacks the system
          }
        }
        return read;
      });
      for (const Read& row : rows) {
        const int item = m_list.InsertItem(m_list.GetItemCount(), g_TessanLibApp.XLoadString(row.stringId));
        m_list.SetCheck(item, row.used ? qwl::TRUE : qwl::FALSE);
        // Stores the string id, not the table index, because skipped systems shift the positions:
        // if the second of three rows is refused, the third becomes item 1.
        m_list.SetItemData(item, row.stringId);
      }
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kSatellitesConstellationsPPSource, kSatellitesConstellationsPPReadLine);
      EndWindow(qwl::IDCANCEL);
    }
    m_readDone = true;
  }
  return CTessanPropertyPage::OnSetActive();
}

void CSatellites_ConstellationsPP::CheckAll(bool on) {
  for (int item = 0; item < m_list.GetItemCount(); ++item) m_list.SetCheck(item, on ? qwl::TRUE : qwl::FALSE);
}

void CSatellites_ConstellationsPP::OnOK() {
  if (m_readDone) {
    try {
      qwl::CWaitCursor wait;
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatellitesConstellationsPPMateFactor);
      // Each listed box is written whether or not the user changed it; the first exception ends
      // the loop.
      for (int item = 0; item < m_list.GetItemCount(); ++item) {
        const CONSTELLATION_ROW* row = FindConstellation(static_cast<qwl::UINT>(m_list.GetItemData(item)));
        if (row) (mate.*row->set)(m_list.GetCheck(item) != qwl::FALSE);
      }
    } catch (const pellard::CStdException& e) {
      // The writes made so far stay in the receiver; the user learns that the rest did not.
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kSatellitesConstellationsPPSource, __LINE__);
      EndWindow(qwl::IDCANCEL);
      // Leaves before the base class OnOK, which runs only after the writes went through.
      return;
    }
  }
  CTessanPropertyPage::OnOK();
}
