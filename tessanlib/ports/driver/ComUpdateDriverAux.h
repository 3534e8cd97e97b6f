// Writing a driver template into a communication slot of the connected receiver, and reading back
// which driver a slot holds.
//
// The installation runs in five reported steps (stop, clear, variables, profiles, scripts).
// Everything that cannot involve the receiver (the expanded id and scripts, the profiles' bytes,
// the version file) is worked out before the first command, so a template error leaves the old
// driver untouched. An error or cancel after the slot was cleared raises
// CDriverIncompleteException, whose message says the slot holds only part of the new driver.
//
// Thread safety: every operation blocks the calling thread (the wizard's background task); the
// receiver is shared with the program through its shared pointer and locked by the copier for the
// time of a transfer. The template file is only read.
#pragma once

#include <corvel/IReceiver.h>
#include <pellard/event.h>
#include <pellard/ustring.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "tessanlib/ports/driver/TPLFile.h"

namespace tessanlib {

// The receiver and the caller's cancel event (not owned; for a page, its background task's stop
// event). Setting the event cancels a running transfer and every receiver command of the
// operations below.
class CTPLUploadTarget {
 public:
  CTPLUploadTarget(std::shared_ptr<corvel::IReceiver> receiver, pellard::CEvent* cancel)
      : m_receiver(std::move(receiver)), m_cancel(cancel) {}

  const std::shared_ptr<corvel::IReceiver>& GetReceiver() const { return m_receiver; }
  pellard::CEvent* GetCancelEvent() const { return m_cancel; }

 private:
  std::shared_ptr<corvel::IReceiver> m_receiver;
  pellard::CEvent* m_cancel;
};

// The bytes as the receiver file (block size and time-out of the global settings). Raises the
// copier's error on failure, pellard::CWinException 1223 on cancel (the copier stopped first).
void UploadDataToReceiver(const CTPLUploadTarget& target, std::wstring_view path, std::vector<std::uint8_t> bytes);
void DownloadDataFromReceiver(const CTPLUploadTarget& target, std::wstring_view path,
                              std::vector<std::uint8_t>& bytes);

// A step's start (state 0, image 0) and end (state 1, image 1), by the step's string id.
using DriverStepReport = std::function<void(unsigned stringId, int state, int image)>;
// The pause after an uploaded profile or script: true when the cancel event ended it.
using DriverUploadPause = std::function<bool(std::uint32_t ms, pellard::CEvent* cancel)>;

inline constexpr std::uint32_t kDriverUploadPauseMs = 500;

// Installs the selected template of file into the slot file.GetPort(). True when every step ran;
// false when the cancel event was found set between two variables (quietly: the caller is
// cancelling). Raises what expansion raises before anything is sent; after the slot was cleared,
// CDriverIncompleteException around the error. The pause defaults to a sleep on pellard's clock.
bool InstallDriverTemplate(const CTPLUploadTarget& target, const CTPLFile& file, const DriverStepReport& report,
                           const DriverUploadPause& pause = {});

// The four texts of the slot's version file. False (texts empty, or as far as they were read)
// when the receiver reports an error, as for a slot without the file; cancel and transfer errors
// raise.
bool ReadInstalledDriverInfo(const CTPLUploadTarget& target, int slot, pellard::ustring& name,
                             pellard::ustring& version, pellard::ustring& description, pellard::ustring& id);

}  // namespace tessanlib
