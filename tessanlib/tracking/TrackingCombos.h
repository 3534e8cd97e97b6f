// The tracking and positioning pages' combo boxes bound to receiver enums and value tables.
//
// A Fill function empties the box and adds one entry per value, in the table's row order or the
// enum's value order, with the value as the entry's item data, and selects the entry of the
// current value (none when no entry has it). A Get function gives the selected entry's value, 0
// when nothing is selected, built as its type builds values: a table value the table lacks is 0.
// Enum display texts are translated; table display texts are shown as stored.
//
// Thread safety: the functions belong to the UI thread.
#pragma once

#include <qwl/combobox.h>

#include <optional>

#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/tables.h"
#include "rcvlib/zqv/tablevalue.h"

using CMultipathValue = corvel::zqv::CTableValue<corvel::zqv::MultipathTable>;
using CProcessingModeValue = corvel::zqv::CTableValue<corvel::zqv::ProcessingModeTable>;
using CCorrectionSourceValue = corvel::zqv::CTableValue<corvel::zqv::CorrectionSourceTable>;
using CDynamicsValue = corvel::zqv::CTableValue<corvel::zqv::DynamicsTable>;

// The rows of a value table; the current value is optional.
void FillTableCombo(qwl::ComboBox& combo, const corvel::zqv::CValueTableHandle& table,
                    std::optional<int> current);
// The values of an enum with the wrapper's display texts.
void FillEnumCombo(qwl::ComboBox& combo, const corvel::zqv::CValueTable& table,
                   pellard::ustring (*displayText)(int value), int current);
// The selected entry's value, 0 when nothing is selected.
int GetComboValue(const qwl::ComboBox& combo);

void FillCodeMultipathCombo(qwl::ComboBox& combo, CMultipathValue current);
CMultipathValue GetCodeMultipathFromCombo(const qwl::ComboBox& combo);

void FillRtkDynamicsCombo(qwl::ComboBox& combo, corvel::zqv::RTKDynamic::ERTKDynamic current);
corvel::zqv::RTKDynamic::ERTKDynamic GetRtkDynamicsFromCombo(const qwl::ComboBox& combo);

void FillAmbiguityFixingLevelCombo(qwl::ComboBox& combo,
                                   corvel::zqv::AmbiguityFixingLevel::EAmbiguityFixingLevel current);

// An entry is selected only when there is a current value and an entry has it.
void FillAmpModeCombo(qwl::ComboBox& combo, std::optional<int> current);

void FillPppCorrectionSourceCombo(qwl::ComboBox& combo, CCorrectionSourceValue current);
CCorrectionSourceValue GetPppCorrectionSourceFromCombo(const qwl::ComboBox& combo);

void FillPppDynamicsCombo(qwl::ComboBox& combo, CDynamicsValue current);
CDynamicsValue GetPppDynamicsFromCombo(const qwl::ComboBox& combo);
