/*
 * Keeps the set combo, the period field, the list m_Messages and the description in step. A choice
 * in the combo or a typed period rebuilds the list in ApplySelection; a list edited by message
 * goes the other way, through Refill, which selects the entry that fits it. m_bFilling marks
 * writes to the period field that are not the user's typing.
 */
#include "tessanlib/ntrip/NtripMessageOutputDlg.h"

#include <qwl/ddx.h>

#include "tessanlib/Launchers.h"
#include "tessanlib/ntrip/StreamFormat.h"
#include "tessanlib/ports/ReceiverPortBasePP.h"

namespace {

// An entry's data has its kind in the low 16 bits and, for a set, the set's index in the high 16:
// index 2 is (2 << 16) | kItemSet.
std::uint32_t SelectedData(const qwl::ComboBox& combo) {
  const int item = combo.GetCurSel();
  return item < 0 ? CReceiverPortBasePP::kItemNone : static_cast<std::uint32_t>(combo.GetItemData(item));
}

}  // namespace

// The sets are held by reference and must outlive the dialog.
CNtripMessageOutputDlg::CNtripMessageOutputDlg(ReceiverPtr receiver, qwl::UINT templateId, qwl::Window* parent,
                                               const CONTROLS& controls, const CPredefinedMessageSets& sets)
    : CTessanDialog(std::move(receiver), templateId, parent, 0), m_ids(controls), m_Sets(sets) {
  for (const int id : {m_ids.descriptionLabel, m_ids.description, m_ids.messages}) AddControl(id, 0, 0, 1, 0);
  for (const int id : {m_ids.setLabel, m_ids.periodLabel}) AddControl(id, 0, 0, 0.1, 0);
  for (const int id : {m_ids.set, m_ids.period}) AddControl(id, 0.1, 0, 0.9, 0);
}

void CNtripMessageOutputDlg::ExchangeOutput(qwl::DataExchange* pDX) {
  qwl::DDX_Control(pDX, m_ids.set, m_comboSet);
  qwl::DDX_Control(pDX, m_ids.period, m_editPeriod);
  const bool filling = m_bFilling;
  // Writing the field can send its change notice, which OnPeriodChanged ignores while this is set.
  m_bFilling = true;
  qwl::DDX_Text(pDX, m_ids.period, m_dPeriod);
  m_bFilling = filling;
  // Checked only while the field is shown, since the user could not correct a hidden value.
  if (PeriodShown()) qwl::DDV_MinMaxDouble(pDX, m_dPeriod, 0.0, kMaxPeriod);
}

bool CNtripMessageOutputDlg::PeriodShown() const {
  return m_comboSet.m_hWnd && (SelectedData(m_comboSet) & 0xFFFF) == CReceiverPortBasePP::kItemSet;
}

void CNtripMessageOutputDlg::ApplyShowRule() {
  const int show = PeriodShown() ? qwl::SW_SHOW : qwl::SW_HIDE;
  for (const int id : {m_ids.periodLabel, m_ids.period}) {
    if (qwl::Window* c = GetDlgItem(id)) c->ShowWindow(show);
  }
}

void CNtripMessageOutputDlg::ApplySelection() {
  // With nothing selected the list must stay as it is; SelectedData would report kItemNone and the
  // list would be cleared.
  if (m_comboSet.GetCurSel() >= 0) {
    const std::uint32_t data = SelectedData(m_comboSet);
    switch (data & 0xFFFF) {
      case CReceiverPortBasePP::kItemNone:
        m_Messages.clear();
        break;
      case CReceiverPortBasePP::kItemSet:
        m_Sets.GetSetMessages(static_cast<int>(data >> 16), m_dPeriod, m_Messages);
        break;
      default:
        break;
    }
  }
  pellard::ustring description;
  GetStreamFormatDescription(m_Messages, description);
  SetDlgItemText(m_ids.description, description);
}

void CNtripMessageOutputDlg::Refill() {
  // Comes before UpdateData, which then shows the period that belongs to the list.
  CReceiverPortBasePP::FillMessageSetCombo(m_comboSet, m_Messages, m_dPeriod, m_Sets);
  UpdateData(qwl::FALSE);
  ApplyShowRule();
  ApplySelection();
}

void CNtripMessageOutputDlg::OnSetChanged() {
  if (SelectedData(m_comboSet) == CReceiverPortBasePP::kItemNone) {
    // Written to the field at once, or the UpdateData below would read the old text back.
    m_dPeriod = 1.0;
    UpdateData(qwl::FALSE);
  }
  if (!UpdateData(qwl::TRUE)) return;
  ApplyShowRule();
  ApplySelection();
  Refill();
}

void CNtripMessageOutputDlg::OnPeriodChanged() {
  if (m_bFilling) return;
  bool ok = false;
  const double period = pellard::ustring::strtod(GetDlgItemText(m_ids.period), &ok);
  // Text that is no number counts as 0. Refill is not called, as it would rewrite the field during
  // typing.
  m_dPeriod = ok ? period : 0;
  ApplySelection();
}

void CNtripMessageOutputDlg::OnMessages() {
  if (run_MessageListDlg(m_pReceiver, this, m_Messages) != qwl::IDOK) return;
  Refill();
}
