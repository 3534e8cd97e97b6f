#include "tavrin/listeners/datalink_bodies.h"

#include <algorithm>

#include "pellard/ustring.h"
#include "rcvlib/zqv/text.h"

namespace corvel::bodies {

namespace {

constexpr std::size_t kMinItems = 7;

int Int(std::wstring_view text) {
  int v = 0;
  pellard::scan(text, L"%d", &v);
  return v;
}

char FirstChar(const pellard::ustring& item) {
  return item.empty() ? char{0} : static_cast<char>(static_cast<unsigned char>(item[0] & 0xFF));
}

int MarkOf(const std::vector<pellard::ustring>& items) {
  if (items.size() <= kMinItems || items[kMinItems].size() != 1) return 0;
  switch (items[kMinItems][0]) {
    case L'D':
      return 1;
    case L'E':
      return 2;
    default:
      return 0;
  }
}

}  // namespace

std::vector<IDataLinkListener::DATA_LINK> ParseDL(std::wstring_view text) {
  std::vector<IDataLinkListener::DATA_LINK> out;
  std::vector<pellard::ustring> fields;
  if (!zqv::SplitList(text, fields, L',')) return out;
  if (fields.size() < 3 || fields[1] != L"DLINK") return out;
  const int announced = Int(fields[2]);
  for (std::size_t i = 0; static_cast<long long>(i) < announced && i < fields.size() - 3; ++i) {
    pellard::ustring entry = fields[3 + i];
    entry.trim();
    entry.trim_left(L'{');
    entry.trim_right(L'}');
    std::vector<pellard::ustring> items;
    entry.split(L',', items);
    if (items.size() < kMinItems) continue;
    IDataLinkListener::DATA_LINK link;
    link.id = FirstChar(items[0]);
    link.link.valid = true;
    link.link.decoder = FirstChar(items[1]);
    link.link.referenceStation = items[2];
    link.link.delay = Int(items[3]);
    link.link.received = Int(items[4]);
    link.link.corrupted = Int(items[5]);
    link.link.quality = static_cast<float>(pellard::wtof(items[6]));
    link.link.mark = MarkOf(items);
    out.push_back(std::move(link));
  }
  return out;
}

void AppendBs(const std::uint8_t* body, std::size_t length, std::vector<BsRecord>& out) {
  if (body == nullptr || length == 0 || body[0] != kBsRecordLength) return;
  for (std::size_t at = 1; at + kBsRecordLength <= length; at += kBsRecordLength) {
    BsRecord r;
    std::copy_n(body + at, kBsRecordLength, r.begin());
    out.push_back(r);
  }
}

void MergeBs(const std::vector<BsRecord>& records, std::vector<IDataLinkListener::DATA_LINK>& links) {
  static constexpr char kLetters[] = {'N', 'O', 'P'};
  for (const BsRecord& r : records) {
    const auto index = static_cast<std::int8_t>(r[0]);
    if (r[1] != 'a' || index < 0 || index > 2) continue;
    const char letter = kLetters[index];
    auto it = std::find_if(links.begin(), links.end(), [&](const auto& l) { return l.id == letter; });
    if (it == links.end()) {
      links.emplace_back();
      links.back().id = letter;
      it = links.end() - 1;
    }
    auto& bt = it->bluetooth;
    bt.valid = true;
    bt.rssi = static_cast<std::int8_t>(r[8]);
    bt.signalQuality = r[9];
    bt.address = pellard::ustring::format(L"%02X:%02X:%02X:%02X:%02X:%02X", unsigned{r[2]}, unsigned{r[3]},
                                          unsigned{r[4]}, unsigned{r[5]}, unsigned{r[6]}, unsigned{r[7]});
  }
}

}  // namespace corvel::bodies
