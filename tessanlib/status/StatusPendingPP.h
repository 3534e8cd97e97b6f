// A status page whose content is not built yet: its tab, with the caption of its template (or a
// title of its own), keeps its place among the pages the receiver's features choose.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "pellard/ustring.h"
#include "tessanlib/TessanPropertyPage.h"

class CStatusPendingPP : public CTessanPropertyPage {
 public:
  CStatusPendingPP(ReceiverPtr receiver, qwl::UINT templateId);
  // The tab's text in place of the template's caption.
  void SetTitle(const pellard::ustring& title);
  // For a satellite list: the antenna shown and the tab's text.
  void SetAntenna(int antenna, const pellard::ustring& title);
  int GetAntenna() const { return m_antenna; }

 private:
  int m_antenna = 0;
};
