/*
 * Lets the user pick a satellite from a list or type a frequency and choose a symbol rate, and
 * keeps the two in step. Selecting a row fills the fields in OnSatelliteItemChanged; editing a
 * field makes OnValuesChanged look for the row that matches both values. Each direction would set
 * off the other, so m_bUpdating is raised around such changes. The caller's two pointers supply
 * the starting values and receive the result only when OnOK succeeds; they are used unchecked, so
 * they must be non-null and outlive the dialog.
 */
#include "tessanlib/satellites/SelectOmniSTARSatelliteDlg.h"

#include <qwl/msgbox.h>

#include <cstdint>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/satellites/SatelliteCombos.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace {

using namespace tessanlib::satellites;

const quilmet::CContextHelpRegistar kSelectOmniSTARSatelliteDlgHelp(typeid(CSelectOmniSTARSatelliteDlg));

qwl::UINT SelectOmniSTARSatelliteDlgTemplate() {
  EnsureSatellitesResources();
  return IDD_OMNI_SELECT;
}

// Zero stands for a rate that is not listed and leaves the cell blank.
pellard::ustring NumberOrEmpty(int value) {
  return value == 0 ? pellard::ustring() : pellard::ustring::format(L"%d", value);
}

// The typed frequency: a whole decimal number in the frequencies' 32 bits; none for anything
// else, which no satellite has.
std::optional<int> TypedFrequency(std::wstring_view text) {
  // INT32_MAX, 2147483647, has ten digits, so longer text is refused before the sum, and ten
  // digits cannot overflow 64 bits. 2147483648 passes this test but fails the one after the loop.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
  }
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSelectOmniSTARSatelliteDlg, CTessanDialog)
m.Notify(qwl::LVN_ITEMCHANGED, IDC_OMNI_SATELLITES, &CSelectOmniSTARSatelliteDlg::OnSatelliteItemChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_OMNI_SATELLITES, &CSelectOmniSTARSatelliteDlg::OnSatelliteActivated);
m.Control(qwl::EN_UPDATE, IDC_OMNI_FREQUENCY, &CSelectOmniSTARSatelliteDlg::OnValuesChanged);
m.Control(qwl::CBN_SELCHANGE, IDC_OMNI_SYMBOL_RATE, &CSelectOmniSTARSatelliteDlg::OnValuesChanged);
QWL_END_MESSAGE_MAP()

CSelectOmniSTARSatelliteDlg::CSelectOmniSTARSatelliteDlg(ReceiverPtr receiver, qwl::Window* parent,
                                                         int* frequency, SymbolRate* symbolRate)
    : CTessanDialog(std::move(receiver), SelectOmniSTARSatelliteDlgTemplate(), parent, 0),
      m_pFrequency(frequency),
      m_pSymbolRate(symbolRate) {
  AddControl(IDC_OMNI_SATELLITES, 0, 0, 1, 1);
  AddControl(IDC_OMNI_FREQUENCY_LABEL, 0, 1, 0.5, 0);
  AddControl(IDC_OMNI_FREQUENCY, 0, 1, 0.5, 0);
  AddControl(IDC_OMNI_SYMBOL_RATE_LABEL, 0.5, 1, 0.5, 0);
  AddControl(IDC_OMNI_SYMBOL_RATE, 0.5, 1, 0.5, 0);
}

void CSelectOmniSTARSatelliteDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_OMNI_SATELLITES, m_listSatellites);
  qwl::DDX_Control(pDX, IDC_OMNI_FREQUENCY, m_editFrequency);
  DDX_Text(pDX, IDC_OMNI_FREQUENCY, m_frequency);
  qwl::DDV_MinMaxInt(pDX, m_frequency, kOmniLowestHz, kOmniHighestHz);
  qwl::DDX_Control(pDX, IDC_OMNI_SYMBOL_RATE, m_comboSymbolRate);
}

qwl::BOOL CSelectOmniSTARSatelliteDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  m_bUpdating = true;
  m_frequency = *m_pFrequency;
  // With no rate chosen yet, 0 is compared, so only a satellite that lists no symbol rate can be
  // preselected.
  const int rate = *m_pSymbolRate ? SymbolRateOf(**m_pSymbolRate) : 0;
  static COmniSTARRegistry registry;
  // The rows keep pointers to the satellites inside m_regions, so it must not be refilled or
  // changed while the list holds them.
  registry.GetRegions(m_regions);
  m_listSatellites.SetExtendedStyle(qwl::LVS_EX_GRIDLINES | qwl::LVS_EX_FULLROWSELECT);
  const struct {
    qwl::UINT heading;
    int format, width;
  } columns[] = {{IDS_OMNI_NAME, qwl::LVCFMT_LEFT, 70},
                 {IDS_OMNI_FREQUENCY, qwl::LVCFMT_RIGHT, 120},
                 {IDS_OMNI_SYMBOL_RATE, qwl::LVCFMT_RIGHT, 100},
                 {IDS_OMNI_DATA_RATE, qwl::LVCFMT_RIGHT, 100}};
  for (int i = 0; i < 4; ++i) {
    m_listSatellites.InsertColumn(i, g_TessanLibApp.XLoadString(columns[i].heading), columns[i].format,
                                  columns[i].width);
  }
  bool selected = false;
  for (std::size_t r = 0; r < m_regions.size(); ++r) {
    for (std::size_t s = 0; s < m_regions[r].subRegions.size(); ++s) {
      const auto& satellites = m_regions[r].subRegions[s].satellites;
      for (std::size_t i = 0; i < satellites.size(); ++i) {
        const COmniSTARRegistry::Satellite& sat = satellites[i];
        const int row = m_listSatellites.InsertItem(m_listSatellites.GetItemCount(), sat.name);
        m_listSatellites.SetItemText(row, 1, pellard::ustring::format(L"%d", sat.frequency));
        m_listSatellites.SetItemText(row, 2, NumberOrEmpty(sat.symbolRate));
        m_listSatellites.SetItemText(row, 3, NumberOrEmpty(sat.dataRate));
        m_listSatellites.SetItemData(row, reinterpret_cast<std::uintptr_t>(&sat));
        // The first satellite of the beam in file order is the one shown chosen.
        if (!selected && sat.frequency == m_frequency && sat.symbolRate == rate) {
          // m_bUpdating is set here, so this selection does not write the satellite's values back
          // into the fields.
          Select(row);
          selected = true;
        }
      }
    }
    for (int col = 0; col < 4; ++col) m_listSatellites.SetColumnWidth(col, qwl::LVSCW_AUTOSIZE_USEHEADER);
  }
  FillOmniSymbolRateCombo(m_comboSymbolRate, *m_pSymbolRate);
  m_bUpdating = false;
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

// Row -1, which GetNextItem returns when nothing is selected, gives null; a real row gives the
// pointer stored by OnInitDialog.
const COmniSTARRegistry::Satellite* CSelectOmniSTARSatelliteDlg::RowSatellite(int row) const {
  return row < 0 ? nullptr
                 : reinterpret_cast<const COmniSTARRegistry::Satellite*>(m_listSatellites.GetItemData(row));
}

void CSelectOmniSTARSatelliteDlg::Select(int row) {
  m_listSatellites.SetItemState(row, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED,
                                qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
  m_listSatellites.EnsureVisible(row, qwl::FALSE);
}

void CSelectOmniSTARSatelliteDlg::OnSatelliteItemChanged(qwl::NMHDR* header, qwl::LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<const qwl::NMLISTVIEW*>(header);
  // Moving from one row to another also reports the row that lost the selection; only the gain is
  // acted on, so the fields are filled once.
  if (m_bUpdating || !(change->uChanged & qwl::LVIF_STATE) || !(change->uNewState & qwl::LVIS_SELECTED))
    return;
  const COmniSTARRegistry::Satellite* sat =
      RowSatellite(m_listSatellites.GetNextItem(-1, qwl::LVNI_SELECTED));
  // Setting the choice from code sends no CBN_SELCHANGE, so no guard is needed yet. The box stays
  // empty if the satellite's rate is not one it offers, and OnOK then asks for a rate.
  m_comboSymbolRate.SetCurSel(-1);
  m_frequency = sat ? sat->frequency : 0;
  if (sat) {
    if (const auto rate = OmniSymbolRateOf(sat->symbolRate)) {
      for (int i = 0; i < m_comboSymbolRate.GetCount(); ++i) {
        if (m_comboSymbolRate.GetItemData(i) == static_cast<std::uintptr_t>(*rate)) {
          m_comboSymbolRate.SetCurSel(i);
          break;
        }
      }
    }
  }
  m_bUpdating = true;  // the frequency written into the edit is no typing
  UpdateData(qwl::FALSE);
  m_bUpdating = false;
}

void CSelectOmniSTARSatelliteDlg::OnValuesChanged() {
  if (m_bUpdating) return;
  m_bUpdating = true;
  // The text is read straight from the edit and not through UpdateData, whose range check would
  // complain about a number that is still being typed.
  const std::optional<int> frequency = TypedFrequency(m_editFrequency.GetWindowText());
  const auto rate = GetComboSelectedOmniSymbolRate(m_comboSymbolRate);
  int match = -1;
  if (frequency && rate) {
    for (int row = 0; row < m_listSatellites.GetItemCount(); ++row) {
      const COmniSTARRegistry::Satellite* sat = RowSatellite(row);
      // Both values must agree, as the same frequency may be listed with another symbol rate; the
      // first match in list order wins, as in OnInitDialog.
      if (sat->frequency == *frequency && sat->symbolRate == SymbolRateOf(*rate)) {
        match = row;
        break;
      }
    }
  }
  if (match >= 0) {
    // With the flag still set, selecting the row does not rewrite the frequency under the user's
    // cursor.
    Select(match);
  } else {
    const int current = m_listSatellites.GetNextItem(-1, qwl::LVNI_SELECTED | qwl::LVNI_FOCUSED);
    // Nothing matches the fields now, so the list must not go on showing a satellite as chosen.
    if (current >= 0) m_listSatellites.SetItemState(current, 0, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
  }
  m_bUpdating = false;
}

void CSelectOmniSTARSatelliteDlg::OnSatelliteActivated(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
  // Activating a row passes through the same checks as the OK button, so a satellite without a
  // usable rate does not close the dialog.
  OnOK();
}

void CSelectOmniSTARSatelliteDlg::OnOK() {
  // This fails for a frequency outside kOmniLowestHz to kOmniHighestHz, and the caller's values
  // are left as they were.
  if (!UpdateData(qwl::TRUE)) return;
  const auto rate = GetComboSelectedOmniSymbolRate(m_comboSymbolRate);
  // An empty rate box is legal while editing but not as a result. Both outputs are written only
  // after this test, so the caller never gets a new frequency with an old rate.
  if (!rate) {
    m_comboSymbolRate.SetFocus();
    qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_OMNI_SELECT_RATE), pellard::MB_ICONERROR);
    return;
  }
  *m_pFrequency = m_frequency;
  *m_pSymbolRate = rate;
  CTessanDialog::OnOK();
}
