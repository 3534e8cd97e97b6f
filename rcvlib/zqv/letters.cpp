#include "rcvlib/zqv/letters.h"

#include <span>

#include "pellard/translator.h"

namespace corvel::zqv {

namespace {

struct LetterRow {
  char letter;
  const wchar_t* name;
};

// No rows are known yet; a row is {letter, name}.
constexpr std::span<const LetterRow> kPortLetters{};
constexpr std::span<const LetterRow> kDataFormats{};

pellard::ustring NameOf(std::span<const LetterRow> rows, char letter, bool translate) {
  for (const LetterRow& row : rows) {
    if (row.letter == letter) {
      return translate ? pellard::CTranslatorInstance::Ref().Xlate(row.name) : pellard::ustring(row.name);
    }
  }
  return letter ? pellard::ustring(1, static_cast<wchar_t>(static_cast<unsigned char>(letter))) : pellard::ustring();
}

}  // namespace

pellard::ustring PortLetterTable(char letter) {
  return NameOf(kPortLetters, letter, false);
}

pellard::ustring DataFormatToString(char letter) {
  return NameOf(kDataFormats, letter, true);
}

}  // namespace corvel::zqv
