/*
 * Maps solution type numbers to display names by way of string ids. One table supplies both the
 * strings registered on first use and the later lookup, so a new type needs just one new row.
 */
#include "tessanlib/SolutionTypeNames.h"

#include <pellard/stringtable.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace {

// Links a solution type to its string id and to the text registered under that id.
struct NameRow {
  unsigned type;
  unsigned string;
  const wchar_t* text;
};

constexpr unsigned kUnknownString = 3101;

constexpr NameRow kNames[] = {
    {1, 3173, L"Standalone"},      {2, 3110, L"DGNSS"},           {3, 3174, L"RTK Float"},
    {4, 3175, L"RTK Fixed"},       {5, 3176, L"Entered Value"},   {9, 3381, L"DION"},
    {10, 3375, L"OmniSTAR HP"},    {11, 3376, L"OmniSTAR XP"},    {12, 3377, L"OmniSTAR VBS"},
    {13, 3433, L"Spectrum Fixed"}, {14, 3434, L"Spectrum Float"}, {15, 3824, L"PPP Convergence"},
    {16, 3825, L"PPP-N"},          {17, 3826, L"PPP-F"},          {18, 3892, L"PPP-L"},
};

void EnsureNames() {
  static const bool added = [] {
    std::vector<pellard::StringRow> rows;
    for (const NameRow& n : kNames) rows.push_back({n.string, n.text});
    rows.push_back({kUnknownString, L"Unknown"});
    // A static copy keeps the rows alive after the lambda returns, so the registered table stays
    // valid for the rest of the program.
    static const std::vector<pellard::StringRow> kept = rows;
    pellard::RegisterStringTable(tessanlib::kModuleName, kept);
    return true;
  }();
  (void)added;
}

}  // namespace

pellard::ustring GetSolutionTypeText(corvel::IStatusListener::ESolutionType type) {
  if (type == corvel::IStatusListener::SOLUTION_NONE) return {};
  EnsureNames();
  // Stays in place when no row matches: type 4 finds id 3175, "RTK Fixed", while type 6 has no row
  // and yields "Unknown".
  unsigned string = kUnknownString;
  for (const NameRow& n : kNames) {
    if (n.type == type) string = n.string;
  }
  return g_TessanLibApp.XLoadString(string);
}
