// CExplorerStandInPP: a page of the explorer sheet whose real page this version lacks (logging
// sessions, file rotation, RINEX conversion): its tab with the given title
// and "This function is not available in this version." The sessions page keeps the rotation
// page it is given, as the real one reads its period.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/TessanPropertyPage.h"

class CExplorerStandInPP : public CTessanPropertyPage {
 public:
  CExplorerStandInPP(ReceiverPtr receiver, pellard::ustring title, CExplorerStandInPP* rotation = nullptr);

  pellard::ustring GetCaption() const override { return m_title; }
  CExplorerStandInPP* RotationPage() const { return m_rotation; }

 private:
  pellard::ustring m_title;
  CExplorerStandInPP* m_rotation;
};
