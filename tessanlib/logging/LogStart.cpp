/*
 * Starts logging on one receiver port and supplies the checks a dialog makes beforehand.
 * StartFileLogging works in a fixed order: it settles mask and prefix, creates or selects the
 * file, enables the messages and finally lets the caller send the site. Questions to the user go
 * through the callbacks in LogStartQuestions, and receiver errors propagate to the caller. The
 * name and period follow the conventions of the start dialog, where an empty name means a
 * generated one.
 */
#include "tessanlib/logging/LogStart.h"

#include <qwl/wintypes.h>

#include <pellard/translator.h>

#include "pellard/exception.h"
#include "rcvlib/zqv/tables.h"
#include "rcvlib/zqv/text.h"
#include "tessanlib/logging/LogSessionIo.h"

namespace tessanlib::logging {

namespace {

using corvel::CZqvReceiverMate;
using corvel::zqv::EDev;
namespace P = corvel::mate::P;

constexpr std::wstring_view kNameSymbols = L"\u2014#.+-;^~_=[]$!";

pellard::ustring LogStartXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

bool IsLetter(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

pellard::ustring PortPath(EDev port) {
  const corvel::zqv::VALUE_ENTRY* row = corvel::zqv::PortTable.FindByValue(int(port));
  return row ? row->path : pellard::ustring();
}

// A typed name gets the receiver's extension where an application processor keeps the files.
pellard::ustring WithExtension(pellard::ustring name) {
  // A dot counts only after the last slash. "a.b/x" becomes "a.b/x.zqv", "x.dat" becomes
  // "x.dat.zqv", and "x.ZQV" stays as it is.
  const std::size_t dot = name.rfind(L'.');
  const std::size_t slash = name.rfind(L'/');
  const bool hasDot = dot != pellard::ustring::npos && (slash == pellard::ustring::npos || dot > slash);
  if (!hasDot || pellard::ustring(name.substr(dot)).compareNoCase(L".zqv") != 0) name += L".zqv";
  return name;
}

}  // namespace

bool IsValidLogFileName(std::wstring_view text, bool slashAllowed) {
  // Empty text passes, so a caller that needs a name has to test for that itself. Spaces, commas,
  // quotes and braces are refused.
  for (const wchar_t c : text) {
    const bool ok = (c >= L'0' && c <= L'9') || IsLetter(c) || kNameSymbols.find(c) != std::wstring_view::npos ||
                    (slashAllowed && c == L'/');
    if (!ok) return false;
  }
  return true;
}

bool IsLogStorageReady(CZqvReceiverMate& mate) {
  try {
    // Where the receiver has this local link, the core must be running before the storage size is
    // worth asking for. Any failure on the way counts as not ready.
    if (mate.HasIcommLocal()) {
      pellard::ustring state = mate.GetCoreState(1);
      state.trim();
      if (state.compareNoCase(L"run") != 0) return false;
    }
    return mate.PrintDevBlkASize() > 0;
  } catch (const pellard::CStdException&) {
    return false;
  }
}

bool IsLoggingPeriodAllowed(CZqvReceiverMate& mate, std::wstring_view setPath, double period) {
  const int shortest = mate.GetShortestMessagePeriod(setPath, period);
  // The shortest period must reach both intervals: 100 against 50 and 200 is refused because of
  // the second.
  return shortest >= mate.Get<int>(P::RawMeasurementInterval) && shortest >= mate.Get<int>(P::PosMeasurementInterval);
}

void StartFileLogging(CZqvReceiverMate& mate, EDev port, const LogSessionSettings& log, std::wstring_view name,
                      double period, const LogStartQuestions& ask) {
  if (port == EDev(0)) return;
  const bool automatic = name.empty();
  // 1-2: the receiver's mask and prefix brought in line with the page's, when the user wants.
  const int mask = mate.GetOutputElevationMask(port);
  const pellard::ustring prefix = mate.Get<pellard::ustring>(P::FileNamePrefix, port);
  const bool maskDiffers = mask != log.elevationMask;
  // The prefix matters only when the receiver makes up the name.
  const bool prefixDiffers = automatic && prefix != log.prefix;
  if (maskDiffers || prefixDiffers) {
    pellard::ustring question = LogStartXlate(L"Do you want to apply new values for:");
    if (maskDiffers) question += L"\r\n- " + LogStartXlate(L"Elevation Mask");
    if (prefixDiffers) question += L"\r\n- " + LogStartXlate(L"Prefix");
    // Without a callback, or when the user declines, logging goes on with the receiver's own
    // values.
    if (ask.applyValues && ask.applyValues(question)) {
      if (maskDiffers) mate.SetOutputElevationMask(port, log.elevationMask);
      if (prefixDiffers) mate.Set(P::FileNamePrefix, port, log.prefix);
    }
  }
  // 3: the file.
  const pellard::ustring portPath = PortPath(port);
  if (automatic) {
    mate.CreateObject(pellard::ustring::format(L":%lc", LogLetter(port)));
  } else {
    pellard::ustring file(name);
    if (mate.HasIcommLocal()) file = WithExtension(file);
    if (mate.FileExists(file)) {
      // Here a missing callback counts as cancel, so an existing file is never removed without an
      // answer.
      const int answer = ask.replaceFile ? ask.replaceFile(file) : qwl::IDCANCEL;
      // A mask applied above stays on the receiver even though no logging starts.
      if (answer == qwl::IDCANCEL) return;
      // Any other answer keeps the file and still selects it for the port below.
      if (answer == qwl::IDYES) mate.RemoveLogFile(file);
    }
    mate.Execute(pellard::ustring::format(L"set,/%ls,%ls", portPath.c_str(),
                                          corvel::mate::CommandValue(file, corvel::zqv::ValueForm::Text).c_str()),
                 corvel::ISession::CACHE_NEVER, 0, corvel::ISession::FLAG_CHECKSUM);
  }
  // 4: the messages.
  pellard::ustring messages = L"/msg/" + log.messageSet;
  // With set "def" and a log period of 30, a negative period gives "/msg/def:30.000000". Zero adds
  // nothing, which leaves the set's own schedule in force.
  if (period < 0) messages += pellard::ustring::format(L":%f", log.period);
  if (period > 0) messages += pellard::ustring::format(L":%f", period);
  // Comes after the file step, so the port has its file before messages are directed to it.
  mate.EnableMessage(port, messages);
  // 5: the site.
  if (ask.sendSite) ask.sendSite(mate);
}

}  // namespace tessanlib::logging
