/*
 * Edits the front-panel logging record in place through the pointer the caller hands over.
 * OnInitDialog turns the optional values into button indexes and a text, where a missing value
 * becomes -1 or an empty text behind disabled controls. UpdateDynamics then keeps the two dynamics
 * buttons in step with the chosen key mode. OnOK validates everything first and only then writes
 * back, so a refused OK leaves the record untouched.
 */
#include "tessanlib/logging/ExplorerMinterAdvDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <qwl/screen.h>
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/logging/LogStart.h"
#include "tessanlib/logging/LogsResources.h"

namespace {

using namespace tessanlib::logs;

const quilmet::CContextHelpRegistar kExplorerMinterAdvDlgHelp(typeid(CExplorerMinterAdvDlg));

// The comparison ignores case but nothing else: "arvex_q4" matches, while "Arvex Q4" with a space
// does not. A name must be listed exactly as the receiver reports it.
constexpr const wchar_t* kPowerKeyModels[] = {L"ARVEX_Q4", L"PLS3", L"Arvex Q7", L"PLC4", L"PLC6", L"Arvex Q3"};
// Each entry here must also be in kPowerKeyModels, or its locked buttons would stand under the FN
// key's caption.
constexpr const wchar_t* kFixedKeyModels[] = {L"ARVEX_Q4", L"PLS3"};

template <std::size_t N>
bool IsOneOf(std::wstring_view model, const wchar_t* const (&models)[N]) {
  for (const wchar_t* m : models) {
    if (pellard::CompareNoCase(model, m) == 0) return true;
  }
  return false;
}

// Called from the constructor's base initialiser, so the resources are registered before the base
// class gets the template's id.
qwl::UINT ExplorerMinterAdvDlgTemplate() {
  EnsureLogsResources();
  return IDD_MINTER;
}

// A choice of count buttons from an optional value: its index, or none for a value outside them.
template <class T>
int ChoiceOf(const std::optional<T>& value, int count) {
  // With count 2, a value of 1 gives 1, while 2 or an empty value gives -1. The -1 leaves the
  // group without a checked button, and OnOK skips it, so a value the buttons cannot show
  // survives.
  return value && int(*value) >= 0 && int(*value) < count ? int(*value) : -1;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CExplorerMinterAdvDlg, quilmet::CResizableDialog)
m.Control(qwl::BN_CLICKED, IDC_MINTER_KEY_LED, &CExplorerMinterAdvDlg::UpdateDynamics);
// Both key buttons need the handler: choosing one clears the other, and only the one clicked sends
// BN_CLICKED.
m.Control(qwl::BN_CLICKED, IDC_MINTER_KEY_DYN, &CExplorerMinterAdvDlg::UpdateDynamics);
QWL_END_MESSAGE_MAP()

CExplorerMinterAdvDlg::CExplorerMinterAdvDlg(qwl::Window* parent, MinterSettings* settings)
    : quilmet::CResizableDialog(ExplorerMinterAdvDlgTemplate(), IDD_MINTER_WIDE, parent), m_settings(settings) {
  m_dwFlags |= 0x4;
  for (const qwl::UINT id : {IDC_MINTER_KEY_GROUP, IDC_MINTER_KEY_LED, IDC_MINTER_KEY_DYN, IDC_MINTER_DYN_GROUP,
                             IDC_MINTER_AUTO_GROUP, IDC_MINTER_FILE_GROUP, IDC_MINTER_FILE}) {
    AddControl(int(id), 0, 0, 1, 0);
  }
  if (pellard::IsWideScreen()) {
    AddControl(int(IDC_MINTER_STATIC), 0, 0, 0.5, 0);
    AddControl(int(IDC_MINTER_KINEMATIC), 0.5, 0, 0.5, 0);
    AddControl(int(IDC_MINTER_AUTO_OFF), 0, 0, 0.33, 0);
    AddControl(int(IDC_MINTER_AUTO_ON), 0.33, 0, 0.33, 0);
    AddControl(int(IDC_MINTER_AUTO_ALWAYS), 0.66, 0, 0.33, 0);
  } else {
    for (const qwl::UINT id : {IDC_MINTER_STATIC, IDC_MINTER_KINEMATIC, IDC_MINTER_AUTO_OFF, IDC_MINTER_AUTO_ON,
                               IDC_MINTER_AUTO_ALWAYS}) {
      AddControl(int(id), 0, 0, 1, 0);
    }
  }
}

bool CExplorerMinterAdvDlg::HasPowerKey(std::wstring_view model) {
  return IsOneOf(model, kPowerKeyModels);
}

bool CExplorerMinterAdvDlg::HasFixedKey(std::wstring_view model) {
  return IsOneOf(model, kFixedKeyModels);
}

void CExplorerMinterAdvDlg::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableDialog::DoDataExchange(pDX);
  // The id is the first button of its group, and the member holds the zero-based index within that
  // group.
  qwl::DDX_Radio(pDX, int(IDC_MINTER_KEY_LED), m_fnKey);
  qwl::DDX_Radio(pDX, int(IDC_MINTER_STATIC), m_dynamics);
  qwl::DDX_Radio(pDX, int(IDC_MINTER_AUTO_OFF), m_autoStart);
  qwl::DDX_Text(pDX, int(IDC_MINTER_FILE), m_fileName);
  // Must follow the exchange of the same edit, as it checks the text just read into m_fileName.
  qwl::DDV_MaxChars(pDX, m_fileName, kMaxFileName);
  qwl::DDX_Control(pDX, int(IDC_MINTER_FILE), m_editFile);
}

qwl::BOOL CExplorerMinterAdvDlg::OnInitDialog() {
  quilmet::CResizableDialog::OnInitDialog();
  const MinterSettings& s = *m_settings;
  if (HasPowerKey(s.model)) SetDlgItemText(IDC_MINTER_KEY_GROUP, g_TessanLibApp.XLoadString(IDS_LOGS_PWR_KEY));
  // The key's buttons need both a mode reported by the receiver and a model whose key is not
  // fixed. A PLS3 that reports a mode still shows it, but greyed.
  const bool keyChoosable = s.fnKeyMode && !HasFixedKey(s.model);
  EnableDlgItem(int(IDC_MINTER_KEY_LED), keyChoosable);
  EnableDlgItem(int(IDC_MINTER_KEY_DYN), keyChoosable);
  m_fnKey = ChoiceOf(s.fnKeyMode, 2);
  m_dynamics = ChoiceOf(s.dynamicMode, 2);
  m_autoStart = ChoiceOf(s.autoStart, 3);
  for (const qwl::UINT id : {IDC_MINTER_AUTO_OFF, IDC_MINTER_AUTO_ON, IDC_MINTER_AUTO_ALWAYS}) {
    EnableDlgItem(int(id), s.autoStart.has_value());
  }
  m_fileName = s.fileName.value_or(pellard::ustring());
  EnableDlgItem(int(IDC_MINTER_FILE), s.fileName.has_value());
  UpdateData(qwl::FALSE);
  // Has to come after UpdateData, because it reads the checked state of the key button from the
  // window and not from m_fnKey.
  UpdateDynamics();
  return qwl::TRUE;
}

void CExplorerMinterAdvDlg::UpdateDynamics() {
  // The dynamics matter only to the occupation switch, and only where the receiver has them.
  const bool enable = m_settings->dynamicMode && IsDlgButtonChecked(IDC_MINTER_KEY_DYN) != 0;
  EnableDlgItem(int(IDC_MINTER_STATIC), enable);
  EnableDlgItem(int(IDC_MINTER_KINEMATIC), enable);
}

void CExplorerMinterAdvDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  // This check comes before the first write to the record, and the focus returns to the name so
  // that the user can correct it.
  if (!tessanlib::logging::IsValidLogFileName(m_fileName, false)) {
    qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_LOGS_NAME_SYMBOLS), pellard::MB_ICONERROR);
    m_editFile.SetFocus();
    return;
  }
  MinterSettings& s = *m_settings;
  using namespace corvel::zqv;
  // The button index is cast straight to the enumeration, so the order of the buttons in the
  // template must match the enumerators' values. The same holds for the two groups below.
  if (s.fnKeyMode && m_fnKey >= 0) s.fnKeyMode = FnKeyMode::EFnKeyMode(m_fnKey);
  if (s.dynamicMode && m_dynamics >= 0) s.dynamicMode = ButtonDynamicMode::EButtonDynamicMode(m_dynamics);
  if (s.autoStart && m_autoStart >= 0) s.autoStart = ReceiverBehaviorOnStartUp::EReceiverBehaviorOnStartUp(m_autoStart);
  // A name cleared by the user is stored as an empty string, not as a missing value. The optional
  // stays empty only where it was empty before.
  if (s.fileName) s.fileName = m_fileName;
  quilmet::CResizableDialog::OnOK();
}
