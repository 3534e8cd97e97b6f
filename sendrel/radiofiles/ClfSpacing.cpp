#include "sendrel/radiofiles/ClfSpacing.h"

namespace sendrel {

const ClfSpacing* FindClfSpacing(int code) {
  for (const ClfSpacing& s : kClfSpacings) {
    if (s.code == code) return &s;
  }
  return nullptr;
}

pellard::ustring ClfSpacingText(int code) {
  const ClfSpacing* s = FindClfSpacing(code);
  return s ? pellard::fcvt(s->kHz, s->decimals) : pellard::ustring();
}

}  // namespace sendrel
