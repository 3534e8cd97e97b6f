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
namespace {

// rapidjson's stacks (the parser's, the document's, the writer's and the buffer's) take memory at
// their first push, after they have added the size pushed to their top, which is still a null
// pointer: undefined behaviour. The stacks of the settings file's parse and text use an allocator
// of their own, for which the stack takes its memory before that sum.
struct SettingsStackAllocator : rapidjson::CrtAllocator {};

}  // namespace
}  // namespace MIVO2JSON

namespace rapidjson::internal {

template <>
template <typename T>
void Stack<MIVO2JSON::SettingsStackAllocator>::Reserve(size_t count) {
  if (stack_ == nullptr || RAPIDJSON_UNLIKELY(stackTop_ + sizeof(T) * count > stackEnd_)) Expand<T>(count);
}

}  // namespace rapidjson::internal

namespace MIVO2JSON {
namespace {

using SettingsText = rapidjson::GenericStringBuffer<rapidjson::UTF8<>, SettingsStackAllocator>;
using SettingsWriter = rapidjson::Writer<SettingsText, rapidjson::UTF8<>, rapidjson::UTF8<>, SettingsStackAllocator>;
using SettingsDocument =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>, SettingsStackAllocator>;

}  // namespace

std::string ToSettingsText(const Object& root) {
  rapidjson::Document document;
  Object::ToJSON(root, document, document);
  SettingsText buffer;
  SettingsWriter writer(buffer);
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
  // Parsed with the settings' own stacks into the caller's allocator: the tree then moves into
  // the caller's document as it stands.
  SettingsDocument parsed(&document.GetAllocator());
  parsed.Parse<kFlags>(text.data(), text.size());
  if (parsed.HasParseError() || !parsed.IsObject()) {
    document.SetNull();
    return false;
  }
  static_cast<rapidjson::Value&>(document).Swap(parsed);
  return true;
}

bool ReadSettingsFile(std::wstring_view path, rapidjson::Document& document) {
  document.SetNull();
  const std::vector<std::uint8_t> bytes = pellard::CFile::ReadAtMost(path, kMaxFileBytes);
  if (bytes.empty() || bytes.size() > kMaxFileBytes) return false;
  return ParseSettingsText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), document);
}

}  // namespace MIVO2JSON
