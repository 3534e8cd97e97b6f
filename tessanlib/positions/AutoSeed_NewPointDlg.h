// CAutoSeed_NewPointDlg ("Auto Seed, New Point"): makes a reference point in the receiver's auto
// seed list, or rewrites one (slot not -1, after the caller loaded it into the receiver's current
// point). The receiver builds a point from its current point: the dialog fills the current
// point's id, name, antenna reference point and L1 phase centre, then asks the receiver to store
// it in the slot given by Index, or in one of its own choice (Auto).
//
// The two positions stay apart by the antenna's L1 phase-centre offset (read once at opening; a
// receiver without an antenna id or offset gives zero): editing one recomputes the other. Only
// the form the global coordinate system selects is read, edited, shown and written.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "rcvlib/zqv/positions.h"
#include "tessanlib/TessanDialog.h"

class CAutoSeed_NewPointDlg : public CTessanDialog {
 public:
  static constexpr int kMaxId = 4095;
  static constexpr int kMaxIndex = 99;
  static constexpr int kMaxName = 19;

  CAutoSeed_NewPointDlg(ReceiverPtr receiver, qwl::Window* parent, int slot);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void UpdateEnabling();
  void OnEditPhaseCentre();
  void OnEditReferencePoint();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  bool Cartesian() const;
  void ShowPositions();

  int m_slot;
  corvel::zqv::POS_NEH m_offset;
  corvel::zqv::POS_XYZ m_arpXyz;
  corvel::zqv::POS_GEO m_arpGeo;
  corvel::zqv::POS_XYZ m_pcXyz;
  corvel::zqv::POS_GEO m_pcGeo;
  int m_id = 0;
  int m_index = 0;
  int m_auto = 1;
  pellard::ustring m_name;
  pellard::ustring m_pcText;
  pellard::ustring m_arpText;
};
