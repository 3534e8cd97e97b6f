/*
 * Edits a RINEX header record on copies: the constructor copies the position, OnInitDialog copies
 * the texts, and OnOK alone writes to the caller's record. The country list carries packed codes
 * as item data, with 0 reserved for entries whose text has to be read instead. The antenna
 * position bypasses the text exchange: it lives in m_position, is changed by the coordinate editor
 * and is shown again by ShowPosition.
 */
#include "tessanlib/logging/ExplorerRinexHeaderDlg.h"

#include <qwl/ddx.h>
#include <qwl/waitcursor.h>

#include <typeinfo>
#include <vector>

#include "tessanlib/ComboItem.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/countries.h"
#include "tessanlib/format.h"
#include "tessanlib/logging/RinexResources.h"

namespace {

using namespace tessanlib::rinex;

const quilmet::CContextHelpRegistar kExplorerRinexHeaderDlgHelp(typeid(CExplorerRinexHeaderDlg));

qwl::UINT ExplorerRinexHeaderDlgTemplate() {
  EnsureRinexResources();
  return IDD_RINEX_HEADER;
}

// Read once, on the dialog's first opening, and kept until the program ends.
const CCountryCodeRegistry& Countries() {
  static const CCountryCodeRegistry registry;
  return registry;
}

// The order pairs each id with the m_edits element of the same index. The loop in DoDataExchange
// runs over this table, so a further id also needs a larger m_edits array.
constexpr qwl::UINT kTextEdits[] = {IDC_HEADER_AGENCY, IDC_HEADER_OBSERVER, IDC_HEADER_MARKER_NAME,
                                    IDC_HEADER_MARKER_NUMBER, IDC_HEADER_ANTENNA_NUMBER};
constexpr qwl::UINT kLabels[] = {IDC_HEADER_COUNTRY_LABEL,       IDC_HEADER_AGENCY_LABEL,
                                 IDC_HEADER_OBSERVER_LABEL,      IDC_HEADER_MARKER_NAME_LABEL,
                                 IDC_HEADER_MARKER_NUMBER_LABEL, IDC_HEADER_ANTENNA_NUMBER_LABEL};

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CExplorerRinexHeaderDlg, CTessanDialog)
m.Control(qwl::BN_CLICKED, IDC_HEADER_EDIT_POSITION, &CExplorerRinexHeaderDlg::OnEditPosition);
QWL_END_MESSAGE_MAP()

CExplorerRinexHeaderDlg::CExplorerRinexHeaderDlg(ReceiverPtr receiver, qwl::Window* parent, RinexHeader* header)
    : CTessanDialog(std::move(receiver), ExplorerRinexHeaderDlgTemplate(), IDD_RINEX_HEADER_WIDE, parent, 0),
      m_header(header),
      m_position(header->antennaPosition) {
  m_dwFlags |= 0x4;  // OK in the caption bar
  // The fractions divide a row between label and field: the label has 0.1, and the field starts at
  // 0.1 and has the remaining 0.9.
  for (const qwl::UINT id : kLabels) AddControl(int(id), 0, 0, 0.1, 0);
  AddControl(int(IDC_HEADER_COUNTRY), 0.1, 0, 0.9, 0);
  for (const qwl::UINT id : kTextEdits) AddControl(int(id), 0.1, 0, 0.9, 0);
  AddControl(int(IDC_HEADER_POSITION_LABEL), 0, 0, 1, 0);
  AddControl(int(IDC_HEADER_POSITION), 0, 0, 1, 0);
  AddControl(int(IDC_HEADER_EDIT_POSITION), 1, 0, 0, 0);
}

void CExplorerRinexHeaderDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_HEADER_COUNTRY), m_comboCountry);
  for (std::size_t i = 0; i < std::size(kTextEdits); ++i) qwl::DDX_Control(pDX, int(kTextEdits[i]), m_edits[i]);
  // Only the control is attached here. The text shown in it is not read back, so m_position stays
  // the one source of the position.
  qwl::DDX_Control(pDX, int(IDC_HEADER_POSITION), m_editPosition);
  qwl::DDX_Text(pDX, int(IDC_HEADER_AGENCY), m_agency);
  qwl::DDX_Text(pDX, int(IDC_HEADER_OBSERVER), m_observer);
  qwl::DDX_Text(pDX, int(IDC_HEADER_MARKER_NAME), m_markerName);
  qwl::DDX_Text(pDX, int(IDC_HEADER_MARKER_NUMBER), m_markerNumber);
  qwl::DDX_Text(pDX, int(IDC_HEADER_ANTENNA_NUMBER), m_antennaNumber);
}

qwl::BOOL CExplorerRinexHeaderDlg::OnInitDialog() {
  // The base call has to come first: it runs the exchange that attaches m_comboCountry, which is
  // filled below.
  CTessanDialog::OnInitDialog();
  qwl::CWaitCursor wait;
  std::vector<CCountryCodeRegistry::Item> countries;
  Countries().GetCountries(countries);
  std::vector<CComboItem> items;
  items.reserve(countries.size() + 1);
  // The blank first entry, with code 0, lets the user leave the country out.
  items.emplace_back(0, pellard::ustring(), false);
  for (const CCountryCodeRegistry::Item& c : countries) items.emplace_back(c.value, c.text, false);
  FillComboFromItems(m_comboCountry, items.data(), static_cast<unsigned>(items.size()),
                     CCountryCodeRegistry::PackCode(m_header->country));
  if (m_comboCountry.GetCurSel() < 0) {
    // A code the table does not know: offered as the receiver gave it, and kept on OK.
    m_comboCountry.InsertString(0, m_header->country);
    // The inserted entry gets no item data, so it reads as 0 and OnOK takes its text. It moves the
    // blank entry to index 1, where that can still be chosen.
    m_comboCountry.SetCurSel(0);
  }
  m_agency = m_header->agency;
  m_observer = m_header->observer;
  m_markerName = m_header->markerName;
  m_markerNumber = m_header->markerNumber;
  m_antennaNumber = m_header->antennaNumber;
  UpdateData(qwl::FALSE);
  ShowPosition();
  return qwl::TRUE;
}

void CExplorerRinexHeaderDlg::ShowPosition() {
  // The edit shows formatted text, while m_position keeps the full value that OK stores, so
  // nothing is lost to the formatting.
  m_editPosition.SetWindowText(Coordinates2String(m_position));
}

void CExplorerRinexHeaderDlg::OnEditPosition() {
  const corvel::zqv::POS_NEH noOffset{};
  // The editor works on m_position and not on the record, so cancelling this dialog afterwards
  // also drops a position accepted there.
  if (run_XyzCoordEditDlg(m_pReceiver, this, m_position, noOffset, false) == qwl::IDOK) ShowPosition();
}

void CExplorerRinexHeaderDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  const int code = GetComboSelectedItemData(m_comboCountry, 0);
  // A non-zero code comes from the country table and is unpacked to the country's code text. Zero
  // covers the blank entry, which gives an empty country, and the receiver's unknown code, which
  // is returned exactly as it was inserted.
  if (code != 0) {
    m_header->country = CCountryCodeRegistry::UnpackCode(code);
  } else {
    const int selected = m_comboCountry.GetCurSel();
    // With no selection at all, the country becomes empty and the list is not asked for the text
    // of index -1.
    m_header->country = selected < 0 ? pellard::ustring() : m_comboCountry.GetLBText(selected);
  }
  m_header->agency = m_agency;
  m_header->observer = m_observer;
  m_header->markerName = m_markerName;
  m_header->markerNumber = m_markerNumber;
  m_header->antennaNumber = m_antennaNumber;
  m_header->antennaPosition = m_position;
  EndDialog(qwl::IDOK);
}
