// CTrackingPage: what every page of the tracking and positioning sheet does around the receiver.
// Each read and each write gets a receiver mate made for the occasion (flags 0: the UI thread
// waits without pumping; time-out factor 5) under the wait cursor. A failure is shown over the
// page with the page's source and the line of the step; a failure while reading also ends the
// sheet with IDCANCEL, so a page that could not read never writes.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <pellard/exception.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanPropertyPage.h"

class CTrackingPage : public CTessanPropertyPage {
 public:
  using CTessanPropertyPage::CTessanPropertyPage;

  static constexpr unsigned kMateFlags = 0;
  static constexpr unsigned kMateFactor = 5;
  // A receiver error reply: the parameter is absent.
  template <class F>
  static bool IfPresent(F&& read) {
    try {
      read();
      return true;
    } catch (const pellard::CCommException&) {
      return false;
    }
  }

 protected:
  enum class EOnFailure { Stay, EndSheet };
  // work on a new mate; false after a failure, which is reported (source, line).
  bool WithMate(const wchar_t* source, int line, EOnFailure onFailure,
                const std::function<void(corvel::CZqvReceiverMate&)>& work);
  // The page's reads on its first activation only (later ones keep the user's edits): then the
  // controls from the members and refresh, also after a failure, which is reported and ends the
  // sheet.
  void ReadOnFirstActivation(bool& readDone, const wchar_t* source, int line,
                             const std::function<void(corvel::CZqvReceiverMate&)>& read,
                             const std::function<void()>& refresh);
  // The controls into the members (a refused value keeps the page), then the writes; the base's
  // OnOK only when every write went through.
  void WriteOnOK(const wchar_t* source, int line, const std::function<void(corvel::CZqvReceiverMate&)>& writes);
  // The worker of a page with live values: poll on a mate of the worker's own, whose waits the
  // page's stop event cancels, once a period until the page stops it. A failed poll changes
  // nothing; the next one follows a period later.
  qwl::DWORD PollUntilStopped(std::uint32_t periodMs, const std::function<void(corvel::CZqvReceiverMate&)>& poll);
  // The same for a page that shows one live text: a text read that differs from shown is stored
  // in shown, under the page's lock, and message is posted to the page, whose handler shows it
  // with ShowPolledText.
  qwl::DWORD PollTextUntilStopped(std::uint32_t periodMs, pellard::ustring& shown, qwl::UINT message,
                                  const std::function<pellard::ustring(corvel::CZqvReceiverMate&)>& read);
  void ShowPolledText(int id, const pellard::ustring& shown);
};
