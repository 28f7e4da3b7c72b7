// The form package builder: what the package of a page holds and how "parts.txt" lists
// it, and that a form reaches its target whole or not at all, as the job's user, with no
// temporary file left behind.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "tests/filter/filters/formc/form_fixture.h"
#include "tests/support/dom_documents.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_part_color_profile.h"
#include "tests/support/fake_part_font.h"
#include "tests/support/fake_part_image.h"
#include "tests/support/fake_part_resource_dictionary.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_folder.h"
#include "xps/filter/filters/formc/form_markup_check.h"
#include "xps/filter/filters/formc/form_package_builder.h"
#include "xps/filter/framework/exception.h"
#include "xps/platform/com/hresult.h"
#include "xps/platform/win32/last_error.h"
#include "xps/platform/win32/security.h"

using namespace xps_test;

namespace {

// The content type expected for both dictionaries in "parts.txt": the one made from the page and a
// remote one the page names. Each of them is listed with kind 3.
constexpr char kDictionaryType[] = "application/vnd.ms-package.xps-resourcedictionary+xml";

std::string Page(const std::string& body) {
  return FormTestPage(body);
}

// Starts as a failed build that still impersonates, so a field that Build does not reach cannot
// satisfy a check by chance.
struct BuildResult {
  HRESULT hr = E_FAIL;
  bool impersonatingAfter = true;
  // Why the form was not stored, as the builder put it.
  std::string reason;
};

// Keeps two folders apart: work_ takes temporary files through TMPDIR, forms_ takes the finished
// form. TMP is unset so that a value from the outer environment cannot lead files elsewhere.
class FormPackageBuilderTest : public testing::Test {
 protected:
  FormPackageBuilderTest() : tmpdir_("TMPDIR", work_.path()), tmp_("TMP", std::nullopt) {}

  // Runs one whole build and folds its two ways of failing into hr: the result of Run, and a
  // CXDException from the constructor or from Run. A null token means the fixture's own user;
  // another handle replaces it.
  BuildResult Build(IFixedPage* page, const std::string& target, HANDLE token = nullptr) {
    CXDFormCreateSettings settings;
    settings.create = 1;
    settings.fileName.Assign(Utf16Of(target).c_str());
    settings.overlayName.Assign(u"Letterhead");
    CXDPaperSizes paper;
    const CXDFormSettingsHolder holder(settings, paper, kOrientationPortrait);
    const std::u16string temp = Utf16Of(work_.path() + "/");
    BuildResult run;
    // Declared outside the try block because the builder writes into it through a pointer, and the
    // text must still be readable once an exception has destroyed the builder.
    CXDFormFailureReason reason;
    try {
      CXDFormPackageBuilder builder(holder, temp.c_str(), token ? token : token_.handle(), u"Form",
                                    &reason);
      // The stop check has to be in place before Run; an empty stop_ leaves the builder without
      // one.
      if (stop_)
        builder.SetStopCheck(stop_);
      run.hr = builder.Run(page);
    } catch (const CXDException& e) {
      run.hr = e.GetHResult();
    }
    // Asked after the try block has ended, when the builder is already destroyed, so it also
    // covers what the destructor does to the thread's identity.
    run.impersonatingAfter = IsImpersonating();
    run.reason = Utf8Of(reason.Text().data(), reason.Text().size());
    return run;
  }

  std::string Target(const std::string& name = "form.zfo") const { return forms_.Path(name); }

  // The entries of the form's package behind its header.
  ZipEntries Entries(const std::string& target) {
    // The header takes the first 224 bytes, so the ZIP begins there. Reading from 0 would start in
    // the header.
    const auto entries = ReadZipEntries(target, 224);
    // A fatal assertion cannot stand in a function that returns a value, so a missing ZIP is
    // recorded here and an empty list returned. The size checks of the callers then end their
    // tests before an entry is indexed.
    EXPECT_TRUE(entries) << "no ZIP behind the header";
    return entries ? *entries : ZipEntries{};
  }

  // The working folder must be empty, while the target's folder may hold forms and whatever a test
  // put there, so in that one just names with ".TMP" count as left behind.
  void ExpectNoTemporaryFiles() {
    EXPECT_EQ(work_.Names(), std::vector<std::string>{}) << "in the working folder";
    for (const std::string& name : forms_.Names())
      EXPECT_EQ(name.find(".TMP"), std::string::npos) << name << " in the target's folder";
  }

  UserToken token_;
  // The builder's stop check, when a test gives one.
  std::function<bool()> stop_;
  // Must stay declared before tmpdir_, whose initializer reads work_.path(): members are
  // constructed in the order of declaration, whatever the initializer list says.
  ScratchFolder work_;
  ScratchFolder forms_;
  ScopedEnvironment tmpdir_;
  ScopedEnvironment tmp_;
};

// The smallest package: a page without resources still gives two entries, the form dictionary
// first and the list after it.
TEST_F(FormPackageBuilderTest, APageWithoutResourcesGivesItsDictionaryAndTheList) {
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri, Page(""));
  const BuildResult run = Build(page, Target());
  ASSERT_EQ(run.hr, S_OK);
  EXPECT_FALSE(run.impersonatingAfter);
  const ZipEntries entries = Entries(Target());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(
      std::regex_match(entries[0].first, std::regex("ZOForm_RD_[0-9]+_[0-9]+_[0-9]+\\.xml")))
      << entries[0].first;
  EXPECT_TRUE(LoadDocumentXml(entries[0].second));
  EXPECT_EQ(entries[1].first, "parts.txt");
  // Count leaves out "parts.txt" itself: the package has two entries, but the list says 1. The
  // form dictionary has number 0, and every line, the last included, ends in CR LF.
  EXPECT_EQ(entries[1].second,
            "Count=1\r\n0=" + entries[0].first + ",3," + kDictionaryType + "\r\n");
  const std::string form = ReadWholeFile(Target());
  EXPECT_EQ(form.substr(0, 4), "ZFO3");
  // The length of 11 takes in the zero byte behind the ten letters of the overlay name, so the
  // check also proves that the name is terminated in the header.
  EXPECT_EQ(form.substr(0x10, 11), std::string("Letterhead\0", 11));
  ExpectNoTemporaryFiles();
  struct stat info {};
  ASSERT_EQ(stat(Target().c_str(), &info), 0);
  // The mask 077 keeps the permission bits of group and others, so a mode of 0600 passes and 0644
  // leaves 044 and fails.
  EXPECT_EQ(info.st_mode & 077, 0u) << "a form is private to its user";
}

TEST_F(FormPackageBuilderTest, ThePackageHoldsEveryResourceThePageUses) {
  // Three steps up from /Resources/ pass the root, where a URI simply stays, so this reference
  // means /Resources/logo.png, the same part that the page names from /Documents/1/Pages/.
  const std::string dictionary = FormTestDictionary(
      "<ImageBrush x:Key=\"Logo\" ImageSource=\"../../../Resources/logo.png\" "
      "Viewbox=\"0,0,1,1\"/>");
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(
      kPageUri,
      Page("<FixedPage.Resources><ResourceDictionary Source=\"/Resources/shared.dict\"/>"
           "</FixedPage.Resources>"
           "<Glyphs FontUri=\"/Resources/0F2B86C4-5B24-4C8E-9A3B-6E6C1E1F4D2A.odttf\" "
           "UnicodeString=\"A\" Fill=\"#FF000000\"/>"
           "<Path Data=\"M 0,0 L 9,9\" Stroke=\"ContextColor /Resources/profile.icc 1,1,0,0\">"
           "<Path.Fill><ImageBrush ImageSource=\"../../../Resources/logo.png\" "
           "Viewbox=\"0,0,1,1\"/></Path.Fill></Path>"));
  // This name has no leading slash, unlike the other resources, and must still match the reference
  // that resolves to /Resources/logo.png.
  page->AddResource(FakePartImage::Create(u"Resources/logo.png", "PNG bytes"));
  // 70000 bytes are more than a 16-bit size can count (65535), so the content has to come through
  // whole, beyond what one small buffer or field could hold.
  page->AddResource(FakePartFont::Create(
      u"/Resources/0F2B86C4-5B24-4C8E-9A3B-6E6C1E1F4D2A.odttf", std::string(70000, 'f'),
      u"application/vnd.ms-package.obfuscated-opentype", Font_Obfusticate));
  page->AddResource(FakePartColorProfile::Create(u"/Resources/profile.icc", "ICC"));
  page->AddResource(FakePartResourceDictionary::Create(u"/Resources/shared.dict", dictionary));
  ASSERT_EQ(Build(page, Target()).hr, S_OK);

  // The order is fixed: the four resources as they were added to the page (0 to 3), then the form
  // dictionary (4), and the list last (5).
  const ZipEntries entries = Entries(Target());
  ASSERT_EQ(entries.size(), 6u);
  const std::string base = "ZOForm_GP_[0-9]+_[0-9]+_[0-9]+";
  EXPECT_TRUE(std::regex_match(entries[0].first, std::regex(base + "\\.png"))) << entries[0].first;
  EXPECT_EQ(entries[0].second, "PNG bytes");
  // A font keeps its own file name below a generated folder, while the other resources take a
  // generated name and keep just their extension.
  EXPECT_TRUE(std::regex_match(entries[1].first,
                               std::regex(base + "/0F2B86C4-5B24-4C8E-9A3B-6E6C1E1F4D2A\\.odttf")))
      << entries[1].first;
  EXPECT_EQ(entries[1].second, std::string(70000, 'f'));
  EXPECT_TRUE(std::regex_match(entries[2].first, std::regex(base + "\\.icc")));
  EXPECT_TRUE(std::regex_match(entries[3].first, std::regex(base + "\\.dict")));
  EXPECT_EQ(entries[5].first, "parts.txt");

  // The list: the count, the form dictionary, then one line per resource.
  std::set<std::string> lines;
  std::string list = entries[5].second;
  // Cuts one line off the front in each round: for "Count=5" the break is found at 7 and nine
  // characters go. What is left after the last break must be empty, which proves that the list
  // ends in CR LF.
  for (size_t end; (end = list.find("\r\n")) != std::string::npos; list.erase(0, end + 2))
    lines.insert(list.substr(0, end));
  EXPECT_EQ(list, "");
  // The resources stand here without their numbers, because the test does not fix which of 1 to 4
  // each one gets. The form dictionary is given with its number, which must be 0.
  const std::set<std::string> kinds = {
      "0=" + entries[4].first + ",3," + kDictionaryType,
      entries[0].first + ",0,image/png",
      entries[1].first + ",2,application/vnd.ms-package.obfuscated-opentype",
      entries[2].first + ",4,application/vnd.ms-color.iccprofile",
      entries[3].first + ",3," + kDictionaryType,
  };
  EXPECT_EQ(lines.count("Count=5"), 1u);
  // Six lines are the count, the form dictionary and four resources. As lines is a set, a line
  // listed twice would make it smaller.
  EXPECT_EQ(lines.size(), 6u);
  for (const std::string& line : lines) {
    if (line == "Count=5" || line.rfind("0=", 0) == 0)
      continue;
    EXPECT_TRUE(std::regex_match(line, std::regex("[1-4]=.*"))) << line;
    // Dropping two characters removes the number and the equals sign: "3=name.png,0,image/png" is
    // looked up as "name.png,0,image/png".
    EXPECT_EQ(kinds.count(line.substr(2)), 1u) << line;
  }

  // Every reference of the form dictionary and of the remote one names an entry.
  std::set<std::string> names;
  for (const auto& entry : entries)
    names.insert(entry.first);
  for (size_t index : {3u, 4u}) {
    ASSERT_TRUE(LoadDocumentXml(entries[index].second)) << entries[index].second;
    const std::string& markup = entries[index].second;
    // The name ends at a quote or at a blank, since a ContextColor value goes on with its numbers
    // after the profile.
    const std::regex reference("/Resource/Form/([^\" ]+)");
    for (auto it = std::sregex_iterator(markup.begin(), markup.end(), reference);
         it != std::sregex_iterator(); ++it) {
      EXPECT_EQ(names.count((*it)[1].str()), 1u) << (*it)[1].str();
    }
  }
  EXPECT_NE(entries[4].second.find("Source=\"/Resource/Form/" + entries[3].first + "\""),
            std::string::npos);
  ExpectNoTemporaryFiles();
}

// Each target fails for a reason of its own, and the build must name that reason, give up the
// user's identity and leave both folders as they were.
TEST_F(FormPackageBuilderTest, AFormThatCannotBeWrittenLeavesNothingBehind) {
  WriteWholeFile(forms_.Path("file"), "a file");
  ASSERT_EQ(mkdir(forms_.Path("folder.zfo").c_str(), 0700), 0);
  const std::string longFolder = forms_.Path(std::string(240, 'd'));
  ASSERT_EQ(mkdir(longFolder.c_str(), 0700), 0);
  const std::string longName = forms_.Path(std::string(300, 'n') + ".zfo");
  // A reason quotes at most the first 160 characters of a path and puts "..." behind them, so long
  // paths are expected cut here.
  const std::string quotedLongName = longName.substr(0, 160);
  struct Case {
    const char* what;
    std::string target;
    HRESULT hr;
    std::string reason;
  };
  // The code alone does not tell these cases apart, since several share ERROR_INVALID_NAME; the
  // exact text does. A final slash, for example, is "no full path to a file", while "/." and "/.."
  // name "a folder, not a file".
  const Case cases[] = {
      {"a folder that does not exist", forms_.Path("missing/form.zfo"),
       HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND),
       "the folder of the form path \"" + forms_.Path("missing/") + "\" does not exist"},
      {"a folder that is a file", forms_.Path("file/form.zfo"), HRESULT_FROM_WIN32(ERROR_DIRECTORY),
       "the folder of the form path \"" + forms_.Path("file/") + "\" is no folder"},
      {"a folder as the target", forms_.Path("folder.zfo"), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED),
       "the form path \"" + forms_.Path("folder.zfo") + "\" is a folder"},
      {"a relative path", "form.zfo", HRESULT_FROM_WIN32(ERROR_INVALID_NAME),
       "the form path \"form.zfo\" is no full path to a file"},
      {"a path to a folder", forms_.path() + "/", HRESULT_FROM_WIN32(ERROR_INVALID_NAME),
       "the form path \"" + forms_.path() + "/\" is no full path to a file"},
      {"no path", "", HRESULT_FROM_WIN32(ERROR_INVALID_NAME),
       "the form path \"\" is no full path to a file"},
      {"a path that ends in the folder itself", forms_.path() + "/.",
       HRESULT_FROM_WIN32(ERROR_INVALID_NAME),
       "the form path \"" + forms_.path() + "/.\" names a folder, not a file"},
      {"a path that ends in the folder above", forms_.path() + "/..",
       HRESULT_FROM_WIN32(ERROR_INVALID_NAME),
       "the form path \"" + forms_.path() + "/..\" names a folder, not a file"},
      {"a folder too long for a temporary file beside the form", longFolder + "/form.zfo", E_FAIL,
       "the folder of the form path \"" + (longFolder + "/").substr(0, 160) +
           "...\" is longer than 245 characters: a temporary file's path in it would be too long"},
      {"a file name longer than the file system takes", longName,
       HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE),
       "the form path \"" + quotedLongName +
           "...\" is too long: its file name or the whole path passes what the file system "
           "takes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri, Page(""));
    const BuildResult run = Build(page, c.target);
    EXPECT_EQ(run.hr, c.hr);
    EXPECT_EQ(run.reason, c.reason);
    EXPECT_FALSE(run.impersonatingAfter);
    ExpectNoTemporaryFiles();
  }
  // These are the three entries made before the loop, so no failed build has added a file or
  // created the folder "missing".
  EXPECT_EQ(forms_.Names(),
            (std::vector<std::string>{std::string(240, 'd'), "file", "folder.zfo"}));
}

TEST_F(FormPackageBuilderTest, ARemoteDictionaryNamesPartsFromWhereItIs) {
  // The dictionary's references are relative to its own part, not to the page.
  const std::string dictionary = FormTestDictionary(
      "<ImageBrush x:Key=\"Tile\" ImageSource=\"img/tile.png\" Viewbox=\"0,0,1,1\"/>"
      "<VisualBrush x:Key=\"Text\"><VisualBrush.Visual><Glyphs FontUri=\"../Fonts/f.ttf#0\" "
      "UnicodeString=\"A\"/></VisualBrush.Visual></VisualBrush>");
  // The page stands in /Documents/1/Pages/, so its reference leads to /Resources/D/r.dict. From
  // there "img/tile.png" is /Resources/D/img/tile.png and "../Fonts/f.ttf" is
  // /Resources/Fonts/f.ttf; resolved against the page, neither would match a resource.
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(
      kPageUri,
      Page("<FixedPage.Resources><ResourceDictionary Source=\"../../../Resources/D/r.dict\"/>"
           "</FixedPage.Resources><Path Data=\"M 0,0\" Fill=\"{StaticResource Tile}\"/>"));
  page->AddResource(FakePartResourceDictionary::Create(u"/Resources/D/r.dict", dictionary));
  page->AddResource(FakePartImage::Create(u"/Resources/D/img/tile.png", "PNG"));
  page->AddResource(FakePartFont::Create(u"/Resources/Fonts/f.ttf", "font"));
  const BuildResult run = Build(page, Target());
  ASSERT_EQ(run.hr, S_OK) << run.reason;
  const ZipEntries entries = Entries(Target());
  std::map<std::string, std::string> byName(entries.begin(), entries.end());
  std::string dictionaryEntry;
  for (const auto& [name, bytes] : entries) {
    // The remote dictionary is known by its extension, which it keeps in the package; the form's
    // own dictionary ends in ".xml".
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".dict") == 0)
      dictionaryEntry = bytes;
  }
  ASSERT_FALSE(dictionaryEntry.empty());
  EXPECT_TRUE(ParsesWithNamespaces(dictionaryEntry)) << dictionaryEntry;
  const std::regex image("ImageSource=\"/Resource/Form/([^\"]+)\"");
  // Leaving # out of the group captures the bare entry name, and requires the face index "#0" to
  // follow it unchanged.
  const std::regex font("FontUri=\"/Resource/Form/([^\"#]+)#0\"");
  std::smatch found;
  ASSERT_TRUE(std::regex_search(dictionaryEntry, found, image)) << dictionaryEntry;
  // For a name that is no entry, the map's operator[] gives an empty string, so a reference that
  // leads nowhere fails this comparison as well.
  EXPECT_EQ(byName[found[1].str()], "PNG");
  ASSERT_TRUE(std::regex_search(dictionaryEntry, found, font)) << dictionaryEntry;
  EXPECT_EQ(byName[found[1].str()], "font");
}

// Giving up has a result of its own, E_ABORT with an empty reason, and must spare a form already
// stored, however late the stop comes.
TEST_F(FormPackageBuilderTest, AFormGivenUpIsNeverStored) {
  WriteWholeFile(Target(), "the good form");
  // Asked to stop from the start, and only once the new form is written beside the
  // target: the rename, which stores it, comes after that and never happens.
  const std::function<bool()> always = [] { return true; };
  // An empty temporary file does not count yet: the answer turns to true once one in the target's
  // folder has bytes in it, which is the last stretch before the rename.
  const std::function<bool()> atTheCommit = [this] {
    for (const std::string& name : forms_.Names()) {
      if (name.find(".TMP") != std::string::npos && !ReadWholeFile(forms_.Path(name)).empty())
        return true;
    }
    return false;
  };
  for (const auto& stop : {always, atTheCommit}) {
    stop_ = stop;
    ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri, Page("<Canvas/>"));
    page->AddResource(FakePartImage::Create(u"/Resources/logo.png", "PNG"));
    const BuildResult run = Build(page, Target());
    EXPECT_EQ(run.hr, E_ABORT);
    EXPECT_EQ(run.reason, "") << "a form given up is no failure of its own";
    EXPECT_FALSE(run.impersonatingAfter);
    EXPECT_EQ(ReadWholeFile(Target()), "the good form");
    ExpectNoTemporaryFiles();
  }
}

// With formDictionary set, the root must also be a ResourceDictionary of the XPS namespace;
// without it, being well-formed with every prefix bound is enough.
TEST(FormMarkupCheckTest, AFormsMarkupMustParseWithItsNamespaces) {
  ScratchFolder folder;
  const CXDBstr path(Utf16Of(folder.Path("form.zip")).c_str());
  CXDFormZipArchive archive(path.Get());
  ASSERT_EQ(archive.Open(1), S_OK);
  // Left open, without its closing bracket, so that each case can finish the tag in its own way.
  const std::string dictionary = std::string("<ResourceDictionary xmlns=\"") + kXps + "\"";
  struct Case {
    const char16_t* name;
    std::string markup;
    bool formDictionary;
    bool parses;
  };
  // "other.xml" and "remote.xml" hold the same markup and differ just in the flag, so the first is
  // refused and the second accepted. The two unbound cases would pass a parser that ignores
  // namespaces, because a colon is then an ordinary name character.
  const Case cases[] = {
      {u"good.xml", dictionary + "><Path/></ResourceDictionary>", true, true},
      {u"unbound.xml", dictionary + "><Path v:foo=\"1\"/></ResourceDictionary>", true, false},
      {u"unbound-element.xml", dictionary + "><v:Path/></ResourceDictionary>", false, false},
      {u"page.xml", std::string("<FixedPage xmlns=\"") + kXps + "\"/>", true, false},
      {u"other.xml", "<ResourceDictionary xmlns=\"urn:other\"/>", true, false},
      {u"remote.xml", "<ResourceDictionary xmlns=\"urn:other\"/>", false, true},
      {u"broken.xml", dictionary + ">", true, false},
  };
  for (const Case& c : cases) {
    const CXDBstr name(c.name);
    ASSERT_EQ(archive.OpenEntry(name.Get()), S_OK);
    ASSERT_EQ(archive.Write(reinterpret_cast<const BYTE*>(c.markup.data()),
                            static_cast<uint32_t>(c.markup.size())),
              S_OK);
    ASSERT_EQ(archive.CloseEntry(), S_OK);
  }
  const CXDBstr good(u"good.xml");
  // Entries can be read back only after the archive is closed. Before that the answer is
  // E_PENDING, even for an entry that is complete and good.
  EXPECT_EQ(CheckFormMarkup(archive, good.Get(), true), E_PENDING) << "the archive is open";
  ASSERT_EQ(archive.Close(), S_OK);
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8Of(c.name, std::u16string(c.name).size()));
    const CXDBstr name(c.name);
    EXPECT_EQ(SUCCEEDED(CheckFormMarkup(archive, name.Get(), c.formDictionary)), c.parses);
  }
  const CXDBstr missing(u"missing.xml");
  EXPECT_EQ(CheckFormMarkup(archive, missing.Get(), false), E_FAIL);
}

TEST_F(FormPackageBuilderTest, AFailedFormNeverReplacesAGoodOne) {
  WriteWholeFile(Target(), "the good form");
  const std::string pageUri = "/Documents/1/Pages/1.fpage";
  struct Case {
    const char* what;
    std::string markup;
    std::u16string fontUri;
    std::string reason;
  };
  // A FixedPage without a namespace is refused as no XPS page before its size matters; with the
  // namespace and a Width alone, the missing size is the reason. The last two cases fail through a
  // font's own name: ".." would climb out of its folder, and a comma is what separates the fields
  // of a line in "parts.txt".
  const Case cases[] = {
      {"markup that does not parse", Page("<Canvas>"), u"",
       "the markup of " + pageUri +
           " cannot be read: it is not well-formed XML, or passes the limits of the XML reader"},
      {"a page without its size", std::string(kDeclaration) + "<FixedPage/>", u"",
       "the root element of " + pageUri + " is \"FixedPage\", not an XPS FixedPage"},
      {"an XPS page without its size",
       std::string(kDeclaration) + "<FixedPage xmlns=\"" + kXps + "\" Width=\"816\"/>", u"",
       "the FixedPage of " + pageUri + " has no Width or no Height: the form has no size"},
      {"a font whose own name climbs out of the package", Page(""), u"/Resources/..",
       "the resource \"/Resources/..\" of " + pageUri + " cannot be named in the form"},
      {"a font whose own name would break the list", Page(""), u"/Resources/a,b.odttf",
       "the resource \"/Resources/a,b.odttf\" of " + pageUri + " cannot be named in the form"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri, c.markup);
    // The cases that fail through their markup leave fontUri empty and give the page no resource.
    if (!c.fontUri.empty()) {
      page->AddResource(FakePartFont::Create(
          c.fontUri, "font", u"application/vnd.ms-package.obfuscated-opentype", Font_Obfusticate));
    }
    const BuildResult run = Build(page, Target());
    EXPECT_TRUE(FAILED(run.hr));
    EXPECT_EQ(run.reason, c.reason);
    EXPECT_EQ(ReadWholeFile(Target()), "the good form");
    ExpectNoTemporaryFiles();
  }
}

// The form takes the place of the link itself. Writing through it would change the file
// "elsewhere", which is why that file's bytes are checked first.
TEST_F(FormPackageBuilderTest, ALinkAsTheTargetIsReplacedNeverWrittenThrough) {
  WriteWholeFile(forms_.Path("elsewhere"), "not the form's");
  ASSERT_EQ(symlink(forms_.Path("elsewhere").c_str(), Target().c_str()), 0);
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri, Page(""));
  ASSERT_EQ(Build(page, Target()).hr, S_OK);
  EXPECT_EQ(ReadWholeFile(forms_.Path("elsewhere")), "not the form's");
  struct stat info {};
  // lstat looks at the link and not at what it points to; stat would report a regular file even if
  // the link were still there.
  ASSERT_EQ(lstat(Target().c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(Entries(Target()).size(), 2u);
}

TEST_F(FormPackageBuilderTest, NothingIsWrittenForAUserThatCannotBeImpersonated) {
  uint32_t notAToken = 0;  // read as a token, it carries no marker
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri, Page(""));
  // The address of a plain integer stands in for the token handle. The build must end in
  // E_ACCESSDENIED, without falling back to the identity of the process and writing the form under
  // it.
  const BuildResult run = Build(page, Target(), &notAToken);
  EXPECT_EQ(run.hr, E_ACCESSDENIED);
  EXPECT_FALSE(run.impersonatingAfter);
  EXPECT_FALSE(PathExists(Target()));
  ExpectNoTemporaryFiles();
}

// The fixture has already unset TMP; with TMPDIR unset on top of that, the temporary package has
// to land in HOME.
TEST_F(FormPackageBuilderTest, WithoutTmpTheProfileFolderTakesTheTemporaryPackage) {
  ScratchFolder home;
  ScopedEnvironment noTmpdir("TMPDIR", std::nullopt);
  ScopedEnvironment profile("HOME", home.path());
  CXDFormCreateSettings settings;
  settings.fileName.Assign(Utf16Of(Target()).c_str());
  const CXDFormSettingsHolder holder(settings, CXDPaperSizes(), kOrientationPortrait);
  {
    CXDFormFailureReason reason;
    CXDFormPackageBuilder builder(holder, u"/nowhere/", token_.handle(), u"Form", &reason);
    // The constructor alone creates the temporary package: Run is never called here, yet the file
    // is already in the folder.
    ASSERT_EQ(home.Names().size(), 1u);
    EXPECT_NE(home.Names()[0].find(".TMP"), std::string::npos);
  }
  // The end of the block destroyed the builder, and its destructor has to remove the package
  // although no form was ever built.
  EXPECT_EQ(home.Names(), std::vector<std::string>{});
  EXPECT_FALSE(IsImpersonating());
}

}  // namespace
