// CTimingPage: what the pages of the pulse, event and frequency sheet share. A page reads the
// receiver on its first activation only and writes at OK only when it was read; a failure while
// reading or writing is reported over the page (the page's source and the step's line) and ends
// the sheet with IDCANCEL. Every value is written at OK, changed or not. Labels left of a field
// grow by a tenth of the width change, the fields by the rest; full-width controls by all of it.
//
// The drop-down lists of receiver enums hold the enum's values in its list order with the
// translated names, the value as each entry's data.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include <initializer_list>

#include "rcvlib/zqv/enums.h"
#include "tessanlib/tracking/TrackingCombos.h"
#include "tessanlib/tracking/TrackingPage.h"

class CTimingPage : public CTrackingPage {
 public:
  struct SOURCE {
    const wchar_t* name;
    int readLine;
    int writeLine;
  };

  // What a page with live status posts itself after a poll, and how often its worker asks.
  static constexpr qwl::UINT WM_POLLED = qwl::WM_APP + 2;
  static constexpr std::uint32_t kPollPeriodMs = 1000;

  CTimingPage(ReceiverPtr receiver, qwl::UINT templateId, qwl::UINT wideTemplateId, SOURCE source);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnApply() override;

  bool IsLoaded() const { return m_loaded; }

  // The enum's values into the list, current selected.
  template <class Wrapper>
  static void FillEnumCombo(qwl::ComboBox& combo, int current) {
    using E = decltype(std::declval<const Wrapper&>().Get());
    ::FillEnumCombo(combo, corvel::zqv::ReceiverEnumTraits<E>::Table(), &DisplayName<Wrapper>, current);
  }
  // The selected entry's value, the enum's value 0 when none is selected.
  template <class E>
  static E GetEnumComboValue(const qwl::ComboBox& combo) {
    return static_cast<E>(GetComboValue(combo));
  }

 protected:
  // The page's values from the receiver (members only; the controls follow).
  virtual void Read(corvel::CZqvReceiverMate& mate) = 0;
  // The members to the receiver, in the page's order.
  virtual void Write(corvel::CZqvReceiverMate& mate) = 0;
  // The lists after a read, the enabled controls, and what starts once the page holds its values.
  virtual void FillLists() {}
  virtual void UpdateControls() {}
  virtual void OnLoaded() {}

  // The page's controls follow its width: the full-width ones take all the growth, the labels a
  // tenth of it and the fields the rest, right of their labels. A column that starts at the share
  // left of the page's growth and takes the share width of it lays out its controls likewise.
  void Layout(std::initializer_list<qwl::UINT> fullWidth, std::initializer_list<qwl::UINT> labels,
              std::initializer_list<qwl::UINT> fields, double left = 0, double width = 1);
  void Enable(std::initializer_list<qwl::UINT> ids, bool enable);
  // The worker of a page with live status: poll on a mate of the worker's own, whose waits the
  // page's stop event cancels, once a period until the page stops it. A failed poll changes
  // nothing; the next one follows a period later.
  qwl::DWORD PollUntilStopped(const std::function<void(corvel::CZqvReceiverMate&)>& poll);
  // A command of the page's own (a button), on a mate of its own; failures end the sheet.
  void RunCommand(int line, const std::function<void(corvel::CZqvReceiverMate&)>& command);

 private:
  template <class Wrapper>
  static pellard::ustring DisplayName(int value) {
    using E = decltype(std::declval<const Wrapper&>().Get());
    return Wrapper(static_cast<E>(value)).GetDisplayName();
  }

  SOURCE m_source;
  bool m_loaded = false;
};
