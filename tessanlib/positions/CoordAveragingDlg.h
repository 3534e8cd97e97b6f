// CCoordAveragingDlg: what the Cartesian and the geodetic coordinate editors share, the live
// averaging of the receiver's positions behind their "Get from the receiver" button.
//
// A click starts averaging: a status listener that asks only for positions joins a session of the
// dialog, the receiver's output on the terminal port is brought up to date with it, and the button
// reads "Stop (n)". Each record with a position of the dialog's form (Pick) joins the mean, which
// is kept in Earth-centred Cartesian form: a plain mean of latitudes and longitudes would put the
// mean of two points either side of the 180th meridian on the far side of the globe. The next click
// stops (the listener leaves, the caption comes back, the fields keep the mean); a new start
// begins a new mean.
//
// The output is added to what the port already sends, so windows that asked for messages keep
// them while the dialog averages; what the port sent before the first start is given back when the
// dialog closes. A dialog that never averaged sends nothing when it closes.
//
// Thread safety: UI thread; the listener is filled on the receiver's I/O thread and only posts
// WM_POSITION to the dialog, which pulls the record here.
#pragma once

#include <qwl/messages.h>

#include <memory>
#include <optional>
#include <vector>

#include "corvel/INotice.h"
#include "corvel/ISession.h"
#include "corvel/IStatusListener.h"
#include "rcvlib/zqv/positions.h"
#include "rcvlib/zqv/schedule.h"
#include "tessanlib/TessanDialog.h"

class CCoordAveragingDlg : public CTessanDialog {
 public:
  static constexpr qwl::UINT WM_POSITION = qwl::WM_APP + 2;

  // Positions averaged since the last start.
  int GetCount() const { return m_count; }
  bool IsAveraging() const { return m_listener != nullptr; }

 protected:
  // source and line: where a failed start is reported.
  CCoordAveragingDlg(ReceiverPtr receiver, qwl::UINT templateId, qwl::Window* parent, const wchar_t* source,
                     int line);

  // The position of the record in the Cartesian form of the mean, or nothing when the record
  // lacks the dialog's form.
  virtual std::optional<corvel::zqv::POS_XYZ> Pick(const corvel::IStatusListener::POSITION& position) const = 0;
  // Puts the mean into the fields.
  virtual void ShowMean(const corvel::zqv::POS_XYZ& mean) = 0;

  void OnGetFromReceiver();
  qwl::LRESULT OnPosition(qwl::WPARAM wParam, qwl::LPARAM lParam);
  void OnDestroy();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Start();
  void Stop();
  void SetStopCaption();
  void GiveBackOutput();

  const wchar_t* m_source;
  int m_line;
  int m_count = 0;
  corvel::zqv::POS_XYZ m_mean;
  pellard::ustring m_savedCaption;
  std::shared_ptr<corvel::ISession> m_session;
  std::shared_ptr<corvel::INoticeMsg> m_notice;
  std::shared_ptr<corvel::IStatusListener> m_listener;
  // The port's output before the first start; nothing when it could not be read (then it is
  // left as it is at the close) or when averaging never started.
  std::optional<std::vector<corvel::zqv::MSG>> m_savedOutput;
  bool m_outputChanged = false;
};
