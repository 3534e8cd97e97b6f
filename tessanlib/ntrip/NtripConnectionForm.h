// The form the NTRIP client page and the server pages share: the switch, the caster with its
// "..." button, the mountpoint (with a pick button where the page has one), the User, Proxy and
// Advanced buttons, then the page's own rows of a label and a list, a read-only field, or a
// read-only field with its "..." button. The portrait and the landscape form (wider than high) hold
// the same controls, the landscape one wider and with closer rows; the caster's and the
// mountpoint's labels stand above their fields, one pair under the other in portrait and side by
// side in landscape.
#pragma once

#include <initializer_list>

#include <qwl/dialogtemplate.h>

namespace tessanlib::ntrip {

struct NTRIP_FORM_IDS {
  int enable, casterLabel, caster, casterEdit, mountpointLabel, mountpoint;
  int mountpointPick;  // 0: none
  int user, proxy, advanced;
};

struct NTRIP_FORM_ROW {
  enum class Kind { List, ReadOnly, ReadOnlyWithButton };
  const wchar_t* label;
  int labelId, id;
  Kind kind;
  int buttonId = 0;
};

qwl::DialogTemplate NtripConnectionForm(qwl::UINT id, const wchar_t* caption, int cx, int cy, int step,
                                        const NTRIP_FORM_IDS& ids, std::initializer_list<NTRIP_FORM_ROW> rows);

}  // namespace tessanlib::ntrip
