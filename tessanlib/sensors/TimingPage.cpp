/*
 * Carries a page from its first activation to OK, with the derived page's Read and Write doing the
 * transfer on a mate that WithMate supplies. m_loaded links the two ends: it is set only after a
 * successful read, and OnApply sends nothing without it.
 */
#include "tessanlib/sensors/TimingPage.h"

#include "tessanlib/sensors/SensorsResources.h"

#include <pellard/wait.h>
#include <pellard/winconst.h>

// The comma expression registers the templates before the base constructor receives their ids.
CTimingPage::CTimingPage(ReceiverPtr receiver, qwl::UINT templateId, qwl::UINT wideTemplateId, SOURCE source)
    : CTrackingPage((tessanlib::sensors::EnsureSensorsResources(), std::move(receiver)), templateId, wideTemplateId),
      m_source(source) {}

qwl::BOOL CTimingPage::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  m_loaded = false;
  return qwl::TRUE;
}

qwl::BOOL CTimingPage::OnSetActive() {
  if (!m_loaded) {
    const bool read = WithMate(m_source.name, m_source.readLine, EOnFailure::EndSheet,
                               [this](corvel::CZqvReceiverMate& mate) { Read(mate); });
    if (read) {
      // The controls take the values just read before the lists and the enabled states follow.
      // m_loaded is set before OnLoaded, so IsLoaded is already true there.
      UpdateData(qwl::FALSE);
      FillLists();
      UpdateControls();
      m_loaded = true;
      OnLoaded();
    }
  }
  return CTrackingPage::OnSetActive();
}

qwl::BOOL CTimingPage::OnApply() {
  if (m_loaded) {
    // Input that fails the dialog's validation stops here, before anything is sent.
    if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
    // A failed write has ended the sheet: the pages after this one are not asked.
    if (!WithMate(m_source.name, m_source.writeLine, EOnFailure::EndSheet,
                  [this](corvel::CZqvReceiverMate& mate) { Write(mate); }))
      return qwl::FALSE;
  }
  CTrackingPage::OnOK();
  return qwl::TRUE;
}

qwl::DWORD CTimingPage::PollUntilStopped(const std::function<void(corvel::CZqvReceiverMate&)>& poll) {
  return CTrackingPage::PollUntilStopped(kPollPeriodMs, poll);
}

void CTimingPage::RunCommand(int line, const std::function<void(corvel::CZqvReceiverMate&)>& command) {
  WithMate(m_source.name, line, EOnFailure::EndSheet, command);
}

void CTimingPage::Layout(std::initializer_list<qwl::UINT> fullWidth, std::initializer_list<qwl::UINT> labels,
                         std::initializer_list<qwl::UINT> fields, double left, double width) {
  for (const qwl::UINT id : fullWidth) AddControl(int(id), left, 0, width, 0);
  for (const qwl::UINT id : labels) AddControl(int(id), left, 0, 0.1 * width, 0);
  // A field moves by its label's growth: with left 0.5 and width 0.5, a page 100 pixels wider
  // moves it by 55 and widens it by 45.
  for (const qwl::UINT id : fields) AddControl(int(id), left + 0.1 * width, 0, 0.9 * width, 0);
}

void CTimingPage::Enable(std::initializer_list<qwl::UINT> ids, bool enable) {
  for (const qwl::UINT id : ids) EnableDlgItem(int(id), enable);
}
