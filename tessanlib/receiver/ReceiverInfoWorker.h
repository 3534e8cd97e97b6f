// The polling loop of the receiver information list, without a window: it builds a reader and
// the item table for the receiver, names the report file after the receiver id, and then reads
// every row once per second until it is stopped, handing each row to a sink.
//
// The stop event is the reader's cancel event too: a stop ends a command in progress at once
// (1223), so closing the window never waits for a slow reply; an error that a stop caused is
// not reported.
//
// Rows: a parameter the receiver lacks (pellard::CCommException, or another library error of a
// getter that is no system error, such as a clock that cannot be shown) hides the row for the
// pass; a reply time-out (1460) hides it for the pass; any other pellard::CWinException ends the
// loop and goes to the sink's Failed. A row with an alternate reading gets a further "Original
// Value" row (id OriginalValueId, one level deeper) when the two values differ.
//
// Thread safety: Run blocks the calling thread (the window's worker); the sink is called on it.
#pragma once

#include <pellard/event.h>
#include <pellard/exception.h>

#include <memory>

#include "corvel/IReceiver.h"
#include "tessanlib/receiver/ReceiverInfoItem.h"

class IReceiverInfoSink {
 public:
  virtual ~IReceiverInfoSink() = default;
  // A row of the first pass (added) or of a later pass.
  virtual void PostItem(const CReceiverInfoItem& item, bool added) = 0;
  // The proposed report file name ("<id>.txt", "info.txt" without an id); before the first row.
  virtual void SetFileName(const pellard::ustring& name) = 0;
  // A pass (counted from 0) has ended; the next begins kPassPauseMs after the end, on the
  // current clock, unless the worker is stopped.
  virtual void PassDone(unsigned pass) = 0;
  // The loop ended on this error; nothing follows.
  virtual void Failed(const pellard::CStdException& error) = 0;
};

class CReceiverInfoWorker {
 public:
  static constexpr std::uint32_t kPassPauseMs = 1000;

  CReceiverInfoWorker(std::shared_ptr<corvel::IReceiver> receiver, pellard::CEvent& stop, IReceiverInfoSink& sink)
      : m_receiver(std::move(receiver)), m_stop(stop), m_sink(sink) {}

  // Until the stop event is set or an error ends the loop.
  void Run();

 private:
  std::shared_ptr<corvel::IReceiver> m_receiver;
  pellard::CEvent& m_stop;
  IReceiverInfoSink& m_sink;
};
