// CNtrip_Caster_UsersDlg: "Ntrip Caster Users", the built-in caster's users as the caster page
// holds them: a list (number, name, the password masked, access, validity) with "Add", "Edit" and
// "Delete". It works on a copy; OK hands the copy back to the page, Cancel drops it. Users added
// here take the lowest free number from 1 to 25; other numbers read from the receiver are shown and
// kept. Nothing here talks to the receiver.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>

#include "pellard/ustring.h"
#include "quilmet/ListCtrlEx.h"
#include "quilmet/ResizableDialog.h"
#include "rcvlib/mate/caster.h"

class CNtrip_Caster_UsersDlg : public quilmet::CResizableDialog {
 public:
  static constexpr unsigned kMaxUsers = 25;

  CNtrip_Caster_UsersDlg(qwl::Window* parent, corvel::NtripCasterUsers& users);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  // A validity time as the list shows it: the short date and the time without seconds in the
  // user's locale, or "Invalid date/time: ..." with the raw fields.
  static pellard::ustring TimeText(const pellard::CSystemTime& time);

  void OnAdd();
  void OnEdit();
  void OnDelete();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void FillRow(int row, std::uint8_t number);
  void UpdateButtons();
  int FocusedRow() const;
  void OnItemChanged(qwl::NMHDR* header, qwl::LRESULT* result);
  void OnActivated(qwl::NMHDR* header, qwl::LRESULT* result);

  corvel::NtripCasterUsers& m_Users;
  corvel::NtripCasterUsers m_Working;
  quilmet::CListCtrlEx m_list;
};
