// CNtripCaster: the simulated receiver's built-in NTRIP caster. Each of its three casters whose
// port is not 0 listens (on loopback) while the caster is on; Apply makes the listeners follow
// the settings as they are now, so a changed port or mode takes effect at once. A listener whose
// port another program holds stays closed.
//
// A request names a mountpoint of that caster, or none for the source table (one STR record per
// named mountpoint, its format and details from the mountpoint's message set). A mountpoint is
// streamed to a user whose Basic credentials match by name and password, whose group is that
// caster and whose validity (start to expiry, on the current clock's UTC time) holds now; with
// authentication "N" every request gets the stream. The stream is a frame of each RTCM 3 message
// of the mountpoint's port ("dev/ntrip/1" to "dev/ntrip/9") at the message's period, the port's
// output read afresh for every frame due. Version 1 requests get "ICY 200 OK" and the frames;
// version 2 ("Ntrip-Version: Ntrip/2.0") get "HTTP/1.1 200 OK" and chunks. Refused users get
// 401 Unauthorized; an unknown mountpoint gets the source table in version 1 (as version 1
// casters answer) and 404 Not Found in version 2. Settings and users are read at each request,
// so a change of users or mountpoints holds for the next request.
//
// A request must arrive within a few seconds of the connection (on the current clock): a client
// that sends none gets "408 Request Timeout". A caster serves a few dozen connections at once;
// the one over that gets "503 Service Unavailable" with the reason (see CCasterListener).
//
// The latest answers are kept (caster, user name, mountpoint, status line; never a password) for
// the tests to look at, and every answer is counted.
//
// Thread safety: every member may be called from any thread. Each listener has its own thread
// and each connection its own; the settings and the output readers are called on them, so they
// must take the receiver's lock themselves, and no caller of Apply may hold it.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "simulator/lib/ntrip/casterlistener.h"
#include "simulator/lib/ntrip/castersettings.h"

namespace ferrox::sim {

class CNtripCaster {
 public:
  using Settings = std::function<ntrip::CASTER_CONFIG()>;
  // The message output of the receiver port as the receiver prints it.
  using Output = std::function<std::wstring(const std::wstring& port)>;

  struct ANSWER {
    std::size_t caster = 0;  // from 0
    std::string user;        // from the request's credentials; empty without
    std::string mountpoint;  // empty: the source table was asked for
    std::string status;      // the status line sent
  };

  CNtripCaster(Settings settings, Output output);
  ~CNtripCaster();
  CNtripCaster(const CNtripCaster&) = delete;
  CNtripCaster& operator=(const CNtripCaster&) = delete;

  void Apply();
  // The port the caster (from 0) listens on now; 0 when it does not.
  std::uint16_t ListeningPort(std::size_t caster) const;

  // The latest answers, the last one last.
  std::vector<ANSWER> Answers() const;
  // Every answer sent so far.
  std::size_t AnswerCount() const;
  // Blocks until at least count answers have been sent; false when that does not happen within
  // guardMs of real time (a hang guard; a passing test never reaches it).
  bool WaitForAnswers(std::size_t count, unsigned guardMs = 10000) const;
  // The connections the casters serve now.
  std::size_t Connections() const;
  // Frames sent on every stream so far.
  std::size_t FramesSent() const;

 private:
  struct REQUEST;
  void Serve(std::size_t caster, CCasterListener::CONNECTION& connection);
  void Stream(const REQUEST& request, const std::wstring& port, CCasterListener::CONNECTION& connection);
  void Answered(ANSWER answer);

  const Settings m_settings;
  const Output m_output;

  mutable std::mutex m_listenersMutex;
  std::array<std::unique_ptr<CCasterListener>, ntrip::kCasters> m_listeners;

  mutable std::mutex m_mutex;  // the answers and the count
  mutable std::condition_variable m_answered;
  std::deque<ANSWER> m_answers;
  std::size_t m_answerCount = 0;
  std::size_t m_frames = 0;
};

}  // namespace ferrox::sim
