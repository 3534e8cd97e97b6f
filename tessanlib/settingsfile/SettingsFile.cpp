#include "tessanlib/settingsfile/SettingsFile.h"

#include <cstdint>
#include <span>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "pellard/file.h"
#include "tessanlib/settingsfile/Object.h"

namespace MIVO2JSON {

std::string ToSettingsText(const Object& root) {
  rapidjson::Document document;
  Object::ToJSON(root, document, document);
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

void WriteSettingsFile(std::wstring_view path, const Object& root) {
  const std::string text = ToSettingsText(root);
  pellard::CFile::WriteReplacing(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool ParseSettingsText(std::string_view text, rapidjson::Document& document) {
  // The text up to its first NUL, as a C text would end there.
  text = text.substr(0, text.find('\0'));
  // A settings file has no byte order mark; a text that starts with one is no settings file.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    document.SetNull();
    return false;
  }
  constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
  document.Parse<kFlags>(text.data(), text.size());
  if (document.HasParseError() || !document.IsObject()) {
    document.SetNull();
    return false;
  }
  return true;
}

bool ReadSettingsFile(std::wstring_view path, rapidjson::Document& document) {
  document.SetNull();
  const std::vector<std::uint8_t> bytes = pellard::CFile::ReadAtMost(path, kMaxFileBytes);
  if (bytes.empty() || bytes.size() > kMaxFileBytes) return false;
  return ParseSettingsText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), document);
}

}  // namespace MIVO2JSON
