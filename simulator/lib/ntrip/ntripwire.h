// The simulated receiver's side of the NTRIP protocol: where its client connects (the caster, or
// the proxy in front of it), the requests it sends (a stream with Basic credentials, the source
// table) in the protocol version its settings name, and the caster's answers as the client reads
// them. Every socket wait ends when the caller's wake descriptor is signalled or, where a guard is
// given, after that much real time (a caster that never answers does not hold the receiver).
//
// Thread safety: no state of its own; any thread.
#pragma once

#include <cstdint>
#include <string>

#include "simulator/lib/wakefd.h"

namespace ferrox::sim::ntrip {

// What the settings of the receiver's NTRIP client or of one of its servers say, as the tree
// holds them.
struct CLIENT_SETTINGS {
  std::string casterAddress;
  std::uint16_t casterPort = 0;
  std::string proxyAddress;  // empty: none
  std::uint16_t proxyPort = 0;
  std::string mountpoint;
  std::string user;
  std::string password;
  std::string protocol = "ntrip1";  // "http" asks in version 2
};

std::string Base64(std::string_view bytes);
// The bytes of a Base64 text; false when it is not one.
bool FromBase64(std::string_view text, std::string& bytes);
// The bytes as one chunk of a chunked version 2 stream.
std::string Chunk(const std::string& bytes);

// "GET /<mountpoint>" with the headers of the protocol version; a proxy gets the caster's URL.
std::string StreamRequest(const CLIENT_SETTINGS& settings);
// "GET /" for the source table.
std::string TableRequest(const CLIENT_SETTINGS& settings);
// A server's upload of its stream under the mountpoint: "SOURCE <password> /<mountpoint>" in
// version 1, a chunked "POST /<mountpoint>" with Basic credentials for "http" (version 2).
std::string UploadRequest(const CLIENT_SETTINGS& settings);

// Whether the caster's answer (its status line first) takes the stream or the upload.
bool Accepted(std::string_view answer);

// A socket to the caster (or the proxy); -1 with the reason when it cannot be reached.
int Connect(const CLIENT_SETTINGS& settings, CWakeFd* wake, int guardMs, std::string& error);
// Sends all bytes; false on a failure.
bool SendAll(int fd, std::string_view bytes);
// Reads what is there: >0 bytes appended, 0 the peer closed, -1 failed, -2 woken or out of time.
int ReadSome(int fd, std::string& into, CWakeFd* wake, int guardMs);
// Reads until the header ends (an empty line); false when the connection ends first. The header
// without its empty line, what came after it in body.
bool ReadHeader(int fd, std::string& header, std::string& body, CWakeFd* wake, int guardMs);

// The caster's table, its lines joined by CR LF and without "ENDSOURCETABLE"; false with the
// receiver's error text when the caster cannot be reached or does not answer with a table.
bool FetchSourceTable(const CLIENT_SETTINGS& settings, int guardMs, std::string& table, std::string& error);

}  // namespace ferrox::sim::ntrip
