// CStatusRealTimeLoggingPP: the "Logging" page of the status sheet: records the receiver's
// message stream as it arrives into ".zqv" files on the handheld, one file or a series in a
// folder whose next file starts every N minutes, hours or days of receiver time.
//
// While it records it owns the output of the current terminal port: at the start it saves the
// port's messages and output elevation mask, switches the port to the message set "def" (its own
// periods or one period for all) with the mask of the page, and at the stop gives the port both
// back, however the recording ended. The bytes come through a raw listener of a session of the
// page's own and go through a recorder that leaves out the replies to commands. Statistics (bytes,
// a smoothed rate, the elapsed time) are refreshed once a second.
//
// Thread safety: UI thread; the raw listener fills on the receiver's I/O thread and posts WM_APP+2.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "corvel/INotice.h"
#include "corvel/IRawListener.h"
#include "corvel/ISession.h"
#include "corvel/IStatusListener.h"
#include "pellard/systime.h"
#include "rcvlib/zqv/schedule.h"
#include "tavrin/wyn/recorder.h"
#include "tessanlib/TessanPropertyPage.h"

namespace corvel {
class CZqvReceiverMate;
}

class CStatusRealTimeLoggingPP : public CTessanPropertyPage {
 public:
  struct MultipleFilesSettings {
    pellard::ustring prefix = L"Site";
    int suffix = 0;  // 0 counter, 1 date and time
    unsigned counter = 0;
    unsigned newFileEvery = 1;
    int newFileUnit = 0;  // 0 minutes, 1 hours, 2 days
    bool overwrite = false;
    bool operator==(const MultipleFilesSettings&) const = default;
  };
  enum ESuffix { SUFFIX_COUNTER = 0, SUFFIX_DATE_TIME = 1 };
  enum EUnit { UNIT_MINUTES = 0, UNIT_HOURS = 1, UNIT_DAYS = 2 };

  static constexpr std::uintptr_t kStatsTimer = 100;
  static constexpr qwl::UINT WM_RAW_DATA = qwl::WM_APP + 2;
  static constexpr qwl::UINT WM_NEXT_FILE = qwl::WM_APP + 100;
  // Room for the stream while the UI thread waits on a command's reply: over ten seconds at
  // 921600 baud.
  static constexpr unsigned kListenerCapacity = 4u << 20;
  static constexpr unsigned kCounterAttempts = 1000000;
  static constexpr const wchar_t* kRegistrySection = L"private\\CStatusRealTimeLoggingPP";

  explicit CStatusRealTimeLoggingPP(ReceiverPtr receiver);
  ~CStatusRealTimeLoggingPP() override;

  bool IsLogging() const { return m_recorder->IsOpen(); }
  // The smoothed rate in bits per second after bytes arrived dtMs after the last update.
  static std::uint32_t SmoothRate(std::uint32_t rate, std::size_t bytes, std::uint32_t dtMs);
  void OnStatus(const corvel::IStatusListener::STATUS& status);

  MultipleFilesSettings& Settings() { return m_settings; }
  // The file being written (empty when none); whether the listener had to drop bytes in this
  // recording.
  const pellard::ustring& CurrentFile() const { return m_currentFile; }
  bool DataLost() const { return m_overflowed; }
  std::uint32_t Rate() const { return m_rate; }

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnDestroy();
  void OnTimer(std::uintptr_t id);
  qwl::LRESULT OnRawData(qwl::WPARAM wParam, qwl::LPARAM lParam);
  qwl::LRESULT OnNextFile(qwl::WPARAM wParam, qwl::LPARAM lParam);
  void OnBrowse();
  void OnMultipleFiles();
  void OnSettings();
  void OnDefault();
  void OnStartStop();
  void OnLoggingMessages();
  void OnSiteParameters();

  bool StartLogging();
  void StopLogging();
  bool OpenFile(corvel::CZqvReceiverMate& mate);
  void CloseFile(corvel::CZqvReceiverMate& mate);
  // Creates the file of the name in the folder unless it exists (or overwriting); false when it
  // was not made.
  bool TryCreate(const pellard::ustring& name);
  // Says why no file could be opened (reason: a format with the folder); false.
  bool NoFile(const wchar_t* reason);
  // Moves what the listener holds into the recorder; the count.
  std::size_t FeedRecorder();
  pellard::CSystemTime GetReceiverTime() const;
  void SavePath(bool multiple);
  void EnableSettings(bool enable);
  void SetStartText(bool logging);
  void ShowStatistics();
  pellard::ustring RegistryKey() const;

  std::shared_ptr<corvel::IZQVFileRecorder> m_recorder;
  std::shared_ptr<corvel::ISession> m_session;
  std::shared_ptr<corvel::IRawListener> m_rawListener;
  std::shared_ptr<corvel::INoticeMsg> m_notice;
  std::vector<pellard::ustring> m_messageSets;
  std::vector<corvel::zqv::MSG> m_savedMessages;
  std::optional<int> m_savedMask;  // the port's mask before the recording; given back at the stop
  bool m_portTaken = false;        // the port's output was changed by this recording
  MultipleFilesSettings m_settings;
  pellard::ustring m_path;
  pellard::ustring m_currentFile;
  pellard::ustring m_messagePath;
  std::uintptr_t m_timer = 0;
  std::uint32_t m_startTick = 0;
  std::uint32_t m_lastTick = 0;
  std::uint32_t m_rate = 0;
  std::uint32_t m_closedBytes = 0;
  bool m_overflowed = false;
  pellard::CSystemTime m_periodStart;
  pellard::CSystemTime m_lastReceiverTime;
  pellard::CSystemTime m_lastReceiverTimeLocal;
  bool m_initialized = false;
  bool m_failed = false;
  int m_multipleFiles = 0;
  int m_elevationMask = 0;
  double m_period = 1.0;
  int m_default = 1;
};
