/*
 * Holds the constant rows that give each simulated cellular module its identity and vendor
 * behaviour, and finds a row by its id. The module code reads the texts from a row and uses its
 * maker, activation and bands values to choose which vendor commands it accepts.
 */
#include "simulator/lib/modems/cellular/cellfaces.h"

namespace ferrox::sim {

namespace {

using M = CellMaker;
using A = CellActivation;
using B = CellBands;

// The fields follow the order of CellFace. A line break inside the ATI text makes a multi-line
// answer. The identify command has to be in upper case, because the module compares it with the
// upper-cased line.
constexpr CellFace kFaces[] = {
    {"Cinterion|HC25", M::Cinterion, "Cinterion", "HC25", "Cinterion\r\nHC25\r\nREVISION 03.001", "", "",
     "REVISION 03.001", A::None, B::Cinterion},
    {"Cinterion|HC28", M::Cinterion, "Cinterion", "HC28", "Cinterion\r\nHC28\r\nREVISION 02.000", "", "",
     "REVISION 02.000", A::None, B::Cinterion},
    {"Cinterion|PHS8", M::Cinterion, "Cinterion", "PHS8-P", "Cinterion\r\nPHS8-P\r\nREVISION 03.001", "", "",
     "REVISION 03.001", A::None, B::None},
    {"Motorola|C24", M::Motorola, "Motorola", "C24", "Motorola", "ATI7", "C24 OEM Module", "C24_R01.02.03",
     A::Motorola, B::None},
    {"Motorola|G24", M::Motorola, "Motorola", "G24", "Motorola", "ATI7", "G24 OEM Module", "G24_G_0C.11.61R",
     A::None, B::None},
    {"Motorola|H24", M::Motorola, "Motorola", "H24", "Motorola", "ATI7", "H24 OEM Module", "H24_U_0C.14.20R",
     A::None, B::None},
    {"Wavecom|Q24/G", M::Wavecom, "WAVECOM MODEM", "900P", "WAVECOM MODEM", "", "", "R7.43.0.Q24PL 2008",
     A::None, B::Wavecom},
    {"Wavecom|Q26/G", M::Wavecom, "WAVECOM MODEM", "MULTIBAND 900E 1800", "WAVECOM WIRELESS CPU", "", "",
     "R7.46.0.201108091301.Q2686H", A::None, B::None},
    {"Wavecom|Q24/C", M::Wavecom, "WAVECOM MODEM", "CDMA 800/1900", "WAVECOM MODEM", "", "",
     "R3.2.WISMOQ.CDMA 2006", A::Wavecom, B::None},
    {"Wavecom|Q26Elite", M::Wavecom, "WAVECOM MODEM", "Q26 Elite", "WAVECOM MODEM", "", "",
     "R1.1.Q26ELITE 2009", A::Wavecom, B::None},
    {"Orvanta|K77RX/UE866-EU", M::Telit, "Telit", "UE866-EU", "Telit", "ATI4", "UE866-EU", "08.01.107", A::None,
     B::None},
    {"Orvanta|K77RX/UE866-N3G", M::Telit, "Telit", "UE866-N3G", "Telit", "ATI4", "UE866-N3G", "08.01.107",
     A::None, B::None},
};

}  // namespace

std::span<const CellFace> CellFaces() { return kFaces; }

// Searches in table order and compares case too. The pointer refers to static storage, so it stays
// valid and is not to be freed.
const CellFace* FindCellFace(std::string_view id) {
  for (const CellFace& face : kFaces) {
    if (face.id == id) return &face;
  }
  return nullptr;
}

}  // namespace ferrox::sim
