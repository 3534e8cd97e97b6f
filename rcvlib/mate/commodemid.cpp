/*
 * Splits a communication slot's identity text into a port path and two model-and-rate entries, and
 * joins them again. The constructor reads the text through the mate and parses it; setters then
 * change only the fields, and nothing reaches the receiver until Write sends what Format builds
 * from them. The free functions map between slot numbers, ports and paths.
 */
#include "rcvlib/mate/commodemid.h"

#include <vector>

#include "pellard/exception.h"
#include "rcvlib/mate/splitat.h"

namespace corvel {

namespace {

constexpr const wchar_t* kCommodemidCategory = L"ComModemId";
constexpr std::uint32_t kNoRate = 0;

// A decimal rate; anything else (empty, a sign, letters, too large) counts as no rate.
std::uint32_t ParseRate(std::wstring_view text) {
  // Nine digits give at most 999999999, which fits 32 bits, so the sum below cannot overflow; a
  // longer text counts as no rate.
  if (text.empty() || text.size() > 9) return kNoRate;
  std::uint32_t value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return kNoRate;
    value = value * 10 + static_cast<std::uint32_t>(c - L'0');
  }
  return value;
}

void ParseEntry(std::wstring_view entry, pellard::ustring& model, std::uint32_t& rate) {
  // The last "@" divides the entry, so a model may hold one itself: "A@B@9600" gives "A@B" and
  // 9600. Without any, npos makes substr take the whole entry as the model.
  const std::size_t at = entry.rfind(L'@');
  model = pellard::ustring(entry.substr(0, at));
  rate = at == std::wstring_view::npos ? kNoRate : ParseRate(entry.substr(at + 1));
}

pellard::ustring FormatEntry(const pellard::ustring& model, std::uint32_t rate) {
  pellard::ustring text = model;
  if (rate != kNoRate) text += pellard::ustring::format(L"@%u", rate);
  return text;
}

}  // namespace

unsigned zqv::DevToComIndex(EDev port) {
  switch (port) {
    case DEV_SER_A:
      return 0;
    case DEV_SER_B:
      return 1;
    case DEV_SER_D:
      return 3;
    // Serial C has no case of its own: it shares slot 2 with every unlisted port.
    default:
      return 2;
  }
}

zqv::EDev zqv::ComIndexToDev(int slot) {
  switch (slot) {
    case 0:
      return DEV_SER_A;
    case 1:
      return DEV_SER_B;
    case 3:
      return DEV_SER_D;
    default:
      return DEV_SER_C;
  }
}

pellard::ustring zqv::ComSlotToPathText(int slot) {
  const VALUE_ENTRY* row = ComSlotTable.FindByValue(slot);
  return row ? pellard::ustring(row->path) : pellard::ustring();
}

CComModemId::CComModemId(std::shared_ptr<CZqvReceiverMate> mate, unsigned slot) : m_mate(std::move(mate)) {
  if (!m_mate || slot > 3) throw pellard::CWinException(PELLARD_HERE, kCommodemidCategory, 87, L"no such slot");
  m_letter = static_cast<wchar_t>(L'a' + slot);
  Parse(m_mate->Get<pellard::ustring>(mate::P::ComId, mate::ParamArg::Letter(m_letter)));
}

void CComModemId::Parse(std::wstring_view text) {
  const std::vector<std::wstring> parts = mate::SplitAt(text, L';');
  m_portPath = pellard::ustring(parts[0]);
  // Needed only for the call; the member keeps the path text, from which GetPort derives the port.
  zqv::EDev port = zqv::DEV_NULL;
  Parse(text, port, m_model1, m_rate1, m_model2, m_rate2);
}

void CComModemId::Parse(std::wstring_view text, zqv::EDev& port, pellard::ustring& model1, std::uint32_t& rate1,
                        pellard::ustring& model2, std::uint32_t& rate2) {
  const std::vector<std::wstring> parts = mate::SplitAt(text, L';');
  port = PortOfPath(parts[0]);
  // Cleared first, so a shorter text leaves nothing of an earlier parse behind.
  model1.clear();
  model2.clear();
  rate1 = rate2 = kNoRate;
  if (parts.size() > 1) ParseEntry(parts[1], model1, rate1);
  if (parts.size() > 2) ParseEntry(parts[2], model2, rate2);
}

pellard::ustring EDev2String(zqv::EDev port, bool /*lookup*/) {
  return zqv::DevToName(port);
}

pellard::ustring CComModemId::Format() const {
  if (m_model1.empty() && m_model2.empty()) return {};
  pellard::ustring text = m_portPath;
  text += L";";
  text += FormatEntry(m_model1, m_rate1);
  // With only the second model set, the empty first entry still holds its place:
  // "/dev/ser/a;;M@9600".
  if (!m_model2.empty()) {
    text += L";";
    text += FormatEntry(m_model2, m_rate2);
  }
  return text;
}

void CComModemId::Write() {
  m_mate->Set(mate::P::ComId, mate::ParamArg::Letter(m_letter), Format());
}

}  // namespace corvel
