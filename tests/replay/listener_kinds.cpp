/*
 * Turns what a listener has queued into text lines, with one dump function per kind, and keeps the
 * table that pairs each kind's name with its factory and its dump. A caller looks a kind up by
 * name, creates a listener, lets a session fill it and then passes that same listener to the dump
 * of the same row. The dumps receive the common base type and cast it back, so the factory and the
 * dump in a row must agree on the interface. Optional parts are written only when present, so the
 * stored text tells a missing value from a zero.
 */
#include "listener_kinds.h"

#include <algorithm>
#include <array>
#include <deque>
#include <iterator>

#include "corvel/IAlmanacListener.h"
#include "corvel/IBaseDistanceListener.h"
#include "corvel/IDataLinkListener.h"
#include "corvel/IRawListener.h"
#include "corvel/IStatusListener.h"
#include "dump_line.h"
#include "tavrin/listeners/almanac.h"

namespace ferrox::test {
namespace {

using corvel::IStatusListener;

// The cast is to a reference, so a listener paired with the wrong dump throws std::bad_cast
// instead of yielding a null pointer.
template <class T>
T& As(corvel::IListener& listener) {
  return dynamic_cast<T&>(listener);
}

// The order of these checks is the order of the fields in the stored dumps, so moving one changes
// the text of every record that carries both parts.
void AddPosition(DumpLine& line, const IStatusListener::POSITION& p) {
  if (p.xyz) {
    line.Add("xyz", std::array<double, 4>{p.xyz->x, p.xyz->y, p.xyz->z, p.xyz->sigma})
        .Add("xyzType", p.xyz->solutionType);
  }
  if (p.geo) {
    line.Add("geo", std::array<double, 4>{p.geo->latitude, p.geo->longitude, p.geo->height, p.geo->sigma})
        .Add("geoType", p.geo->solutionType);
  }
  // Members held as float are widened to double first and then print the double's digits: 0.9f
  // becomes 0.8999999761581421.
  if (p.dop) line.Add("dop", std::array<double, 3>{p.dop->pdop, p.dop->hdop, p.dop->vdop});
  if (p.rms) {
    line.Add("rms", std::array<double, 4>{p.rms->horizontalPosition, p.rms->verticalPosition,
                                          p.rms->horizontalVelocity, p.rms->verticalVelocity});
  }
  if (p.piValue) line.Add("pi", *p.piValue);
  if (p.ttValue) line.Hex("tt", *p.ttValue);
  if (p.ooValue) line.Hex("oo", *p.ooValue);
  if (p.toValue) line.Hex("to", *p.toValue);
  if (p.doValue) line.Hex("do", *p.doValue);
  if (p.satelliteCounts) {
    line.Add("counts", p.satelliteCounts->counts).Add("statusWord", p.satelliteCounts->statusWord);
  }
  if (p.heading) line.Add("heading", *p.heading);
  if (p.rtkParameters) {
    // The array has one element type, so the flag is turned into 1 or 0: tag 5, value -2 and a set
    // flag give rtk=5,-2,1.
    line.Add("rtk", std::array<std::int32_t, 3>{p.rtkParameters->tag, p.rtkParameters->value,
                                                p.rtkParameters->flag ? 1 : 0});
  }
}

std::vector<std::string> DumpStatus(corvel::IListener& listener, std::size_t) {
  std::vector<std::string> lines;
  IStatusListener::STATUS s;
  while (As<IStatusListener>(listener).GetNextStatus(s)) {
    DumpLine line("status");
    if (s.timeOfDay) line.Add("time", *s.timeOfDay);
    if (s.duration) line.Add("duration", *s.duration);
    if (s.dateTime) {
      const auto& d = *s.dateTime;
      // The parts are written as plain numbers without zero padding, so five past nine appears as
      // 9,5.
      line.Add("date", std::array<unsigned, 7>{d.wYear, d.wMonth, d.wDay, d.wHour, d.wMinute, d.wSecond,
                                               d.wMilliseconds});
    }
    AddPosition(line, s.position);
    // The code becomes part of the key, so code 3 gives a field named system3.
    for (const auto& [code, bytes] : s.constellations) line.Add("system" + std::to_string(code), bytes);
    lines.push_back(line.str());
    // A satellite a line under its record, group by group, in number order.
    for (const auto& [group, satellites] : s.satellites) {
      for (const auto& [number, info] : satellites) {
        DumpLine sat(" satellite");
        sat.Add("group", group)
            .Add("number", info.number)
            .Add("elevation", info.elevation)
            .Add("azimuth", info.azimuth)
            .Add("mark", info.elevationMark)
            .Add("tracking", info.trackingTime)
            .Add("navigation", info.navigationStatus)
            .Add("slot", info.systemNumber)
            .Add("used", info.used);
        // Slots without an entry leave no field; slot 1 with the value 38 gives snr1=38.
        for (const auto& [slot, snr] : info.snr) sat.Add("snr" + std::to_string(slot), snr);
        lines.push_back(sat.str());
      }
    }
  }
  return lines;
}

std::vector<std::string> DumpAlmanac(corvel::IListener& listener, std::size_t) {
  std::vector<std::string> lines;
  std::shared_ptr<corvel::zqv::Almanac> a;
  while (As<corvel::IAlmanacListener>(listener).GetNextAlmanac(a)) {
    lines.push_back(DumpLine("almanac").Add("length", a->Bytes().size()).Hex("bytes", a->Bytes()).str());
  }
  return lines;
}

// What the capture carried, 32 bytes a line; the reply to the closing command is left out.
std::vector<std::string> DumpRaw(corvel::IListener& listener, std::size_t captureBytes) {
  // GetData fills a deque, which is not contiguous, so the bytes are copied to a vector that can
  // be viewed as a span.
  std::deque<std::uint8_t> data;
  As<corvel::IRawListener>(listener).GetData(data);
  // The smaller length wins: 104 bytes received for a capture of 100 are cut to 100, while 90
  // received stay 90 and the header line shows the shortfall.
  const std::vector<std::uint8_t> bytes(data.begin(),
                                        data.begin() + static_cast<std::ptrdiff_t>(std::min(captureBytes, data.size())));
  std::vector<std::string> lines;
  lines.push_back(DumpLine("raw").Add("bytes", bytes.size()).str());
  for (std::size_t at = 0; at < bytes.size(); at += 32) {
    // The last chunk takes what is left: 70 bytes give chunks of 32, 32 and 6.
    const std::size_t n = std::min<std::size_t>(32, bytes.size() - at);
    lines.push_back(DumpLine(" chunk").Hex("hex", std::span(bytes).subspan(at, n)).str());
  }
  return lines;
}

std::vector<std::string> DumpBaseDistance(corvel::IListener& listener, std::size_t) {
  std::vector<std::string> lines;
  // d has no starting value; the body reads it only after the call has returned true.
  for (double d; As<corvel::IBaseDistanceListener>(listener).GetNextBaseDistance(d);) {
    lines.push_back(DumpLine("distance").Add("metres", d).str());
  }
  return lines;
}

std::vector<std::string> DumpDataLink(corvel::IListener& listener, std::size_t) {
  std::vector<std::string> lines;
  std::vector<corvel::IDataLinkListener::DATA_LINK> table;
  while (As<corvel::IDataLinkListener>(listener).GetNextDataLink(table)) {
    // The header line is written even for an empty table, so such a record still shows as links=0.
    lines.push_back(DumpLine("table").Add("links", table.size()).str());
    for (const auto& e : table) {
      DumpLine line(" link");
      // Text keeps the letter; Add would write a char as its number, 'A' as 65.
      line.Text("id", std::string(1, e.id));
      // The two halves are valid independently, so an entry with neither prints its id alone.
      if (e.link.valid) {
        line.Text("decoder", std::string(1, e.link.decoder))
            .Add("delay", e.link.delay)
            .Add("received", e.link.received)
            .Add("corrupted", e.link.corrupted)
            .Text("station", e.link.referenceStation.toUtf8())
            .Add("quality", e.link.quality)
            .Add("mark", e.link.mark);
      }
      if (e.bluetooth.valid) {
        line.Text("address", e.bluetooth.address.toUtf8())
            .Add("rssi", e.bluetooth.rssi)
            .Add("signal", e.bluetooth.signalQuality);
      }
      lines.push_back(line.str());
    }
  }
  return lines;
}

// The lambdas capture nothing, so they convert to the plain function pointers of ListenerKind. The
// factory arguments are fixed here because replay and capture writing must create listeners alike.
const ListenerKind kKinds[] = {
    {"status", [] { return std::shared_ptr<corvel::IListener>(IStatusListener::CreateInstance(100, 0.0, 0.0, 0.0, {})); },
     &DumpStatus},
    {"almanac", [] { return std::shared_ptr<corvel::IListener>(corvel::IAlmanacListener::CreateInstance(100)); },
     &DumpAlmanac},
    {"raw", [] { return std::shared_ptr<corvel::IListener>(corvel::IRawListener::CreateInstance(0xFFFF)); },
     &DumpRaw},
    {"basedistance",
     [] { return std::shared_ptr<corvel::IListener>(corvel::IBaseDistanceListener::CreateInstance(100, 0.0)); },
     &DumpBaseDistance},
    {"datalink",
     [] { return std::shared_ptr<corvel::IListener>(corvel::IDataLinkListener::CreateInstance(100, 0.0)); },
     &DumpDataLink},
};

}  // namespace

// The match is exact, case included. The pointer leads into a static table, so the caller never
// frees it.
const ListenerKind* FindListenerKind(std::string_view name) {
  for (const ListenerKind& k : kKinds) {
    if (k.name == name) return &k;
  }
  return nullptr;
}

}  // namespace ferrox::test
