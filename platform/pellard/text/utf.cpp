// UTF-8 and UTF-16 codecs of ustring.
//
// Decoding follows the Unicode "maximal subpart" practice: each ill-formed run that could not
// start or continue a character becomes exactly one U+FFFD, and decoding resumes at the first byte
// that broke the sequence. Overlong forms, surrogates and values above U+10FFFF are ill-formed.
#include <pellard/ustring.h>

namespace pellard {

static_assert(sizeof(wchar_t) == 4, "ustring holds UTF-32 code points");

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Bytes in the sequence a lead byte starts; 0 for a byte that cannot lead.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether b may stand at position index (1..3) of a sequence led by lead. The second byte carries
// the range limits that exclude overlong forms, surrogates and values past U+10FFFF.
bool ValidContinuation(unsigned char lead, std::size_t index, unsigned char b) {
  if (index == 1) {
    switch (lead) {
      case 0xE0:
        return b >= 0xA0 && b <= 0xBF;
      case 0xED:
        return b >= 0x80 && b <= 0x9F;
      case 0xF0:
        return b >= 0x90 && b <= 0xBF;
      case 0xF4:
        return b >= 0x80 && b <= 0x8F;
      default:
        break;
    }
  }
  return b >= 0x80 && b <= 0xBF;
}

wchar_t Assemble(const unsigned char* s, std::size_t n) {
  std::uint32_t cp = 0;
  switch (n) {
    case 2:
      cp = s[0] & 0x1Fu;
      break;
    case 3:
      cp = s[0] & 0x0Fu;
      break;
    default:
      cp = s[0] & 0x07u;
      break;
  }
  for (std::size_t i = 1; i < n; ++i) cp = (cp << 6) | (s[i] & 0x3Fu);
  return static_cast<wchar_t>(cp);
}

bool IsScalar(std::uint32_t cp) {
  return cp < 0xD800 || (cp > 0xDFFF && cp <= 0x10FFFF);
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (!IsScalar(cp)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

ustring Utf8Decoder::decode(std::string_view chunk) {
  ustring out;
  out.reserve(chunk.size() + m_pendingLen);
  const auto* p = reinterpret_cast<const unsigned char*>(chunk.data());
  const std::size_t n = chunk.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    if (m_pendingLen == 0) {
      if (b < 0x80) {
        out.push_back(static_cast<wchar_t>(b));
        ++i;
        continue;
      }
      if (SequenceLength(b) == 0) {
        out.push_back(kReplacement);
        ++i;
        continue;
      }
      m_pending[0] = b;
      m_pendingLen = 1;
      ++i;
      continue;
    }
    if (!ValidContinuation(m_pending[0], m_pendingLen, b)) {
      // The broken sequence is one replacement; b itself is decoded afresh.
      out.push_back(kReplacement);
      m_pendingLen = 0;
      continue;
    }
    m_pending[m_pendingLen++] = b;
    ++i;
    if (m_pendingLen == SequenceLength(m_pending[0])) {
      out.push_back(Assemble(m_pending, m_pendingLen));
      m_pendingLen = 0;
    }
  }
  return out;
}

ustring Utf8Decoder::flush() {
  ustring out;
  if (m_pendingLen != 0) out.push_back(kReplacement);
  m_pendingLen = 0;
  return out;
}

ustring ustring::fromUtf8(std::string_view utf8) {
  Utf8Decoder d;
  ustring out = d.decode(utf8);
  out += d.flush();
  return out;
}

std::string ustring::toUtf8() const {
  std::string out;
  out.reserve(size());
  for (wchar_t c : *this) AppendUtf8(out, static_cast<std::uint32_t>(c));
  return out;
}

std::size_t ustring::utf16Length() const {
  std::size_t n = 0;
  for (wchar_t c : *this) {
    const auto cp = static_cast<std::uint32_t>(c);
    n += (IsScalar(cp) && cp >= 0x10000) ? 2 : 1;
  }
  return n;
}

std::string ustring::toUtf16LE() const {
  std::string out;
  out.reserve(size() * 2);
  auto unit = [&out](std::uint32_t u) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>((u >> 8) & 0xFF));
  };
  for (wchar_t c : *this) {
    std::uint32_t cp = static_cast<std::uint32_t>(c);
    if (!IsScalar(cp)) cp = kReplacement;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unit(0xD800 | (cp >> 10));
      unit(0xDC00 | (cp & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return out;
}

ustring ustring::fromUtf16LE(std::string_view bytes) {
  ustring out;
  const std::size_t units = bytes.size() / 2;
  out.reserve(units);
  auto at = [&bytes](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[2 * k])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[2 * k + 1])) << 8);
  };
  for (std::size_t k = 0; k < units; ++k) {
    const std::uint32_t u = at(k);
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
      const std::uint32_t lo = at(k + 1);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00)));
        ++k;
        continue;
      }
    }
    out.push_back(u >= 0xD800 && u <= 0xDFFF ? kReplacement : static_cast<wchar_t>(u));
  }
  return out;
}

std::string_view CutUtf8(std::string_view utf8, std::size_t maxBytes) {
  if (utf8.size() <= maxBytes) return utf8;
  auto byte = [&utf8](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
  // Find the lead of the character that straddles the limit (at most three continuation bytes
  // back) and cut before it; stray continuation bytes are no character and are cut where they are.
  std::size_t back = 0;
  while (back < 3 && back < maxBytes && (byte(maxBytes - back) & 0xC0) == 0x80) ++back;
  if (back == 0) return utf8.substr(0, maxBytes);
  const unsigned char lead = byte(maxBytes - back);
  if ((lead & 0xC0) != 0x80 && SequenceLength(lead) > back) return utf8.substr(0, maxBytes - back);
  return utf8.substr(0, maxBytes);
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n;
    std::uint32_t cp;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      n = 2;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      n = 3;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      n = 4;
      cp = b & 0x07;
    } else {
      return false;
    }
    if (i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    static const std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

}  // namespace pellard
