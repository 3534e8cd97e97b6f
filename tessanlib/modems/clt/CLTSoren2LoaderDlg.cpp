#include "tessanlib/modems/clt/CLTSoren2LoaderDlg.h"

#include <qwl/tipdlg.h>

#include <pellard/exception.h>
#include <pellard/file.h>

#include <algorithm>
#include <cwchar>
#include <string_view>

#include "rcvlib/zqv/tables.h"
#include "tessanlib/modems/clt/CLTResources.h"

namespace {

using namespace tessanlib::clt;

constexpr wchar_t kSoren2[] = L"Orvanta|Soren2";
constexpr wchar_t kUploadFile[] = L"UploadFile";

struct KindRow {
  CCLTSoren2LoaderDlg::EFileKind kind;
  const wchar_t* defaultFile;
  std::string_view magic;
};
constexpr KindRow kCLTSoren2LoaderDlgKinds[] = {
    {CCLTSoren2LoaderDlg::FILE_CCF, L"main.ccf", "CCFG"},
    {CCLTSoren2LoaderDlg::FILE_DCF, L"main.dcf", "DCFG"},
};

const KindRow& CLTSoren2LoaderDlgRowOf(CCLTSoren2LoaderDlg::EFileKind kind) {
  return *std::find_if(std::begin(kCLTSoren2LoaderDlgKinds), std::end(kCLTSoren2LoaderDlgKinds), [&](const KindRow& r) { return r.kind == kind; });
}

}  // namespace

CCLTSoren2LoaderDlg::CCLTSoren2LoaderDlg(qwl::Window* parent, int& exitCode, const Arguments& arguments,
                                         EFileKind kind)
    : m_frame(parent, exitCode, arguments), m_nFileKind(kind) {
  m_frame.ExitCode() = EXIT_SUCCESS_CODE;
}

qwl::INT_PTR CCLTSoren2LoaderDlg::DoModal() {
  return m_frame.Run([this] { Run(); });
}

void CCLTSoren2LoaderDlg::Run() {
  const KindRow& row = CLTSoren2LoaderDlgRowOf(m_nFileKind);
  const pellard::ustring file = m_frame.Argument(L"f").value_or(row.defaultFile);
  bool folder = false;
  if (!pellard::CFile::FileExists(file, &folder) || folder) m_frame.Fail(EXIT_RADIO_FILE_MISSING);
  std::vector<std::uint8_t> bytes;
  try {
    bytes = pellard::CFile::ReadAll(file);
  } catch (const pellard::CStdException&) {
    m_frame.Fail(EXIT_RADIO_FILE_MISSING);
  }
  // The radio goes by the header, not by the launcher: a country file must not pass as a dealer
  // file, nor the other way round.
  if (!bytes.empty() &&
      (bytes.size() < row.magic.size() || !std::equal(row.magic.begin(), row.magic.end(), bytes.begin()))) {
    m_frame.Fail(EXIT_RADIO_FILE_WRONG_KIND);
  }
  m_frame.OpenPort();
  std::optional<int> dev;
  if (const auto path = m_frame.Argument(L"d")) dev = corvel::zqv::MakeDevFromPath(*path);
  m_frame.ConnectModem(dev);
  if (m_frame.Modem()->GetId() != kSoren2) m_frame.Fail(EXIT_NOT_SOREN2);
  Upload(bytes);
}

void CCLTSoren2LoaderDlg::Upload(const std::vector<std::uint8_t>& bytes) {
  const pellard::CTipDlg tip(m_frame.Parent(), CLTText(IDS_CLT_UPLOADING));
  corvel::IModem& modem = *m_frame.Modem();
  int reboot = 0;
  const auto arguments = modem.EscapeFunction(kUploadFile, nullptr, &reboot);
  if (!arguments) THROW_WIN(L"CLTSoren2Loader", 87);
  arguments->SetValueById(L"File", pellard::Variant::Blob(bytes));
  arguments->SetValueById(L"Type", pellard::Variant::Int(m_nFileKind));
  const auto result = modem.EscapeFunction(kUploadFile, arguments, &reboot);
  pellard::Variant value;
  if (!result || !result->GetValueById(L"ReturnValue", &value) ||
      !pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, value, 0)) {
    m_frame.ExitCode() = EXIT_FAILED;
    return;
  }
  const pellard::ustring& text = value.bstrVal();
  wchar_t* end = nullptr;
  const long code = std::wcstol(text.c_str(), &end, 10);
  if (end == text.c_str() || code != 0) m_frame.ExitCode() = EXIT_FAILED;
}
