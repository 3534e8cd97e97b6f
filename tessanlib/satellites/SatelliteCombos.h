// The satellites sheet's drop-down lists bound to receiver enums: the SBAS channels' ionospheric
// corrections. Filled in the enum's order with the translated display texts, the value as each
// entry's item data, the current value selected; read back as the selected value, "None" when
// nothing is selected.
//
// Thread safety: the functions belong to the UI thread.
#pragma once

#include <qwl/combobox.h>

#include "rcvlib/zqv/enums.h"

void FillIonoCorrectionsCombo(qwl::ComboBox& combo, corvel::zqv::IonoCorrections::EIonoCorrections current);
corvel::zqv::IonoCorrections::EIonoCorrections GetIonoCorrectionsFromCombo(const qwl::ComboBox& combo);
