#include "tessanlib/receiver/ReceiverInfoWorker.h"

#include <pellard/clock.h>
#include <pellard/wait.h>

#include "tessanlib/receiver/ReceiverInfoReader.h"
#include "tessanlib/receiver/ReceiverInfoReport.h"
#include "tessanlib/receiver/ReceiverInfoStrings.h"
#include "tessanlib/receiver/ReceiverInfoTable.h"

namespace {

constexpr std::uint32_t kReceiverInfoWorkerTimeout = 1460;

enum class Outcome { Shown, Hidden, TimedOut };

// One getter's call: the row's cells, or why it is not shown this pass.
Outcome Call(CReceiverInfoReader& reader, CReceiverInfoReader::Getter getter, const CReceiverInfoItemDefinition& row,
             const pellard::ustring& coreState, tessanlib::info::Cell& name, tessanlib::info::Cell& value) {
  try {
    (reader.*getter)(row, coreState, name, value);
    return Outcome::Shown;
  } catch (const pellard::CCommException&) {
    return Outcome::Hidden;
  } catch (const pellard::CWinException& e) {
    if (e.GetErrorCode() == kReceiverInfoWorkerTimeout) return Outcome::TimedOut;
    throw;
  } catch (const pellard::CStdException&) {
    return Outcome::Hidden;
  }
}

}  // namespace

void CReceiverInfoWorker::Run() {
  try {
    CReceiverInfoReader reader(m_receiver, &m_stop);
    const std::vector<CReceiverInfoItemDefinition> table = tessanlib::info::GetItemTable(reader);
    pellard::ustring fileName = tessanlib::info::Text(tessanlib::info::IDS_DEFAULT_FILE);
    try {
      fileName = tessanlib::info::ReportFileName(reader.PrintRcvId());
    } catch (const pellard::CCommException&) {
      // A receiver without an id: the report keeps the general name.
    }
    m_sink.SetFileName(fileName);
    const bool hasIcomm = reader.HasIcommLocal();

    for (unsigned pass = 0;; ++pass) {
      const bool added = pass == 0;
      pellard::ustring coreState;
      if (hasIcomm) {
        try {
          coreState = reader.GetCoreState(1);
        } catch (const pellard::CStdException&) {
          if (m_stop.IsSet()) return;
        }
      }
      bool stopped = false;
      for (const CReceiverInfoItemDefinition& row : table) {
        CReceiverInfoItem item{row.id, row.icon, row.level, {}, {}};
        Outcome got = Outcome::Shown;
        if (!row.IsSeparator()) {
          reader.FillLabel(row, item.name);
          if (row.getter) got = Call(reader, row.getter, row, coreState, item.name, item.value);
        }
        if (got == Outcome::Hidden) continue;
        if (got == Outcome::Shown) m_sink.PostItem(item, added);
        if (got == Outcome::Shown && row.alternate) {
          const tessanlib::info::Cell saved = item.value;
          const Outcome original = Call(reader, row.alternate, row, coreState, item.name, item.value);
          if (original == Outcome::Hidden) continue;
          if (original == Outcome::Shown && item.value != saved) {
            tessanlib::info::SetText(item.name, tessanlib::info::Text(tessanlib::info::IDS_ORIGINAL_VALUE));
            m_sink.PostItem(CReceiverInfoItem{tessanlib::info::OriginalValueId(row.id), row.icon, row.level + 1,
                                              item.name, item.value},
                            added);
          }
        }
        if (m_stop.IsSet()) {
          stopped = true;
          break;
        }
      }
      // The pause is reckoned from the pass's end, before anyone hears of it.
      const std::uint64_t resume = pellard::GetClock()->DeadlineAfter(kPassPauseMs);
      m_sink.PassDone(pass);
      if (stopped || pellard::WaitUntil({&m_stop}, resume) == pellard::WAIT_OBJECT_0) return;
    }
  } catch (const pellard::CStdException& e) {
    if (m_stop.IsSet()) return;  // the window stopped us: its cancel is no error
    m_sink.Failed(e);
  }
}
