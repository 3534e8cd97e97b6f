#include "rcvlib/zqv/errorreply.h"

#include "rcvlib/zqv/text.h"

namespace corvel::zqv {

namespace {

bool AllDigits(std::wstring_view s) {
  if (s.empty()) return false;
  for (wchar_t c : s) {
    if (c < L'0' || c > L'9') return false;
  }
  return true;
}

}  // namespace

ERROR_REPLY ParseErrorReply(std::wstring_view reply) {
  ERROR_REPLY out;
  pellard::ustring body(reply);
  body.trim(L" \t\r\n");
  if (body.size() >= 2 && body.front() == L'{' && body.back() == L'}') {
    const std::wstring_view inside = std::wstring_view(body).substr(1, body.size() - 2);
    const std::size_t first = inside.find(L',');
    const std::size_t second = first == std::wstring_view::npos ? first : inside.find(L',', first + 1);
    if (second != std::wstring_view::npos) {
      const std::wstring_view errorClass = inside.substr(0, first);
      const std::wstring_view position = inside.substr(first + 1, second - first - 1);
      if (AllDigits(errorClass) && errorClass.size() <= 9 && (position.empty() || AllDigits(position))) {
        int value = 0;
        for (wchar_t c : errorClass) value = value * 10 + (c - L'0');
        out.errorClass = value;
        // The text is all that follows, commas of its own included.
        out.text = UnquoteValue(inside.substr(second + 1));
        return out;
      }
    }
  }
  out.text = body;
  return out;
}

bool IsErrorText(std::wstring_view reply, std::wstring_view text) {
  return pellard::CompareNoCase(ParseErrorReply(reply).text, text) == 0;
}

bool ErrorTextContains(std::wstring_view reply, std::wstring_view part) {
  const pellard::ustring text = ParseErrorReply(reply).text;
  const std::wstring_view view(text);
  for (std::size_t i = 0; i + part.size() <= view.size(); ++i) {
    if (pellard::CompareNoCase(view.substr(i, part.size()), part) == 0) return true;
  }
  return false;
}

}  // namespace corvel::zqv
