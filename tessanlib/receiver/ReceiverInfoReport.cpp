#include "tessanlib/receiver/ReceiverInfoReport.h"

#include <pellard/exception.h>
#include <pellard/file.h>
#include <pellard/path.h>
#include <rcvlib/mate/mate.h>

#include "tessanlib/TessanLibDoc.h"
#include "tessanlib/receiver/ReceiverInfoStrings.h"

namespace tessanlib::info {

pellard::ustring ReportFileName(std::wstring_view receiverId) {
  pellard::ustring name(receiverId);
  name.trim();
  for (wchar_t& c : name) {
    if (c < 0x20 || c == 0x7F || std::wstring_view(L"/\\:*?\"<>|").find(c) != std::wstring_view::npos) c = L'_';
  }
  for (std::size_t at = name.find(L".."); at != pellard::ustring::npos; at = name.find(L"..", at)) {
    name.replace(at, 2, L"__");
  }
  if (name.empty()) name = L"info";
  return name + PlainText(IDS_TXT);
}

pellard::ustring ProposedReportPath(std::wstring_view storedPath, std::wstring_view fileName) {
  if (storedPath.empty()) return pellard::ustring(fileName);
  return pellard::UpdatePath(storedPath, fileName, pellard::PATH_NAME | pellard::PATH_EXT);
}

pellard::ustring ReportHeader(const pellard::CSystemTime& localTime) {
  pellard::ustring date = L"-", time = L"-";
  try {
    pellard::ustring d = localTime.GetDateFormatW(pellard::LOCALE_EN_US, pellard::DATE_LONGDATE);
    pellard::ustring t = localTime.GetTimeFormatW(pellard::LOCALE_EN_US, 0);
    date = std::move(d);
    time = std::move(t);
  } catch (const pellard::CStdException&) {
    // An unreadable clock: both parts stay "-".
  }
  return pellard::ustring::format(L"// %ls %ls, %ls\r\n// %ls %ls\r\n\r\n", PlainText(IDS_CREATED_BY),
                                  CTessanLibDoc::GetLongApplicationName(false),
                                  CTessanLibDoc::GetApplicationVersion(false), date, time);
}

void SaveReceiverReport(const std::shared_ptr<corvel::IReceiver>& receiver, pellard::CEvent& cancel,
                        std::wstring_view path) {
  corvel::CZqvReceiverMate mate(receiver, &cancel, 0, corvel::CZqvReceiverMate::kDefaultFactor);
  const pellard::ustring header = ReportHeader(pellard::CSystemTime::GetLocalTime());
  pellard::ustring report = header;
  report += mate.DumpDiagnostics();
  const std::string text = report.toUtf8();
  pellard::CFile::WriteReplacing(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace tessanlib::info
