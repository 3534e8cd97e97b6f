#include "tessanlib/ports/driver/TPLVariableText.h"

#include <pellard/redact.h>

#include <charconv>
#include <optional>

#include "tessanlib/ports/driver/TPLStrings.h"

namespace tessanlib {

namespace {

std::optional<long long> WholeNumber(std::wstring_view text) {
  const std::string narrow = pellard::ustring(text).toUtf8();
  std::string_view s = narrow;
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
  }
  if (s.empty() || s.front() == '+' || (s.front() == '-' && s.size() == 1)) {
    return std::nullopt;
  }
  long long n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size()) {
    return std::nullopt;
  }
  return n;
}

std::optional<long long> Bound(const pellard::Variant& v) {
  if (v.isEmpty()) {
    return std::nullopt;
  }
  pellard::Variant text = v;
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, text, 0)) {
    return std::nullopt;
  }
  return WholeNumber(text.bstrVal());
}

}  // namespace

pellard::ustring CheckNumericValue(const CTPLFile::VARIABLE& variable, std::wstring_view text) {
  const auto n = WholeNumber(text);
  if (!n) {
    return TplString(IDS_TPL_VALUE_NOT_INTEGER);
  }
  const auto lo = Bound(variable.min);
  const auto hi = Bound(variable.max);
  if (lo && hi && (*n < *lo || *n > *hi)) {
    return pellard::ustring::format(TplString(IDS_TPL_VALUE_RANGE), pellard::ustring::i64toa(*lo).c_str(),
                                    pellard::ustring::i64toa(*hi).c_str());
  }
  return {};
}

bool IsSecretVariable(std::wstring_view name) {
  return pellard::IsSecretPath(name);
}

bool IsSecretVariable(std::wstring_view name, std::wstring_view label) {
  return IsSecretVariable(name) || (!label.empty() && IsSecretVariable(label));
}

pellard::CCommException MaskSecretValues(const pellard::CCommException& refusal,
                                         std::initializer_list<std::wstring_view> secrets) {
  pellard::ustring command = refusal.GetCommand();
  pellard::ustring reply = refusal.GetReply();
  for (std::wstring_view secret : secrets) {
    if (secret.empty()) continue;
    // The command quotes the value it writes, so only the quoted form is its value; the reply's
    // wording is the receiver's, so there every occurrence goes.
    const pellard::ustring quoted = L"\"" + pellard::ustring(secret) + L"\"";
    command.replace(quoted, L"\"" + pellard::ustring(kMaskedValue) + L"\"");
    reply.replace(secret, kMaskedValue);
  }
  return pellard::CCommException(PELLARD_HERE, refusal.GetCategory(), command, reply, refusal.GetDevice());
}

pellard::ustring DisplayValueText(std::wstring_view name, const CTPLFile::VARIABLE& variable) {
  pellard::ustring text = variable.GetValueText(true);
  if (!text.empty() && IsSecretVariable(name)) {
    return pellard::ustring(kMaskedValue);
  }
  return text;
}

}  // namespace tessanlib
