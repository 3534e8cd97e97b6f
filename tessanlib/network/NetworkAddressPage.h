// What the IPv4 and IPv6 pages share: the setup list (value 1 obtains the settings automatically,
// value 0 uses the four fields), the four fields as on-screen-keyboard edits that are read-only
// while the settings come automatically, and the check of the fields' texts when the user leaves
// the page: the first invalid one is named in a box and gets the focus.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include <array>
#include <functional>
#include <span>

#include "pellard/ustring.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/tracking/TrackingPage.h"

class CNetworkAddressPage : public CTrackingPage {
 public:
  // The edits' ids, top to bottom.
  CNetworkAddressPage(ReceiverPtr receiver, qwl::UINT templateId, std::array<qwl::UINT, 4> edits);

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 protected:
  // On the first activation only: read on a new mate (a failure is reported with source and line
  // and ends the sheet), then the controls from the members and the edits' state from the list.
  void ReadOnce(const wchar_t* source, int line, const std::function<void(corvel::CZqvReceiverMate&)>& read);
  // The controls into the members, then OK's writes; nothing before the first activation read.
  void WriteRead(const wchar_t* source, int line, const std::function<void(corvel::CZqvReceiverMate&)>& writes);

  // A field's text, the string id of its name and its edit.
  struct FIELD {
    const pellard::ustring* text;
    qwl::UINT nameId;
    qwl::UINT editId;
  };
  // The list filled from the two items, the entry of value selected.
  void FillSetup(std::span<const CComboItem> items, bool value);
  // The selected entry's value; false when nothing is selected.
  bool Automatic() const;
  // Makes the edits read-only while the settings come automatically (also on each selection).
  void OnSetupChange();
  // False after the box for the first field whose text validate refuses (0: invalid).
  bool CheckFields(std::span<const FIELD> fields, int (*validate)(std::wstring_view));

  bool m_valuesRead = false;
  qwl::ComboBox m_cbSetup;
  std::array<qwl::UINT, 4> m_editIds;
  std::array<quilmet::CSipEdit, 4> m_edits;

  QWL_DECLARE_MESSAGE_MAP()
};
