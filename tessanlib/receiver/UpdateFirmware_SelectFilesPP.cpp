#include "tessanlib/receiver/UpdateFirmware_SelectFilesPP.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <qwl/ddx.h>
#include <qwl/draw.h>
#include <qwl/msgbox.h>
#include <qwl/screen.h>

#include <pellard/file.h>
#include <pellard/registry.h>
#include <pellard/translator.h>
#include <pellard/winconst.h>

#include <array>
#include <vector>

#include "quilmet/FileDialog.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/receiver/UpdateFirmwareResources.h"

namespace {

using namespace tessanlib::firmware;

constexpr wchar_t kKeyBase[] = L"private\\CUpdateFirmware_SelectFilesPP\\";
constexpr wchar_t kFile1Value[] = L"File1Path";
constexpr wchar_t kFile2Value[] = L"File2Path";
constexpr qwl::DWORD kOpenFlags = 0x81801;  // explorer, file and path must exist, read-only

// What a format asks for: the first file's label, default extension and filter, and the second
// file's (0: the format loads one file).
struct FormatFiles {
  std::int32_t format;
  qwl::UINT label1, ext1, filter1;
  qwl::UINT label2, ext2, filter2;
};
constexpr std::array<FormatFiles, 7> kFormatFiles = {{
    {TFI, IDS_FW_FLASH_IMAGE, IDS_FW_EXT_TFI, IDS_FW_FILTER_TFI, 0, 0, 0},
    {LDP_TFI, IDS_FW_FLASH_IMAGE, IDS_FW_EXT_LDP, IDS_FW_FILTER_LDP_TFI, 0, 0, 0},
    {SerialUpdateDual, IDS_FW_RAM_IMAGE, IDS_FW_EXT_LDR, IDS_FW_FILTER_LDR, IDS_FW_FLASH_IMAGE, IDS_FW_EXT_LDP,
     IDS_FW_FILTER_LDP},
    {LDP, IDS_FW_FLASH_IMAGE, IDS_FW_EXT_LDP, IDS_FW_FILTER_LDP_TFI, 0, 0, 0},
    {SerialUpdateSingle, IDS_FW_RAM_IMAGE, IDS_FW_EXT_LDR, IDS_FW_FILTER_LDR, 0, 0, 0},
    {ImuLdr, IDS_FW_FLASH_IMAGE, IDS_FW_EXT_LDR, IDS_FW_FILTER_LDR, 0, 0, 0},
    {Native, IDS_FW_FLASH_IMAGE, 0, 0, 0, 0, 0},  // the extension and filter follow the modem
}};

// A modem's own firmware files, by the modem's id.
struct ModemFiles {
  const wchar_t* id;
  qwl::UINT ext, filter;
};
constexpr std::array<ModemFiles, 5> kModemFiles = {{
    {L"Orvanta|Quessa_SURV", IDS_FW_EXT_U18, IDS_FW_FILTER_U18},
    {L"ArWest|AW401", IDS_FW_EXT_XMD, IDS_FW_FILTER_XMD},
    {L"Orvanta|Soren2", IDS_FW_EXT_LDR, IDS_FW_FILTER_SOREN_LDR},
    {L"Orvanta|CC2541_BLE", IDS_FW_EXT_BLEUPD, IDS_FW_FILTER_BLEUPD},
    {L"Orvanta|CC2541_BLE_S", IDS_FW_EXT_BLEUPD, IDS_FW_FILTER_BLEUPD},
}};

const FormatFiles* FilesOf(std::int32_t format) {
  for (const FormatFiles& f : kFormatFiles) {
    if (f.format == format) return &f;
  }
  return nullptr;
}

// A Soren2 radio whose hardware version is known and is not a "SORENII" takes ".xmd" images.
bool IsXmdSoren(const corvel::IModem& modem) {
  const auto description = modem.GetDeviceDescription();
  const auto info = description ? description->GetDeviceInfo() : nullptr;
  pellard::Variant value;
  if (!info || !info->GetItemById(L"Hardware Version") || !info->GetValueById(L"Hardware Version", &value)) {
    return false;
  }
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, value, 0)) return false;
  return std::wstring_view(value.bstrVal()).find(L"SORENII") == std::wstring_view::npos;
}

// The extensions of a filter's patterns ("*.ldr" gives ".ldr"); empty when one pattern takes any
// file ("*.*").
std::vector<pellard::ustring> FilterExtensions(const pellard::ustring& filter) {
  std::vector<pellard::ustring> fields;
  pellard::ustring field;
  for (wchar_t c : filter) {
    if (c == L'|') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  std::vector<pellard::ustring> extensions;
  for (std::size_t i = 1; i < fields.size(); i += 2) {
    std::size_t start = 0;
    const pellard::ustring& patterns = fields[i];
    while (start <= patterns.size()) {
      std::size_t end = patterns.find(L';', start);
      if (end == pellard::ustring::npos) end = patterns.size();
      const pellard::ustring pattern = patterns.substr(start, end - start);
      if (pattern == L"*.*") return {};
      if (pattern.size() > 1 && pattern[0] == L'*') extensions.push_back(pattern.substr(1));
      start = end + 1;
    }
  }
  return extensions;
}

bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (std::towlower(text[text.size() - suffix.size() + i]) != std::towlower(suffix[i])) return false;
  }
  return true;
}

enum class FileState { Missing, Empty, Unreadable, Usable };

FileState StateOf(const pellard::ustring& path) {
  bool folder = false;
  if (path.empty() || !pellard::CFile::FileExists(path, &folder) || folder) return FileState::Missing;
  const int fd = ::open(path.toUtf8().c_str(), O_RDONLY);
  if (fd < 0) return FileState::Unreadable;
  struct stat info {};
  char byte = 0;
  FileState state = FileState::Usable;
  if (::fstat(fd, &info) != 0 || ::read(fd, &byte, 1) < 0) {
    state = FileState::Unreadable;
  } else if (info.st_size == 0) {
    state = FileState::Empty;
  }
  ::close(fd);
  return state;
}

const quilmet::CContextHelpRegistar kHelp(typeid(CUpdateFirmware_SelectFilesPP));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CUpdateFirmware_SelectFilesPP, quilmet::CResizablePropertyPage)
m.Control(qwl::BN_CLICKED, IDC_FW_BROWSE1, &CUpdateFirmware_SelectFilesPP::OnBrowseFile1);
m.Control(qwl::BN_CLICKED, IDC_FW_BROWSE2, &CUpdateFirmware_SelectFilesPP::OnBrowseFile2);
QWL_END_MESSAGE_MAP()

CUpdateFirmware_SelectFilesPP::CUpdateFirmware_SelectFilesPP(tessanlib::UpdateFirmwareWizardData* data)
    : quilmet::CResizablePropertyPage(FirmwareTemplate(IDD_FW_SELECT_FILES)), m_pData(data) {
  for (int id : {IDC_FW_FILE1_LABEL, IDC_FW_FILE1, IDC_FW_FILE2_LABEL, IDC_FW_FILE2}) AddControl(id, 0, 0, 1.0, 0);
  for (int id : {IDC_FW_BROWSE1, IDC_FW_BROWSE2}) AddControl(id, 1.0, 0, 0, 0);
}

void CUpdateFirmware_SelectFilesPP::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizablePropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FW_FILE1_LABEL, m_wndFile1Label);
  qwl::DDX_Control(pDX, IDC_FW_FILE2_LABEL, m_wndFile2Label);
  qwl::DDX_Control(pDX, IDC_FW_FILE1, m_editFile1);
  qwl::DDX_Control(pDX, IDC_FW_FILE2, m_editFile2);
  qwl::DDX_Control(pDX, IDC_FW_BROWSE1, m_btnBrowseFile1);
  qwl::DDX_Control(pDX, IDC_FW_BROWSE2, m_btnBrowseFile2);
}

qwl::BOOL CUpdateFirmware_SelectFilesPP::OnInitDialog() {
  quilmet::CResizablePropertyPage::OnInitDialog();
  const int wanted = static_cast<int>(16 * pellard::GetScaleFactor(false));
  pellard::CIcon icon;
  if (icon.LoadFromResource(g_TessanLibApp.GetModuleState(), IDI_FW_BROWSE,
                            pellard::CIcon::FindBestIconSize(wanted, {16, 32, 48, 64, 128, 256}))) {
    m_btnBrowseFile1.SetImage(icon.GetHandle());
    m_btnBrowseFile2.SetImage(icon.GetHandle());
  }
  m_nFile1DefExtId = m_nFile1FilterId = m_nFile2DefExtId = m_nFile2FilterId = 0;
  return qwl::TRUE;
}

pellard::ustring CUpdateFirmware_SelectFilesPP::GetRegistryKey() const {
  pellard::ustring key;
  pellard::RegGetDefaultKeyName(nullptr, nullptr, kKeyBase, key);
  return key + m_pData->GetKeyText();
}

qwl::BOOL CUpdateFirmware_SelectFilesPP::OnSetActive() {
  GetParentSheet()->SetWizardButtons(qwl::PSWIZB_BACK | qwl::PSWIZB_NEXT);
  const pellard::ustring key = GetRegistryKey();
  const FormatFiles* files = FilesOf(m_pData->eFormat);
  if (files) {
    if (files->format == Native) {
      if (m_pData->pModem) {
        const pellard::ustring id = m_pData->pModem->GetId();
        for (const ModemFiles& modem : kModemFiles) {
          if (id != modem.id) continue;
          m_nFile1DefExtId = modem.ext;
          m_nFile1FilterId = modem.filter;
        }
        if (id == L"Orvanta|Soren2" && IsXmdSoren(*m_pData->pModem)) {
          m_nFile1DefExtId = IDS_FW_EXT_XMD;
          m_nFile1FilterId = IDS_FW_FILTER_XMD;
        }
      }
    } else {
      m_nFile1DefExtId = files->ext1;
      m_nFile1FilterId = files->filter1;
    }
    if (files->label2) {
      m_nFile2DefExtId = files->ext2;
      m_nFile2FilterId = files->filter2;
    }
  }
  const bool two = files && files->label2;
  m_wndFile1Label.SetWindowText(FirmwareText(files ? files->label1 : IDS_FW_FLASH_IMAGE) + L":");
  if (two) m_wndFile2Label.SetWindowText(FirmwareText(files->label2) + L":");
  for (qwl::Window* w : std::initializer_list<qwl::Window*>{&m_wndFile2Label, &m_editFile2, &m_btnBrowseFile2}) {
    w->ShowWindow(two ? qwl::SW_SHOW : qwl::SW_HIDE);
  }
  pellard::ustring path;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, kFile1Value, path);
  m_editFile1.SetWindowText(path);
  if (two) {
    path.clear();
    pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, kFile2Value, path);
    m_editFile2.SetWindowText(path);
  }
  return quilmet::CResizablePropertyPage::OnSetActive();
}

void CUpdateFirmware_SelectFilesPP::OnBrowseFile1() {
  pellard::ustring path = m_editFile1.GetWindowText();
  if (BrowseForFile(m_nFile1DefExtId, m_nFile1FilterId, path)) m_editFile1.SetWindowText(path);
}

void CUpdateFirmware_SelectFilesPP::OnBrowseFile2() {
  pellard::ustring path = m_editFile2.GetWindowText();
  if (BrowseForFile(m_nFile2DefExtId, m_nFile2FilterId, path)) m_editFile2.SetWindowText(path);
}

bool CUpdateFirmware_SelectFilesPP::BrowseForFile(qwl::UINT defExtId, qwl::UINT filterId, pellard::ustring& path) {
  EnsureUpdateFirmwareResources();
  const pellard::ustring defExt = defExtId ? pellard::ustring::load(tessanlib::kModuleName, defExtId) : pellard::ustring();
  const pellard::ustring filter = filterId ? FirmwareText(filterId) : pellard::ustring();
  quilmet::CFileDialogEx dialog(qwl::TRUE, defExtId ? defExt.c_str() : nullptr, path.c_str(), kOpenFlags,
                                filterId ? filter.c_str() : nullptr, this, 0);
  if (dialog.DoModal() != qwl::IDOK) return false;
  path = dialog.GetPathName();
  return true;
}

bool CUpdateFirmware_SelectFilesPP::CheckFile(const pellard::ustring& path, qwl::UINT filterId, qwl::Window& box) {
  qwl::UINT problem = 0;
  pellard::ustring text;
  switch (StateOf(path)) {
    case FileState::Missing:
      problem = IDS_FW_FILE_NOT_FOUND;
      break;
    case FileState::Empty:
      problem = IDS_FW_FILE_EMPTY;
      break;
    case FileState::Unreadable:
      problem = IDS_FW_FILE_UNREADABLE;
      break;
    case FileState::Usable:
      break;
  }
  if (!problem && filterId) {
    const std::vector<pellard::ustring> extensions = FilterExtensions(FirmwareText(filterId));
    bool known = extensions.empty();
    pellard::ustring list;
    for (const pellard::ustring& ext : extensions) {
      known = known || EndsWithNoCase(path, ext);
      list += (list.empty() ? L"" : L", ") + ext;
    }
    if (!known) {
      problem = IDS_FW_FILE_WRONG_KIND;
      text = pellard::ustring::format(FirmwareText(problem).c_str(), list.c_str());
    }
  }
  if (!problem) return true;
  qwl::AfxMessageBox(text.empty() ? FirmwareText(problem) : text, pellard::MB_ICONERROR);
  box.SetFocus();
  return false;
}

qwl::LRESULT CUpdateFirmware_SelectFilesPP::OnWizardNext() {
  const pellard::ustring key = GetRegistryKey();
  m_pData->strFile1Path.clear();
  m_pData->strFile2Path.clear();
  const pellard::ustring file1 = m_editFile1.GetWindowText();
  if (!CheckFile(file1, m_nFile1FilterId, m_editFile1)) return -1;
  m_pData->strFile1Path = file1;
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, kFile1Value, file1);
  if (m_editFile2.GetStyle() & qwl::WS_VISIBLE) {
    const pellard::ustring file2 = m_editFile2.GetWindowText();
    if (!file2.empty() && !CheckFile(file2, m_nFile2FilterId, m_editFile2)) return -1;
    m_pData->strFile2Path = file2;
    pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, kFile2Value, file2);
  }
  return quilmet::CResizablePropertyPage::OnWizardNext();
}
