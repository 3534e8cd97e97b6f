/*
 * Edits a working copy of the page's settings and writes them back from OnOK alone. OnInitDialog
 * copies the record into members, fills the two combo boxes and sends the values to the controls;
 * DoDataExchange moves the values both ways and checks their ranges. The record is held by
 * reference, so it must outlive the dialog.
 */
#include "tessanlib/status/RTLoggingMultipleFilesSettingsDlg.h"

#include "pellard/translator.h"
#include "qwl/ddx.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/status/res/StateResources.h"

namespace {

using namespace tessanlib::status;
// The kernel library's own strings.
const qwl::HINSTANCE kRTLoggingMultipleFilesSettingsDlgStrings = nullptr;

// The table is static because its address is returned. Its length is not: OnInitDialog passes the
// counts 2 and 3, which must change together with these tables.
const CComboItem* SuffixItems() {
  static const CComboItem items[] = {{CStatusRealTimeLoggingPP::SUFFIX_COUNTER, kRTLoggingMultipleFilesSettingsDlgStrings, 3737},
                                     {CStatusRealTimeLoggingPP::SUFFIX_DATE_TIME, kRTLoggingMultipleFilesSettingsDlgStrings, 3738}};
  return items;
}
const CComboItem* UnitItems() {
  static const CComboItem items[] = {{CStatusRealTimeLoggingPP::UNIT_MINUTES, kRTLoggingMultipleFilesSettingsDlgStrings, 3739},
                                     {CStatusRealTimeLoggingPP::UNIT_HOURS, kRTLoggingMultipleFilesSettingsDlgStrings, 3740},
                                     {CStatusRealTimeLoggingPP::UNIT_DAYS, kRTLoggingMultipleFilesSettingsDlgStrings, 3741}};
  return items;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CRTLoggingMultipleFilesSettingsDlg, CTessanDialog)
m.Control(qwl::CBN_SELCHANGE, IDC_FILES_SUFFIX, &CRTLoggingMultipleFilesSettingsDlg::OnSuffixChanged);
QWL_END_MESSAGE_MAP()

CRTLoggingMultipleFilesSettingsDlg::CRTLoggingMultipleFilesSettingsDlg(ReceiverPtr receiver, qwl::Window* parent,
                                                                       Settings& settings)
    : CTessanDialog((EnsureStateResources(), std::move(receiver)), IDD_LOGGING_FILES, parent, 0),
      m_settings(settings) {
  for (const qwl::UINT id : {IDC_FILES_PREFIX, IDC_FILES_SUFFIX, IDC_FILES_COUNTER, IDC_FILES_OVERWRITE}) {
    AddControl(int(id), 0, 0, 1, 0);
  }
  AddControl(int(IDC_FILES_EVERY), 0, 0, 0.5, 0);
  AddControl(int(IDC_FILES_UNIT), 0.5, 0, 0.5, 0);
}

bool CRTLoggingMultipleFilesSettingsDlg::IsPrefixSafe(std::wstring_view prefix) {
  // "logs/a" and "a..b" are refused; "a.b" and an empty prefix pass.
  return prefix.find_first_of(L"/\\") == std::wstring_view::npos && prefix.find(L"..") == std::wstring_view::npos;
}

void CRTLoggingMultipleFilesSettingsDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_FILES_SUFFIX), m_suffix);
  qwl::DDX_Control(pDX, int(IDC_FILES_UNIT), m_unit);
  qwl::DDX_Text(pDX, int(IDC_FILES_PREFIX), m_prefix);
  qwl::DDX_Text(pDX, int(IDC_FILES_COUNTER), m_counter);
  // Each range check follows the exchange of its own field, so it tests the value just read. The
  // counter may be 0, the interval starts at 1.
  qwl::DDV_MinMaxUInt(pDX, m_counter, 0, kMaxValue);
  qwl::DDX_Text(pDX, int(IDC_FILES_EVERY), m_every);
  qwl::DDV_MinMaxUInt(pDX, m_every, 1, kMaxValue);
  qwl::DDX_Check(pDX, int(IDC_FILES_OVERWRITE), m_overwrite);
}

qwl::BOOL CRTLoggingMultipleFilesSettingsDlg::OnInitDialog() {
  // The combo boxes must be bound to their controls before they are filled below, so the base call
  // comes first.
  CTessanDialog::OnInitDialog();
  m_prefix = m_settings.prefix;
  m_counter = m_settings.counter;
  m_every = m_settings.newFileEvery;
  m_overwrite = m_settings.overwrite ? 1 : 0;
  FillComboFromItems(m_suffix, SuffixItems(), 2, m_settings.suffix);
  FillComboFromItems(m_unit, UnitItems(), 3, m_settings.newFileUnit);
  UpdateData(qwl::FALSE);
  // Selecting an entry from code sends no CBN_SELCHANGE, so the counter field's first state is set
  // by hand.
  OnSuffixChanged();
  return qwl::TRUE;
}

void CRTLoggingMultipleFilesSettingsDlg::OnSuffixChanged() {
  if (qwl::Window* counter = GetDlgItem(int(IDC_FILES_COUNTER))) {
    // Disabling only bars typing: DoDataExchange still reads and checks the counter with the other
    // suffix.
    counter->EnableWindow(GetComboSelectedItemData(m_suffix, 0) == CStatusRealTimeLoggingPP::SUFFIX_COUNTER);
  }
}

void CRTLoggingMultipleFilesSettingsDlg::OnOK() {
  // A failed exchange or range check leaves the dialog open and the record untouched.
  if (!UpdateData(qwl::TRUE)) return;
  if (!IsPrefixSafe(m_prefix)) {
    MessageBox(pellard::CTranslatorInstance::Ref().Xlate(
                   L"The prefix must not contain \"/\", \"\\\" or \"..\": every file stays in the chosen folder."),
               {}, pellard::MB_ICONERROR);
    GotoDlgCtrl(GetDlgItem(int(IDC_FILES_PREFIX)));
    return;
  }
  // The record is written only after the checks have passed, so a refused entry never leaves it
  // half changed.
  m_settings.prefix = m_prefix;
  m_settings.counter = m_counter;
  m_settings.newFileEvery = m_every;
  m_settings.overwrite = m_overwrite != 0;
  m_settings.suffix = GetComboSelectedItemData(m_suffix, 0);
  m_settings.newFileUnit = GetComboSelectedItemData(m_unit, 0);
  EndDialog(qwl::IDOK);
}
