#include "tessanlib/modems/UniversalModem_SettingsPP.h"

#include <qwl/ddx.h>
#include <qwl/filedlg.h>
#include <qwl/msgbox.h>

#include <pellard/file.h>
#include <pellard/registry.h>
#include <pellard/winconst.h>

#include "corvelui/Launchers.h"
#include "quilmet/FileDialog.h"
#include "rcvlib/props/propertyset.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/modems/ModemResources.h"
#include "tessanlib/modems/ModemSettingsFile.h"
#include "tessanlib/modems/ModemSettingsXchgDlg.h"
#include "tessanlib/modems/UniversalModemPS.h"

using namespace tessanlib::modems;

namespace {

const quilmet::CContextHelpRegistar kUniversalModemSettingsPPHelp(typeid(CUniversalModem_SettingsPP));

constexpr wchar_t kUniversalModemSettingsPPSource[] = L"UniversalModem_SettingsPP";
constexpr wchar_t kKeySection[] = L"private\\CUniversalModem_SettingsPP";
constexpr wchar_t kUniversalModemSettingsPPPathValue[] = L"XMLPath";
constexpr int kUniversalModemSettingsPPLineInit = 93, kUniversalModemSettingsPPLineFill = 323;
constexpr int kUniversalModemSettingsPPClose = 2, kUniversalModemSettingsPPDisconnect = 3;

pellard::ustring RememberedKey() {
  pellard::ustring key;
  pellard::RegGetDefaultKeyName(nullptr, nullptr, kKeySection, key);
  return key;
}

// The file dialog for modem settings files; the chosen path, or empty after Cancel.
pellard::ustring ChooseFile(qwl::Window* owner, bool open, const pellard::ustring& initial, qwl::DWORD flags) {
  const pellard::ustring filter = g_TessanLibApp.XLoadString(IDS_XML_FILTER);
  const pellard::ustring extension = g_TessanLibApp.LoadStringW(IDS_XML_EXTENSION);
  quilmet::CFileDialogEx dialog(open ? qwl::TRUE : qwl::FALSE, extension.c_str(),
                                initial.empty() ? nullptr : initial.c_str(), flags, filter.c_str(), owner);
  return dialog.DoModal() == qwl::IDOK ? dialog.GetPathName() : pellard::ustring();
}

void ReportUnplaced(const pellard::CStdException& e) {
  e.ReportError(nullptr, pellard::MB_ICONERROR, L"", 0);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CUniversalModem_SettingsPP, quilmet::CResizablePropertyPage)
m.Control(qwl::BN_CLICKED, IDC_SETTINGS_OPEN, &CUniversalModem_SettingsPP::OnOpen);
m.Control(qwl::BN_CLICKED, IDC_SETTINGS_SAVE, &CUniversalModem_SettingsPP::OnSave);
m.Control(qwl::BN_CLICKED, IDC_SETTINGS_READ, &CUniversalModem_SettingsPP::OnRead);
m.Control(qwl::BN_CLICKED, IDC_SETTINGS_WRITE, &CUniversalModem_SettingsPP::OnWrite);
QWL_END_MESSAGE_MAP()

CUniversalModem_SettingsPP::CUniversalModem_SettingsPP(std::shared_ptr<corvel::IModem>* ppModem,
                                                       std::shared_ptr<corvel::IPropertySet>* ppParameters)
    : CResizablePropertyPage(ModemTemplate(IDD_MODEM_SETTINGS), IDD_MODEM_SETTINGS_WIDE),
      m_ppModem(ppModem),
      m_ppParameters(ppParameters) {
  tessanlib::frequency::AddFormLayout(*this, SettingsPageForm());
}

void CUniversalModem_SettingsPP::DoDataExchange(qwl::DataExchange* pDX) {
  CResizablePropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_SETTINGS_OPEN, m_btnOpen);
  qwl::DDX_Control(pDX, IDC_SETTINGS_SAVE, m_btnSave);
  qwl::DDX_Control(pDX, IDC_SETTINGS_READ, m_btnRead);
  qwl::DDX_Control(pDX, IDC_SETTINGS_WRITE, m_btnWrite);
  qwl::DDX_Control(pDX, IDC_SETTINGS_LIST, m_lstParameters);
}

qwl::BOOL CUniversalModem_SettingsPP::OnInitDialog() {
  CResizablePropertyPage::OnInitDialog();
  try {
    SetButtonIcon(m_btnOpen, IDI_SETTINGS_OPEN);
    SetButtonIcon(m_btnSave, IDI_SETTINGS_SAVE);
    SetButtonIcon(m_btnRead, IDI_SETTINGS_READ);
    SetButtonIcon(m_btnWrite, IDI_SETTINGS_WRITE);
    FillList();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUniversalModemSettingsPPSource, kUniversalModemSettingsPPLineInit);
    EndDialog(kUniversalModemSettingsPPDisconnect);
  }
  return qwl::TRUE;
}

bool* CUniversalModem_SettingsPP::ReadFlag() {
  auto* sheet = dynamic_cast<CUniversalModemPS*>(&GetPSheet());
  return sheet ? &sheet->m_bReadParameters : nullptr;
}

qwl::BOOL CUniversalModem_SettingsPP::OnSetActive() {
  bool* read = ReadFlag();
  if (read && *read) OnRead();
  if (read && *read) return qwl::FALSE;
  return CResizablePropertyPage::OnSetActive();
}

void CUniversalModem_SettingsPP::FillList() {
  try {
    m_lstParameters.CreatePropertyList(*m_ppParameters);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUniversalModemSettingsPPSource, kUniversalModemSettingsPPLineFill);
    EndDialog(kUniversalModemSettingsPPDisconnect);
  }
}

int CUniversalModem_SettingsPP::Exchange(bool write) {
  CModemSettingsXchgDlg exchange(this, m_ppModem, m_ppParameters, write);
  return static_cast<int>(exchange.DoModal());
}

void CUniversalModem_SettingsPP::OnRead() {
  try {
    const int result = Exchange(false);
    if (result == qwl::IDOK) {
      if (bool* read = ReadFlag()) *read = false;
    } else if (result == kUniversalModemSettingsPPDisconnect) {
      EndDialog(kUniversalModemSettingsPPDisconnect);
    }
    FillList();
  } catch (const pellard::CStdException& e) {
    ReportUnplaced(e);
    EndDialog(kUniversalModemSettingsPPDisconnect);
  }
}

void CUniversalModem_SettingsPP::OnWrite() {
  try {
    m_lstParameters.UpdatePropertySet(*m_ppParameters);
    if (Exchange(true) == kUniversalModemSettingsPPDisconnect) {
      EndDialog(kUniversalModemSettingsPPDisconnect);
      return;
    }
    OnRead();
  } catch (const pellard::CStdException& e) {
    ReportUnplaced(e);
    EndDialog(kUniversalModemSettingsPPDisconnect);
  }
}

void CUniversalModem_SettingsPP::OnSave() {
  try {
    const pellard::ustring path = ChooseFile(this, false, {}, 0);
    if (path.empty()) return;
    if (pellard::CFile::FileExists(path) &&
        qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_REWRITE_FILE), pellard::MB_YESNO | pellard::MB_ICONQUESTION) !=
            qwl::IDYES) {
      return;
    }
    // No delete first: the old file is replaced only once the new one is whole.
    const std::shared_ptr<corvel::IModem>& modem = *m_ppModem;
    const corvel::CPropertySet none;
    const corvel::IPropertySet& parameters =
        *m_ppParameters ? static_cast<const corvel::IPropertySet&>(**m_ppParameters) : none;
    CModemSettingsFile::Save(path, modem->GetManufacturer(), modem->GetModel(), parameters);
    qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_FILE_CREATED), pellard::MB_ICONINFORMATION);
    if (const pellard::ustring key = RememberedKey(); !key.empty()) {
      pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, kUniversalModemSettingsPPPathValue, path);
    }
  } catch (const pellard::ComError& e) {
    qwl::AfxMessageBox(e.GetMessage(), pellard::MB_ICONERROR);
    EndDialog(kUniversalModemSettingsPPClose);
  } catch (const pellard::CStdException& e) {
    ReportUnplaced(e);
    EndDialog(kUniversalModemSettingsPPClose);
  }
}

void CUniversalModem_SettingsPP::OnOpen() {
  try {
    pellard::ustring remembered;
    if (const pellard::ustring key = RememberedKey(); !key.empty()) {
      pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, kUniversalModemSettingsPPPathValue, remembered, L"");
    }
    const pellard::ustring path = ChooseFile(this, true, remembered, qwl::OFN_FILEMUSTEXIST);
    if (path.empty()) return;
    const std::shared_ptr<corvel::IModem>& modem = *m_ppModem;
    std::shared_ptr<corvel::IPropertySet> imported;
    if (*m_ppParameters) {
      imported = CModemSettingsFile::ImportFile(path, modem->GetManufacturer(), modem->GetModel(), **m_ppParameters);
    }
    if (!imported) {
      qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_FILE_INCOMPATIBLE), pellard::MB_ICONERROR);
      return;
    }
    if (run_ImportPropertiesDlg(this, *m_ppParameters, imported, true) == qwl::IDOK) FillList();
  } catch (const pellard::ComError& e) {
    qwl::AfxMessageBox(e.GetMessage(), pellard::MB_ICONERROR);
    EndDialog(kUniversalModemSettingsPPClose);
  } catch (const pellard::CStdException& e) {
    ReportUnplaced(e);
    EndDialog(kUniversalModemSettingsPPDisconnect);
  }
}
