#include "simulator/lib/ntrip/ntripcaster.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

#include "pellard/clock.h"
#include "simulator/lib/ntrip/frameschedule.h"
#include "simulator/lib/ntrip/ntripwire.h"

namespace ferrox::sim {

namespace {

constexpr char kNtripcasterAgent[] = "NTRIP FerroxSimulator/1.0";
// A request header longer than this is no NTRIP request: the connection ends.
constexpr std::size_t kMaxHeader = 8 * 1024;
// The answers kept for a look: the latest ones, so that a flood of requests costs no memory.
constexpr std::size_t kKeptAnswers = 256;

// What a client over the connection cap gets.
std::string Refusal() {
  const std::string body = "the caster serves " + std::to_string(CCasterListener::kMaxConnections) +
                           " connections at once; try again later\r\n";
  return "HTTP/1.0 503 Service Unavailable\r\nServer: " + std::string(kNtripcasterAgent) +
         "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The value of the header field (its name compared ignoring case); empty when it is not there.
std::string Field(const std::string& header, std::string_view name) {
  const std::string wanted = Lower(std::string(name)) + ":";
  std::size_t start = header.find("\r\n");
  while (start != std::string::npos) {
    start += 2;
    const std::size_t end = std::min(header.find("\r\n", start), header.size());
    const std::string line = header.substr(start, end - start);
    if (Lower(line.substr(0, wanted.size())) == wanted) {
      std::string value = line.substr(wanted.size());
      value.erase(0, value.find_first_not_of(' '));
      return value;
    }
    start = end < header.size() ? end : std::string::npos;
  }
  return {};
}

// The source table's STR record of a mountpoint: the message set "RTCM 3.2;1004(1),1006(10)"
// gives the format and its details.
std::string NtripcasterRecord(const ntrip::CASTER_CONFIG& config, const std::string& mountpoint, const std::string& msgset) {
  const std::size_t semicolon = msgset.find(';');
  const std::string format = msgset.substr(0, semicolon);
  const std::string details = semicolon == std::string::npos ? std::string() : msgset.substr(semicolon + 1);
  return "STR;" + mountpoint + ";" + config.name + ";" + format + ";" + details + ";0;GPS;" + config.name + ";" +
         config.country + ";0.00;0.00;0;0;FerroxSimulator;none;" + (config.auth == "N" ? "N" : "B") + ";N;0;\r\n";
}

std::string Table(const ntrip::CASTER_CONFIG& config, std::size_t caster, bool v2) {
  std::string body;
  for (std::size_t s = 0; s < ntrip::kStreams; ++s) {
    if (!config.mountpoints[caster][s].empty()) {
      body += NtripcasterRecord(config, config.mountpoints[caster][s], config.msgsets[caster][s]);
    }
  }
  body += "ENDSOURCETABLE\r\n";
  const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  if (v2) {
    return "HTTP/1.1 200 OK\r\nNtrip-Version: Ntrip/2.0\r\nServer: " + std::string(kNtripcasterAgent) +
           "\r\nContent-Type: gnss/sourcetable\r\nConnection: close\r\n" + length + body;
  }
  return "SOURCETABLE 200 OK\r\nServer: " + std::string(kNtripcasterAgent) + "\r\nContent-Type: text/plain\r\n" + length + body;
}

// Whether the user may have the stream of the caster (from 0) now.
bool Admitted(const ntrip::CASTER_CONFIG& config, std::size_t caster, const std::string& user,
              const std::string& password, bool credentials, std::int64_t nowMs) {
  if (config.auth == "N") return true;
  if (!credentials) return false;
  for (const ntrip::CASTER_USER& u : config.users) {
    if (u.name != user || u.password != password) continue;
    return u.group == caster + 1 && u.startMs && u.expireMs && *u.startMs <= nowMs && nowMs <= *u.expireMs;
  }
  return false;
}

}  // namespace

struct CNtripCaster::REQUEST {
  std::size_t caster = 0;
  bool v2 = false;
  std::string mountpoint;
  std::string user;
  std::string password;
  bool credentials = false;
};

CNtripCaster::CNtripCaster(Settings settings, Output output)
    : m_settings(std::move(settings)), m_output(std::move(output)) {}

CNtripCaster::~CNtripCaster() {
  std::array<std::unique_ptr<CCasterListener>, ntrip::kCasters> listeners;
  {
    std::lock_guard<std::mutex> lock(m_listenersMutex);
    listeners.swap(m_listeners);
  }
}

void CNtripCaster::Apply() {
  const ntrip::CASTER_CONFIG config = m_settings();
  std::lock_guard<std::mutex> lock(m_listenersMutex);
  for (std::size_t c = 0; c < ntrip::kCasters; ++c) {
    const std::uint16_t wanted = config.on ? config.ports[c] : 0;
    std::unique_ptr<CCasterListener>& listener = m_listeners[c];
    if (listener && listener->Port() == wanted) continue;
    // A moved caster drops its clients, as a listener that closes does.
    listener.reset();
    if (wanted == 0) continue;
    try {
      listener = std::make_unique<CCasterListener>(
          wanted, [this, c](CCasterListener::CONNECTION& connection) { Serve(c, connection); }, Refusal());
    } catch (const std::runtime_error&) {
      // The port is another program's: this caster takes no requests.
    }
  }
}

std::uint16_t CNtripCaster::ListeningPort(std::size_t caster) const {
  std::lock_guard<std::mutex> lock(m_listenersMutex);
  return caster < m_listeners.size() && m_listeners[caster] ? m_listeners[caster]->Port() : 0;
}

std::vector<CNtripCaster::ANSWER> CNtripCaster::Answers() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return {m_answers.begin(), m_answers.end()};
}

std::size_t CNtripCaster::AnswerCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_answerCount;
}

bool CNtripCaster::WaitForAnswers(std::size_t count, unsigned guardMs) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_answered.wait_for(lock, std::chrono::milliseconds(guardMs), [&] { return m_answerCount >= count; });
}

std::size_t CNtripCaster::Connections() const {
  std::lock_guard<std::mutex> lock(m_listenersMutex);
  std::size_t count = 0;
  for (const auto& listener : m_listeners) count += listener ? listener->Connections() : 0;
  return count;
}

std::size_t CNtripCaster::FramesSent() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_frames;
}

void CNtripCaster::Answered(ANSWER answer) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_answers.size() == kKeptAnswers) m_answers.pop_front();
    m_answers.push_back(std::move(answer));
    ++m_answerCount;
  }
  m_answered.notify_all();
}

void CNtripCaster::Serve(std::size_t caster, CCasterListener::CONNECTION& connection) {
  std::string got;
  while (got.find("\r\n\r\n") == std::string::npos) {
    if (got.size() > kMaxHeader || ntrip::ReadSome(connection.fd, got, &connection.wake, -1) <= 0) {
      if (connection.late) {
        ntrip::SendAll(connection.fd, "HTTP/1.0 408 Request Timeout\r\nConnection: close\r\n\r\n");
        Answered({caster, {}, {}, "HTTP/1.0 408 Request Timeout"});
      }
      return;
    }
  }
  connection.Requested();
  const std::string header = got.substr(0, got.find("\r\n\r\n"));
  const std::string line = header.substr(0, header.find("\r\n"));
  REQUEST request;
  request.caster = caster;
  request.v2 = Field(header, "Ntrip-Version").find("2.0") != std::string::npos;
  const std::string version = request.v2 ? "HTTP/1.1 " : "HTTP/1.0 ";
  const std::string authorization = Field(header, "Authorization");
  std::string decoded;
  if (authorization.rfind("Basic ", 0) == 0 && ntrip::FromBase64(authorization.substr(6), decoded)) {
    const std::size_t colon = decoded.find(':');
    request.credentials = colon != std::string::npos;
    request.user = decoded.substr(0, colon);
    if (request.credentials) request.password = decoded.substr(colon + 1);
  }
  ANSWER answer{caster, request.user, {}, {}};
  const std::size_t path = line.find(" /");
  const std::size_t pathEnd = path == std::string::npos ? std::string::npos : line.find(' ', path + 1);
  if (line.rfind("GET ", 0) != 0 || path != 3 || pathEnd == std::string::npos) {
    answer.status = version + "400 Bad Request";
    ntrip::SendAll(connection.fd, answer.status + "\r\n\r\n");
    return Answered(std::move(answer));
  }
  request.mountpoint = line.substr(path + 2, pathEnd - path - 2);
  answer.mountpoint = request.mountpoint;

  const ntrip::CASTER_CONFIG config = m_settings();
  std::size_t stream = ntrip::kStreams;
  for (std::size_t s = 0; s < ntrip::kStreams && !request.mountpoint.empty(); ++s) {
    if (config.mountpoints[caster][s] == request.mountpoint) stream = s;
  }
  if (stream == ntrip::kStreams) {
    if (!request.mountpoint.empty() && request.v2) {
      answer.status = "HTTP/1.1 404 Not Found";
      ntrip::SendAll(connection.fd, answer.status + "\r\n\r\n");
    } else {
      const std::string table = Table(config, caster, request.v2);
      answer.status = table.substr(0, table.find("\r\n"));
      ntrip::SendAll(connection.fd, table);
    }
    return Answered(std::move(answer));
  }
  const std::shared_ptr<pellard::Clock> clock = pellard::GetClock();
  if (!Admitted(config, caster, request.user, request.password, request.credentials, clock->UtcNowMs())) {
    answer.status = version + "401 Unauthorized";
    ntrip::SendAll(connection.fd, answer.status + "\r\nWWW-Authenticate: Basic realm=\"/" + request.mountpoint +
                                      "\"\r\nContent-Length: 0\r\n\r\n");
    return Answered(std::move(answer));
  }
  answer.status = request.v2 ? "HTTP/1.1 200 OK" : "ICY 200 OK";
  const std::string start = request.v2 ? answer.status + "\r\nNtrip-Version: Ntrip/2.0\r\nServer: " + kNtripcasterAgent +
                                             "\r\nContent-Type: gnss/data\r\nTransfer-Encoding: chunked\r\n\r\n"
                                       : answer.status + "\r\n";
  if (!ntrip::SendAll(connection.fd, start)) return;
  Answered(std::move(answer));
  Stream(request, ntrip::CasterStreamPort(caster, stream), connection);
}

void CNtripCaster::Stream(const REQUEST& request, const std::wstring& port, CCasterListener::CONNECTION& connection) {
  const std::shared_ptr<pellard::Clock> clock = pellard::GetClock();
  CFrameSchedule schedule;
  while (true) {
    std::uint64_t next = 0;
    std::size_t frames = 0;
    const std::string bytes = schedule.Due(m_output(port), clock->NowMs(), next, frames);
    if (!bytes.empty()) {
      if (!ntrip::SendAll(connection.fd, request.v2 ? ntrip::Chunk(bytes) : bytes)) return;
      std::lock_guard<std::mutex> lock(m_mutex);
      m_frames += frames;
    }
    std::unique_lock<std::mutex> lock(connection.mutex);
    if (clock->WaitUntil(lock, connection.stopped, next, [&] { return connection.stop; })) return;
  }
}

}  // namespace ferrox::sim
