// The mate's identity probes.
#include <array>
#include <vector>

#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/errorreply.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

// Boards whose serial-number text starts with the model name.
constexpr auto kModelInSerialNumber =
    std::to_array<std::wstring_view>({L"LumoX", L"KB24", L"KB31", L"KB32", L"KU41", L"OEM1"});

// Splits on spaces alone: a run of blanks yields no empty word, and other white space stays inside
// its word, so L"KB24  123" gives KB24 and 123.
std::vector<pellard::ustring> Words(const pellard::ustring& text) {
  std::vector<pellard::ustring> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == L' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != L' ') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace

bool CZqvReceiverMate::IsParameterPresent(std::wstring_view path) {
  pellard::ustring target(path);
  target.trim();
  // A relative name is looked up below "/par/", so L"rcv/x" becomes L"/par/rcv/x"; a path that
  // starts with a slash is used as it stands.
  if (!target.empty() && target.front() != L'/') target.insert(0, L"/par/");
  try {
    Execute(pellard::ustring::format(L"list,%ls", target), ISession::CACHE_ALWAYS, 0,
            ISession::FLAG_CHECKSUM);
    return true;
  } catch (const pellard::CCommException& e) {
    // The reply decides here: the "value missed" error still means the receiver knows the
    // parameter, while another error reply means it does not.
    return zqv::IsErrorText(e.GetReply(), L"value missed");
  } catch (const std::exception&) {
    return false;
  }
}

bool CZqvReceiverMate::HasMessageSet(std::wstring_view name) {
  // A name that would add a command of its own is no message the receiver has.
  if (zqv::BreaksCommand(name)) return false;
  try {
    Execute(pellard::ustring::format(L"list,/msg/%ls", name), ISession::CACHE_ALWAYS, 0,
            ISession::FLAG_CHECKSUM);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

pellard::ustring CZqvReceiverMate::GetModel() {
  pellard::ustring model;
  const pellard::ustring board = GetBoardId();
  for (std::wstring_view b : kModelInSerialNumber) {
    if (pellard::CompareNoCase(board, b) != 0) continue;
    const std::vector<pellard::ustring> words = Words(Get<pellard::ustring>(mate::P::SerialNumberText));
    // With exactly two words, as in "KB24 123", the first is the model. Another count leaves model
    // empty, and the ModelText row is read instead.
    if (words.size() == 2) model = words.front();
    break;
  }
  if (model.empty()) model = Get<pellard::ustring>(mate::P::ModelText);
  constexpr std::wstring_view oem = L"_OEM";
  // The size test comes first because model.size() - oem.size() is unsigned and would wrap for a
  // shorter name. "ABC_OEM" has 7 characters, so the last 4 go and "ABC" stays.
  if (model.size() >= oem.size() &&
      pellard::CompareNoCase(std::wstring_view(model).substr(model.size() - oem.size()), oem) == 0) {
    model.erase(model.size() - oem.size());
  }
  return model;
}

bool CZqvReceiverMate::IsModel(std::initializer_list<std::wstring_view> models) {
  const pellard::ustring model = GetModel();
  for (std::wstring_view m : models) {
    if (pellard::CompareNoCase(model, m) == 0) return true;
  }
  return false;
}

// Reading the version is the probe itself. A CCommException counts as no board; other exceptions
// go on to the caller.
bool CZqvReceiverMate::HasExtBoard() {
  try {
    GetExtHardwareVersion();
    return true;
  } catch (const pellard::CCommException&) {
    return false;
  }
}

pellard::ustring CZqvReceiverMate::GetBoardId() {
  pellard::ustring board = GetBoardVersion();
  // Cuts at the first underscore, so "KB24_2" gives "KB24", the form GetModel compares with its
  // table.
  const std::size_t cut = board.find(L'_');
  if (cut != pellard::ustring::npos) board.erase(cut);
  return board;
}

pellard::ustring CZqvReceiverMate::GetSerialNumber() {
  const pellard::ustring text = Get<pellard::ustring>(mate::P::SerialNumberText);
  const std::vector<pellard::ustring> words = Words(text);
  // The counterpart of GetModel's split: the second of exactly two words is the number, otherwise
  // the whole text is returned unchanged.
  return words.size() == 2 ? words[1] : text;
}

bool CZqvReceiverMate::GetRoverMode() {
  pellard::ustring list = Get<pellard::ustring>(mate::P::RoverMode);
  zqv::StripBraces(list);
  std::vector<pellard::ustring> items;
  zqv::SplitList(list, items, L',');
  for (const pellard::ustring& item : items) {
    if (item == L"on") return true;
  }
  return false;
}

}  // namespace corvel
