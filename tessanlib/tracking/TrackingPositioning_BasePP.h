// The "Base" page of the tracking and positioning sheet: what the receiver uses as a base
// station, the antenna type (an id of the receiver's antenna database, or one typed), the base
// coordinates and the detection of ionospheric scintillations.
//
// The coordinates are entered for either the antenna reference point or the L1 phase centre; the
// page derives the other one by the antenna's L1 offset from the database, in the form the
// program's coordinate setting chooses (geodetic or Cartesian), and writes both on OK in that
// form. The current antenna's offset is read with the page's first reading, so an edited point
// moves the other one by the right offset even when the antenna type stays; an antenna the
// database does not know has no offset. A receiver without scintillation detection shows its
// box disabled and does not get it written.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "quilmet/SipEdit.h"
#include "rcvlib/zqv/positions.h"
#include "tessanlib/tracking/TrackingPage.h"

class CTrackingPositioning_BasePP : public CTrackingPage {
 public:
  static constexpr int kLineRead = 131;
  static constexpr int kLineWrite = 169;

  // The coordinate editors the "..." buttons run (the exported launchers unless a test puts its
  // own). The flag is set for the reference point.
  using XyzEditor = int (*)(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::POS_XYZ& position,
                            const corvel::zqv::POS_NEH& offset, bool flag);
  using GeoEditor = int (*)(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::POS_GEO& position,
                            const corvel::zqv::POS_NEH& offset, bool flag);
  static XyzEditor& XyzEdit();
  static GeoEditor& GeoEdit();

  explicit CTrackingPositioning_BasePP(ReceiverPtr receiver);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  const corvel::zqv::POS_NEH& Offset() const { return m_offset; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  enum EPoint { REFERENCE_POINT = 0, PHASE_CENTRE = 1 };

  static bool Geodetic();
  void Read(corvel::CZqvReceiverMate& mate);
  void Write(corvel::CZqvReceiverMate& mate);
  // The point texts from the record; ShowTexts puts them into the fields.
  void ShowPoints();
  void ShowTexts();
  void UpdatePointEnabling();
  void OnAntennaSelected();
  void OnAntennaTyped();
  void ReadOffset(const pellard::ustring& id);
  void Derive();
  void EditPoint(EPoint point);
  void OnEditReferencePoint() { EditPoint(REFERENCE_POINT); }
  void OnEditPhaseCentre() { EditPoint(PHASE_CENTRE); }

  bool m_readDone = false;
  bool m_ionodetShown = false;
  corvel::zqv::POS_XYZ m_arpXyz, m_pcXyz;
  corvel::zqv::POS_GEO m_arpGeo, m_pcGeo;
  corvel::zqv::POS_NEH m_offset;
  int m_point = REFERENCE_POINT;
  pellard::ustring m_arpText, m_pcText;
  int m_ionodet = 0;
  quilmet::CSipComboBox m_cbAntenna;
};
