// The DOM wrapper: loading, encodings, node walk, attributes, writing, refusals.
#include <gtest/gtest.h>
#include <link.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "pellard/xml.h"
#include "support/file_bytes.h"
#include "support/locale_guard.h"
#include "support/temp_dir.h"
#include "support/source_dirs.h"

namespace {

using namespace pellard;
using namespace pellard::xml;

// Exercises the XML wrapper from loading to saving, with markup from strings, raw bytes, fixture
// files and a temporary folder. Loading reports its outcome as a status and leaves no document
// element on failure, whereas node calls that cannot be carried out raise ComError; HrOf turns the
// latter into a code that can be compared. The tests go on from refused input and encodings to the
// node walk, names, attributes and typed values, then to the exact bytes of a saved file. The last
// two check that document types are refused and that loading a file brings no library into the
// process.
const std::filesystem::path kDocumentFixtures = std::filesystem::path(ferrox::test::SourceDir()) / "tests/pellard/xml/fixtures";

// Only builds the path, so it also serves for a file that does not exist.
ustring Fixture(const char* name) {
  return ustring::fromUtf8((kDocumentFixtures / name).string());
}

// Gives the code of a raised ComError, or S_OK when f returns normally. Other exceptions pass
// through and fail the test.
HRESULT HrOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ComError& e) {
    return e.Error();
  }
  return S_OK;
}

TEST(XmlLoad, AFailedLoadReportsAndLeavesAnEmptyDocument) {
  ferrox::test::TempDir dir;
  // The unnamed stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(dir / "bad.xml") << "<a><b></a>";
  // The second path is the fixture folder itself: a directory counts as not found, not as
  // malformed.
  struct Case {
    ustring path;
    LoadStatus status;
  } cases[] = {
      {Fixture("missing.xml"), LoadStatus::NotFound},
      {ustring::fromUtf8(kDocumentFixtures.string()), LoadStatus::NotFound},
      {ustring::fromUtf8((dir / "bad.xml").string()), LoadStatus::Malformed},
  };
  for (const auto& c : cases) {
    Document doc;
    // Fills the document first, so that the null check below proves that a failed load drops the
    // earlier content too.
    ASSERT_TRUE(doc.loadXml(L"<root/>"));
    const LoadResult r = doc.load(c.path);
    EXPECT_EQ(r.status, c.status) << c.path.toUtf8();
    // The HRESULT is the same for each of these failures; only the status tells them apart.
    EXPECT_EQ(r.hr(), E_INVALIDARG);
    EXPECT_TRUE(doc.documentElement().isNull());
  }
  Document doc;
  EXPECT_EQ(doc.load(Fixture("Satellites.xml")).hr(), S_OK);
  EXPECT_TRUE(doc.documentElement().nameIs(L"Constellations", CaseMode::IgnoreCase));
}

TEST(XmlLoad, MalformedDocumentsAreRefused) {
  // In order: no element at all, an unclosed element, two roots, text before and after the root, a
  // repeated attribute and an unquoted value.
  for (const char* text : {"", "<a>", "<a/><b/>", "text<a/>", "<a/>tail", "<a x='1' x='2'/>", "<a b=c/>"}) {
    Document doc;
    EXPECT_EQ(doc.loadBytes(std::string_view(text)).status, LoadStatus::Malformed) << text;
    EXPECT_TRUE(doc.documentElement().isNull());
  }
}

TEST(XmlLoad, EncodingComesFromTheMarkOrTheDeclaration) {
  const ustring name = L"Zürich €";
  // Makes little-endian units and swaps the two bytes of each for big-endian: Z is 5A 00 and
  // becomes 00 5A.
  auto utf16 = [](const ustring& s, bool be) {
    std::string le = s.toUtf16LE(), out;
    for (std::size_t i = 0; i + 1 < le.size(); i += 2) {
      out += be ? le[i + 1] : le[i];
      out += be ? le[i] : le[i + 1];
    }
    return out;
  };
  auto utf32le = [](const ustring& s) {
    std::string out;
    // Relies on wchar_t holding a whole code point, as it does on Linux, so each character gives
    // four bytes, lowest first.
    for (wchar_t c : s)
      for (int k = 0; k < 4; ++k) out += static_cast<char>((static_cast<std::uint32_t>(c) >> (8 * k)) & 0xFF);
    return out;
  };
  // Names no encoding, so in the rows built from it only the mark or the byte pattern can tell the
  // reader what it is.
  const ustring markup = L"<?xml version=\"1.0\"?><a n=\"" + name + L"\"/>";
  // The UTF-32LE mark begins with the bytes of the UTF-16LE mark, so the longer one has to be
  // recognised first. Its string is given a length because the zero bytes would otherwise end it.
  // The windows-1252 row holds plain ASCII and is still refused, so the declared name decides
  // there. The Latin-1 row leaves out the euro sign, which that encoding lacks.
  struct Case {
    const char* what;
    std::string bytes;
    LoadStatus status;
    ustring value;
  } cases[] = {
      {"UTF-8", markup.toUtf8(), LoadStatus::Ok, name},
      {"UTF-8 mark", "\xEF\xBB\xBF" + markup.toUtf8(), LoadStatus::Ok, name},
      {"UTF-16LE mark", "\xFF\xFE" + utf16(markup, false), LoadStatus::Ok, name},
      {"UTF-16BE mark", "\xFE\xFF" + utf16(markup, true), LoadStatus::Ok, name},
      {"UTF-16LE unmarked", utf16(markup, false), LoadStatus::Ok, name},
      {"UTF-32LE mark", std::string("\xFF\xFE\0\0", 4) + utf32le(markup), LoadStatus::Ok, name},
      {"latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a n=\"Z\xFCrich\"/>",
       LoadStatus::Ok, L"Zürich"},
      {"windows-1252 declared", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a n=\"x\"/>",
       LoadStatus::UnsupportedEncoding, L""},
      {"latin-1 bytes in UTF-8", "<a n=\"Z\xFCrich\"/>", LoadStatus::Malformed, L""},
  };
  for (const auto& c : cases) {
    Document doc;
    EXPECT_EQ(doc.loadBytes(c.bytes).status, c.status) << c.what;
    if (c.status == LoadStatus::Ok) {
      EXPECT_EQ(doc.documentElement().attrOr(L"n"), c.value) << c.what;
    }
  }
}

TEST(XmlNodes, CommentsAndInstructionsAreNodesAndBlankTextIsNot) {
  Document doc;
  ASSERT_TRUE(doc.loadXml(
      L"<?xml version=\"1.0\"?>\n<!-- head -->\n<Root>\n  <!-- c -->\n  <?pi data?>\n  <Item> a  b </Item>\n"
      L"  <![CDATA[x<y]]>\n  <Empty/>\n</Root>\n"));
  std::vector<std::pair<NodeType, ustring>> top;
  // The XML declaration turns up as an instruction named "xml", so the first child of a document
  // need not be its root element.
  for (Node n = doc.firstChild(); n; n = n.nextSibling()) top.emplace_back(n.type(), n.name());
  EXPECT_EQ(top, (std::vector<std::pair<NodeType, ustring>>{{NodeType::ProcessingInstruction, L"xml"},
                                                            {NodeType::Comment, L"#comment"},
                                                            {NodeType::Element, L"Root"}}));
  std::vector<std::tuple<int, ustring, ustring>> kids;
  // The types are compared as numbers, which pins the DOM codes 1, 4, 7 and 8.
  for (const Node& n : doc.documentElement().childNodes())
    kids.emplace_back(static_cast<int>(n.type()), n.name(), n.value());
  EXPECT_EQ(kids, (std::vector<std::tuple<int, ustring, ustring>>{{8, L"#comment", L" c "},
                                                                  {7, L"pi", L"data"},
                                                                  {1, L"Item", L""},
                                                                  {4, L"#cdata-section", L"x<y"},
                                                                  {1, L"Empty", L""}}));
  const Node item = doc.documentElement().child(L"Item");
  // Blanks around and inside real text are kept; only runs made up of nothing but blanks form no
  // node.
  EXPECT_EQ(item.text(), L" a  b ");
  EXPECT_EQ(item.firstChild().type(), NodeType::Text);
  EXPECT_EQ(item.typedValue(), Variant(L" a  b "));
  // Joins the text of descendants in document order, CDATA included, but leaves out comments and
  // instructions: " a  b " followed by "x<y".
  EXPECT_EQ(doc.documentElement().text(), L" a  b x<y");
  EXPECT_TRUE(doc.documentElement().child(L"Empty").firstChild().isNull());
}

TEST(XmlNodes, TheCallerChoosesHowNamesCompare) {
  Document doc;
  ASSERT_TRUE(doc.loadXml(L"<Ärger><channel/><Channels/></Ärger>"));
  const Node root = doc.documentElement();
  EXPECT_EQ(root.name(), L"Ärger");  // never normalised
  // Ignoring case covers letters beyond ASCII, here Ä against ä.
  EXPECT_TRUE(root.nameIs(L"äRGER", CaseMode::IgnoreCase));
  EXPECT_FALSE(root.nameIs(L"äRGER", CaseMode::Exact));
  // Without a mode child() compares exactly, so "Channel" misses "channel". Ignoring case still
  // compares whole names, and "Channels" is not taken for it.
  EXPECT_TRUE(root.child(L"Channel").isNull());
  EXPECT_EQ(root.child(L"Channel", CaseMode::IgnoreCase).name(), L"channel");
  EXPECT_EQ(root.child(L"Channels").name(), L"Channels");
}

TEST(XmlNodes, AttributesAreExactAndInDocumentOrder) {
  Document doc;
  ASSERT_TRUE(doc.loadXml(L"<a Z=\"1\" usi=\"x\" Empty=\"\" A=\"&amp;&lt;\"><!--c--></a>"));
  const Node a = doc.documentElement();
  EXPECT_EQ(a.attrCount(), 4u);
  EXPECT_EQ(a.attrAt(1).name, L"usi");
  // Values come back with their references resolved: &amp;&lt; in the markup is read as two
  // characters.
  EXPECT_EQ(a.attrAt(3).value, L"&<");
  EXPECT_EQ(a.attr(L"USI"), std::nullopt);
  EXPECT_EQ(a.attr(L"Empty"), ustring());  // present but empty is not absent
  // attrOr gives the same empty text for a missing and for an empty attribute; a caller who must
  // tell them apart needs attr().
  EXPECT_EQ(a.attrOr(L"Missing"), L"");
  EXPECT_EQ(a.attrValue(L"Missing").vt(), VT_EMPTY);
  // Indexes start at 0, so 4 is the first one past the four attributes.
  EXPECT_EQ(HrOf([&] { a.attrAt(4); }), E_INVALIDARG);
  // A comment has no attributes: asking for one raises, which ends a caller's load.
  const Node comment = a.firstChild();
  EXPECT_EQ(HrOf([&] { comment.attr(L"Name"); }), E_POINTER);
  EXPECT_EQ(HrOf([&] { comment.attrCount(); }), E_POINTER);
  // A null node raises on use, and documentElement() returns one after a failed load, so callers
  // test isNull() before they go on.
  EXPECT_EQ(HrOf([&] { Node().name(); }), E_POINTER);
  EXPECT_EQ(HrOf([&] { Node().firstChild(); }), E_POINTER);
}

TEST(XmlValues, TypedReadsAndWritesIgnoreTheProcessLocale) {
  ferrox::test::CommaLocale comma;
  ASSERT_TRUE(comma.active());
  Document doc;
  ASSERT_TRUE(doc.loadXml(L"<a Version=\"1.10\" N=\"-5\" Big=\"300\" Bad=\"1,5\" F=\"2.5\"><v>0.25</v></a>"));
  Node a = doc.documentElement();
  EXPECT_EQ(a.attrAs(L"Version", VT_R4).fltVal(), 1.1f);
  EXPECT_EQ(a.attrAs(L"N", VT_I2).iVal(), -5);
  // A missing attribute reads as empty, which converts to 0 or false and so looks the same as a
  // written "0". Text that is present but bad raises instead.
  EXPECT_EQ(a.attrAs(L"Missing", VT_UI4).ulVal(), 0u);
  EXPECT_EQ(a.attrAs(L"Missing", VT_BOOL).boolVal(), VARIANT_FALSE);
  EXPECT_EQ(a.child(L"v").typedValueAs(VT_R8).dblVal(), 0.25);
  EXPECT_EQ(HrOf([&] { a.attrAs(L"Big", VT_UI1); }), DISP_E_OVERFLOW);
  // Even with a comma as the process's decimal sign, "1,5" is not a number.
  EXPECT_EQ(HrOf([&] { a.attrAs(L"Bad", VT_R8); }), DISP_E_TYPEMISMATCH);

  a.setAttrValue(L"R4", Variant(1.1f));
  a.setAttrValue(L"R8", Variant(1234.5));
  a.setAttrValue(L"I2", Variant(std::int16_t{-7}));
  a.setAttrValue(L"B", Variant(true));
  a.child(L"v").setTypedValue(Variant(0.5));
  // Written with seven digits, so the float 1.1f does not spill its binary tail into the file.
  EXPECT_EQ(a.attrOr(L"R4"), L"1.1");
  EXPECT_EQ(a.attrOr(L"R8"), L"1234.5");
  EXPECT_EQ(a.attrOr(L"I2"), L"-7");
  EXPECT_EQ(a.attrOr(L"B"), L"True");
  EXPECT_EQ(a.child(L"v").text(), L"0.5");
  // Null has no text form, so the conversion error reaches the caller.
  EXPECT_EQ(HrOf([&] { a.setAttrValue(L"Null", Variant::Null()); }), DISP_E_TYPEMISMATCH);
}

TEST(XmlWrite, SavedFilesAreUtf8WithTheDeclarationAndNoWhitespace) {
  ferrox::test::TempDir dir;
  Document doc;
  ASSERT_TRUE(doc.loadXml(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root/>"));
  // Takes the place of the loaded root, which is why no <root/> appears in the expected bytes.
  Node top = doc.setDocumentElement(L"ModemConfigurationFile");
  Node modem = top.appendElement(L"Modem");
  modem.setAttr(L"Manufacturer", L"Sätel & \"Co\"");
  modem.setAttr(L"Model", L"M<3>");
  top.appendElement(L"Configuration").appendElement(L"Property").setText(L"a<b & c>d");
  Node gone = top.appendElement(L"Gone");
  gone.setAttr(L"CRC", L"1");
  EXPECT_TRUE(gone.removeAttr(L"CRC"));
  // The result says whether there was something to remove, so a second call gives false and does
  // not raise.
  EXPECT_FALSE(gone.removeAttr(L"CRC"));

  const auto path = dir / "out.xml";
  // Leaves an older file in the way; the comparison of the whole content then shows that save
  // replaces it and does not append.
  std::ofstream(path) << "old content";
  doc.save(ustring::fromUtf8(path.string()));
  // Escaping depends on the place: > stays as it is in an attribute but becomes &gt; in text, and
  // double quotes are escaped in attributes. Elements without content are written in the short
  // form.
  EXPECT_EQ(ferrox::test::ReadWhole(path),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ModemConfigurationFile><Modem "
            "Manufacturer=\"S\xC3\xA4tel &amp; "
            "&quot;Co&quot;\" Model=\"M&lt;3>\"/><Configuration><Property>a&lt;b &amp; c&gt;d</Property>"
            "</Configuration><Gone/></ModemConfigurationFile>");
  Document back;
  ASSERT_TRUE(back.load(ustring::fromUtf8(path.string())));
  EXPECT_EQ(back.documentElement().child(L"Modem").attrOr(L"Manufacturer"), L"Sätel & \"Co\"");
}

TEST(XmlWrite, BadNamesTextsAndFailedSavesRaise) {
  Document doc;
  Node root = doc.setDocumentElement(L"r");
  EXPECT_EQ(HrOf([&] { root.appendElement(L"two words"); }), E_INVALIDARG);
  EXPECT_EQ(HrOf([&] { root.setAttr(L"1st", L"x"); }), E_INVALIDARG);
  // XML 1.0 does not allow U+0001 even as a character reference, so such text cannot be escaped
  // and has to be refused.
  EXPECT_EQ(HrOf([&] { root.setText(ustring(1, L'\x01')); }), E_INVALIDARG);
  // The system's error for the missing folder is carried in the HRESULT, so a caller can tell why
  // the save failed.
  EXPECT_EQ(HrOf([&] { doc.save(L"/nonexistent-folder/x.xml"); }), HRESULT_FROM_WIN32(ErrnoToCode(ENOENT)));
  Document text;
  ASSERT_TRUE(text.loadXml(L"<c><!--x--></c>"));
  EXPECT_EQ(HrOf([&] { text.documentElement().firstChild().appendElement(L"e"); }), E_POINTER);
}

TEST(XmlSafety, DocumentTypeDeclarationsAreRefusedSoNoEntityIsFetched) {
  for (const char* f : {"xxe_external.xml", "xxe_dtd.xml"}) {
    Document doc;
    EXPECT_EQ(doc.load(Fixture(f)).status, LoadStatus::DoctypeRefused) << f;
    EXPECT_TRUE(doc.documentElement().isNull());
  }
  // Nothing external is named here, and y would grow to only six characters, three times "xx". The
  // declaration alone is enough for the refusal.
  Document doc;
  EXPECT_EQ(doc.loadXml(L"<!DOCTYPE a [<!ENTITY x \"xx\"><!ENTITY y \"&x;&x;&x;\">]><a>&y;</a>").status,
            LoadStatus::DoctypeRefused);
}

int CountLoadedObjects() {
  int n = 0;
  // The callback runs once for each object loaded in the process. It returns 0 through the comma
  // operator, since any other value would stop the walk, and it captures nothing because a C
  // function pointer is expected; the counter travels through the void pointer.
  dl_iterate_phdr([](dl_phdr_info*, size_t, void* p) { return ++*static_cast<int*>(p), 0; }, &n);
  return n;
}

TEST(XmlSafety, NothingInAFileLoadsALibrary) {
  // Taken before the file is loaded and compared at the very end, so reading the attributes and
  // child nodes is covered too.
  const int before = CountLoadedObjects();
  Document doc;
  ASSERT_TRUE(doc.load(Fixture("Drives.xml")));
  const Node drives = doc.documentElement();
  EXPECT_EQ(drives.child(L"Drive").attrOr(L"Icon"), L"libz.so.1:101");  // only text
  EXPECT_EQ(drives.child(L"xi:include").text(), L"");                   // not processed
  EXPECT_EQ(doc.firstChild().nextSibling().name(), L"xml-stylesheet");
  EXPECT_EQ(CountLoadedObjects(), before);
}

}  // namespace
