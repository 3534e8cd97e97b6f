#include "tavrin/wyn/dispatcher.h"

#include <algorithm>

#include "pellard/ustring.h"
#include "rcvlib/zqv/checksum.h"

namespace corvel {

namespace {

// Checksum length c and separator length s of each kind.
struct KindShape {
  unsigned checksum;
  unsigned separator;
};
constexpr KindShape kShapes[] = {{0, 0}, {1, 0}, {2, 1}, {2, 0}, {2, 0}};

constexpr int HexDigit(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr int HexDigitAnyCase(std::uint8_t c) {
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return HexDigit(c);
}

constexpr char kHexUpper[] = "0123456789ABCDEF";

void AppendHex2(std::vector<std::uint8_t>& out, std::uint8_t v) {
  out.push_back(static_cast<std::uint8_t>(kHexUpper[v >> 4]));
  out.push_back(static_cast<std::uint8_t>(kHexUpper[v & 0xF]));
}

// The body length of a header, or -1 when its digits are not three upper-case hex digits.
int BodyLength(const std::uint8_t* header) {
  const int a = HexDigit(header[2]), b = HexDigit(header[3]), c = HexDigit(header[4]);
  if (a < 0 || b < 0 || c < 0) return -1;
  return (a << 8) | (b << 4) | c;
}

}  // namespace

const CZqvMessageRegistry& CZQVMessageDispatcher::m_Registry = CZqvMessageRegistry::Instance();

CZQVMessageDispatcher::CZQVMessageDispatcher(unsigned maxDataBytes, unsigned long ttlMs)
    : CMessageDispatcher(maxDataBytes, ttlMs), m_registry(CZqvMessageRegistry::Instance()) {}

unsigned CZQVMessageDispatcher::DetectLocked(unsigned offset, std::uint16_t& id, Bytes& payload) {
  id = 0;
  payload.clear();
  const std::span<const std::uint8_t> view = View(offset);
  if (view.empty()) return kNoFrame;
  if (view.size() < kHeaderSize) return kNeedMore;
  const std::uint8_t* p = view.data();
  id = CZqvMessageRegistry::MakeId(p[0], p[1]);
  const int kind = m_registry.KindOf(id);
  if (kind < 0 || kind > 4) return kNoFrame;
  const KindShape shape = kShapes[kind];
  const int length = BodyLength(p);
  if (length < 0) return kNoFrame;
  const unsigned L = static_cast<unsigned>(length);
  // A body too short for its checksum can never become a frame: answering "need more" would
  // hold the header, and every byte behind it, until it went stale.
  if (L < shape.separator + shape.checksum) return kNoFrame;
  if (view.size() < kHeaderSize + L) return kNeedMore;

  const std::uint8_t* body = p + kHeaderSize;
  bool match = true;
  switch (kind) {
    case 0:
      break;
    case 1: {
      const std::uint8_t computed = CChecksum8::Rotl2(CChecksum8::Fold(0, p, kHeaderSize + L - 1));
      match = computed == body[L - 1];
      break;
    }
    case 2:
    case 3: {
      const unsigned computed = CChecksum8::Rotl2(CChecksum8::Fold(0, p, kHeaderSize + L - 2));
      const int hi = HexDigitAnyCase(body[L - 2]), lo = HexDigitAnyCase(body[L - 1]);
      match = hi >= 0 && lo >= 0 && static_cast<unsigned>((hi << 4) | lo) == computed;
      break;
    }
    case 4: {
      const std::uint16_t computed = CChecksum16::Fold(0, p, kHeaderSize + L - 2);
      match = computed == static_cast<std::uint16_t>(body[L - 2] | (body[L - 1] << 8));
      break;
    }
  }
  if (!match) return kNoFrame;
  payload.assign(body, body + (L - shape.separator - shape.checksum));
  return kHeaderSize + L;
}

bool CZQVMessageDispatcher::CanNeverComplete(unsigned offset) const {
  pellard::CLocker lock(this);
  const std::span<const std::uint8_t> view = View(offset);
  if (view.size() < kHeaderSize) return false;
  const int kind = m_registry.KindOf(CZqvMessageRegistry::MakeId(view[0], view[1]));
  if (kind < 0 || kind > 4) return false;
  const int length = BodyLength(view.data());
  return length >= 0 && static_cast<unsigned>(length) < kShapes[kind].separator + kShapes[kind].checksum;
}

void CZQVMessageDispatcher::ComposeCommand(const wchar_t* tag, const wchar_t* text, bool checksum,
                                           bool lineEnd, std::string& out) {
  pellard::ustring line;
  if (tag) line = pellard::ustring::format(L"%%%ls%%", tag);
  if (text) line.append(text);
  out = line.toUtf8();
  if (checksum) {
    out.push_back('@');
    const std::uint8_t sum = CChecksum8::Of(out);
    out.push_back(kHexUpper[sum >> 4]);
    out.push_back(kHexUpper[sum & 0xF]);
  }
  if (lineEnd) out.append("\r\n");
}

void CZQVMessageDispatcher::WrapData(const zqv::AIM_RoutingSettings& settings, const void* data,
                                     std::size_t length, std::vector<Bytes>& pieces) {
  pieces.clear();
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  const unsigned u = settings.usePrefix ? 1 : 0;
  const bool plain = settings.mode == 0 || (settings.mode == 7 && !settings.usePrefix);
  const bool prefixed = settings.mode == 100 || settings.mode == 101;
  if (plain || prefixed) {
    Bytes piece;
    if (prefixed && settings.usePrefix) piece.push_back(settings.prefix);
    if (length) piece.insert(piece.end(), bytes, bytes + length);
    pieces.push_back(std::move(piece));
    return;
  }
  std::size_t n = (settings.chunkSize >= 3 && settings.chunkSize <= 4095)
                      ? static_cast<std::size_t>(settings.chunkSize - 2)
                      : static_cast<std::size_t>(247 - u);
  // The length field counts prefix and checksum too and has three hex digits.
  n = std::min<std::size_t>(n, kMaxBodyLength - 2 - u);
  std::size_t done = 0;
  while (done < length) {
    const std::size_t k = std::min(n, length - done);
    const std::size_t frameLength = k + u + 2;
    Bytes piece;
    piece.reserve(kHeaderSize + frameLength + 2);
    piece.push_back('>');
    piece.push_back('>');
    piece.push_back(static_cast<std::uint8_t>(kHexUpper[(frameLength >> 8) & 0xF]));
    piece.push_back(static_cast<std::uint8_t>(kHexUpper[(frameLength >> 4) & 0xF]));
    piece.push_back(static_cast<std::uint8_t>(kHexUpper[frameLength & 0xF]));
    if (settings.usePrefix) piece.push_back(settings.prefix);
    piece.insert(piece.end(), bytes + done, bytes + done + k);
    AppendHex2(piece, CChecksum8::Rotl2(CChecksum8::Fold(0, piece.data(), piece.size())));
    piece.push_back('\r');
    piece.push_back('\n');
    pieces.push_back(std::move(piece));
    done += k;
  }
}

}  // namespace corvel
