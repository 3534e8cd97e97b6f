#include "sendrel/radiofiles/McfFile.h"

#include <pellard/variant.h>
#include <pellard/xml.h>

namespace sendrel {

namespace {

using pellard::Variant;
using pellard::xml::CaseMode;
using pellard::xml::Document;
using pellard::xml::Node;

constexpr wchar_t kTemplate[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root/>";

void Build(Document& doc, std::wstring_view callsign, const std::vector<MCF_CHANNEL>& channels) {
  const auto loaded = doc.loadXml(kTemplate);
  if (!loaded) throw pellard::ComError(PELLARD_HERE, loaded.hr(), loaded.detail);
  Node mcf = doc.setDocumentElement(L"MCF");
  bool split = false;
  for (const MCF_CHANNEL& c : channels) split |= c.nTXFrequency != c.nRXFrequency;
  // The version is written as the text the readers of every release compare with.
  mcf.setAttr(L"Version", split ? L"1.1" : L"1.0");
  mcf.appendElement(L"CallSign").setTypedValue(Variant(callsign));
  Node list = mcf.appendElement(L"Channels");
  for (const MCF_CHANNEL& c : channels) {
    Node ch = list.appendElement(L"Channel");
    ch.setAttrValue(L"Number", Variant(c.nNumber));
    if (split) {
      ch.setAttrValue(L"TXFrequency", Variant(c.nTXFrequency));
      ch.setAttrValue(L"RXFrequency", Variant(c.nRXFrequency));
    } else {
      ch.setAttrValue(L"Frequency", Variant(c.nTXFrequency));
    }
    ch.setAttrValue(L"Spacing", Variant(c.nSpacing));
    ch.setAttrValue(L"Power", Variant(c.nPower));
  }
  mcf.setAttrValue(L"CRC", Variant(pellard::xml::McfCheckValue(mcf)));
}

bool Parse(Document& doc, pellard::ustring& callsign, std::vector<MCF_CHANNEL>& channels) {
  Node mcf = doc.documentElement();
  if (!mcf || !mcf.nameIs(L"MCF", CaseMode::IgnoreCase)) return false;
  const Node list = mcf.child(L"Channels");
  const Node sign = mcf.child(L"CallSign");
  if (!list || !sign) return false;
  const float version = mcf.attrAs(L"Version", pellard::VT_R4).fltVal();
  const bool split = version == 1.1f;
  if (version != 1.0f && !split) return false;
  callsign = sign.typedValue().bstrVal();
  const std::uint32_t crc = mcf.attrAs(L"CRC", pellard::VT_UI4).ulVal();
  mcf.removeAttr(L"CRC");
  if (pellard::xml::McfCheckValue(mcf) != crc) return false;
  for (Node n = list.firstChild(); n; n = n.nextSibling()) {
    if (!n.nameIs(L"Channel", CaseMode::Exact)) return false;
    MCF_CHANNEL c;
    c.nNumber = n.attrAs(L"Number", pellard::VT_I2).iVal();
    if (split) {
      c.nTXFrequency = n.attrAs(L"TXFrequency", pellard::VT_UI4).ulVal();
      c.nRXFrequency = n.attrAs(L"RXFrequency", pellard::VT_UI4).ulVal();
    } else {
      c.nTXFrequency = c.nRXFrequency = n.attrAs(L"Frequency", pellard::VT_UI4).ulVal();
    }
    c.nSpacing = n.attrAs(L"Spacing", pellard::VT_UI2).uiVal();
    c.nPower = n.attrAs(L"Power", pellard::VT_UI4).ulVal();
    channels.push_back(c);
  }
  return true;
}

}  // namespace

std::uint32_t CalculateMCFChecksum(std::wstring_view mcfElementXml) {
  return pellard::xml::McfCheckValueOfText(mcfElementXml);
}

std::string BuildMCFDocument(std::wstring_view callsign, const std::vector<MCF_CHANNEL>& channels) {
  Document doc;
  Build(doc, callsign, channels);
  return doc.toBytes();
}

void WriteMCFFile(std::wstring_view path, std::wstring_view callsign, const std::vector<MCF_CHANNEL>& channels) {
  Document doc;
  Build(doc, callsign, channels);
  doc.save(path);
}

bool ParseMCFDocument(std::string_view bytes, pellard::ustring& callsign, std::vector<MCF_CHANNEL>& channels) {
  channels.clear();
  Document doc;
  if (!doc.loadBytes(bytes)) return false;
  return Parse(doc, callsign, channels);
}

bool ReadMCFFile(std::wstring_view path, pellard::ustring& callsign, std::vector<MCF_CHANNEL>& channels) {
  channels.clear();
  Document doc;
  if (!doc.load(path)) return false;
  return Parse(doc, callsign, channels);
}

}  // namespace sendrel
