#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/host/package_fixture.h"
#include "xps/host/part_factory.h"
#include "xps/host/text.h"

// The resources of a page as filters attach, find, walk and delete them: in the order
// they were first attached, one per part name (names compare without regard to ASCII
// case and percent-escapes), a later part of a name taking the earlier one's place.
namespace {

constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

// One step on a new page: attach a new image part named `name` (known by `tag`
// afterwards), or delete what `name` names (`tag` empty).
struct Step {
  const char* name;
  const char* tag;
};

// What the page's walk lists, as name and tag.
using Listed = std::vector<std::pair<std::string, std::string>>;

struct ResourceCase {
  const char* what;
  std::vector<Step> steps;
  Listed listed;
};

const ResourceCase kResourceCases[] = {
    {"distinct names keep the order they came in",
     {{"/R/c.png", "c"}, {"/R/a.png", "a"}, {"/R/b.png", "b"}},
     {{"/R/c.png", "c"}, {"/R/a.png", "a"}, {"/R/b.png", "b"}}},
    {"a name attached again takes its first place",
     {{"/R/a.png", "a1"}, {"/R/b.png", "b"}, {"/R/a.png", "a2"}, {"/R/c.png", "c"}},
     {{"/R/a.png", "a2"}, {"/R/b.png", "b"}, {"/R/c.png", "c"}}},
    {"one key in other cases and escapes is one resource, under its latest name",
     {{"/R/Font.ttf", "f1"}, {"/R/b.png", "b"}, {"/r/FONT.TTF", "f2"}, {"/R/%46ont.ttf", "f3"}},
     {{"/R/%46ont.ttf", "f3"}, {"/R/b.png", "b"}}},
    {"a deleted resource attached again goes to the end",
     {{"/R/a.png", "a1"}, {"/R/b.png", "b"}, {"/r/A.png", ""}, {"/R/a.png", "a2"}},
     {{"/R/b.png", "b"}, {"/R/a.png", "a2"}}},
    {"deleting by another spelling of the key, and deleting what is not there",
     {{"/R/a.png", "a"}, {"/R/b.png", "b"}, {"/R/%62.png", ""}, {"/R/b.png", ""}},
     {{"/R/a.png", "a"}}},
    {"the middle one deleted leaves its neighbours in order",
     {{"/R/a.png", "a"}, {"/R/b.png", "b"}, {"/R/c.png", "c"}, {"/R/b.png", ""}, {"/R/d.png", "d"}},
     {{"/R/a.png", "a"}, {"/R/c.png", "c"}, {"/R/d.png", "d"}}},
};

class PageResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    reader_ =
        std::make_shared<PackageReader>(TestPackage::Standard(2).Write(folder_.Path("in.xps")));
    factory_ = std::make_unique<PartFactory>(reader_, nullptr);
  }

  template <class T>
  ComRef<T> NewPart(PartKind kind, const std::string& name) {
    ComRef<T> part;
    ComRef<IPrintWriteStream> stream;
    EXPECT_EQ(PartFactory::NewPart(kind, name, IidOf<T>(), part.ReceiveVoid(), stream.Receive()),
              S_OK);
    if (stream)
      stream->Close();
    return part;
  }

  ComRef<IFixedPage> ReadPage(int index) {
    const PackageDocument document = reader_->ReadDocument(0);
    PackagePage page = reader_->ReadPage(reader_->Page(document.pages.at(index)));
    PartContent::BytesRef markup = reader_->ReadPageMarkup(page);
    return factory_->Page(page, markup);
  }

  // Calls visit with the name and the part of each resource of the page's walk.
  static void ForEachResource(IFixedPage* page,
                              const std::function<void(const std::string&, IUnknown*)>& visit) {
    ComRef<IXpsPartIterator> walk;
    ASSERT_EQ(page->GetXpsPartIterator(walk.Receive()), S_OK);
    for (walk->Reset(); !walk->IsDone(); walk->Next()) {
      BSTR uri = nullptr;
      ComRef<IUnknown> part;
      ASSERT_EQ(walk->Current(&uri, part.Receive()), S_OK);
      const std::string name = text::ToUtf8(uri);
      SysFreeString(uri);
      visit(name, part.get());
    }
  }

  // The walk of the page: each name with the tag of its part ("?" for an untagged one).
  Listed Walk(IFixedPage* page) {
    Listed listed;
    ForEachResource(page, [&](const std::string& name, IUnknown* part) {
      const auto tag = tags_.find(part);
      listed.emplace_back(name, tag == tags_.end() ? "?" : tag->second);
    });
    return listed;
  }

  // Tags parts by identity; ComRef<IUnknown> of an image part is its IUnknown.
  void Tag(IUnknown* part, const std::string& tag) { tags_[part] = tag; }

  ScratchFolder folder_;
  std::shared_ptr<PackageReader> reader_;
  std::unique_ptr<PartFactory> factory_;
  std::vector<ComRef<IUnknown>> kept_;  // every tagged part lives to the end of the test
  std::map<IUnknown*, std::string> tags_;
};

TEST_F(PageResourcesTest, AttachedDeletedAndFoundByTheKeyOfTheirName) {
  for (const ResourceCase& c : kResourceCases) {
    SCOPED_TRACE(c.what);
    ComRef<IFixedPage> page =
        NewPart<IFixedPage>(PartKind::kFixedPage, "/Documents/1/Pages/9.fpage");
    for (const Step& step : c.steps) {
      const std::u16string uri = text::ToUtf16(step.name);
      if (std::string(step.tag).empty()) {
        ComRef<IUnknown> was;
        const HRESULT found = page->GetPagePart(uri.c_str(), was.Receive());
        EXPECT_EQ(page->DeleteResource(uri.c_str()), found) << step.name;
        continue;
      }
      ComRef<IUnknown> part = NewPart<IPartImage>(PartKind::kImage, step.name).Query<IUnknown>();
      Tag(part.get(), step.tag);
      kept_.push_back(part);
      EXPECT_EQ(page->SetPagePart(part.get()), S_OK) << step.name;
    }
    const Listed listed = Walk(page.get());
    EXPECT_EQ(listed, c.listed);
    // Each listed resource is found by its name, another spelling of it and a
    // reference relative to the page, and is the part the walk gives.
    for (const auto& [name, tag] : listed) {
      std::string upper = name;
      for (char& c : upper)
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
      for (const std::string& uri : {name, upper, "../../.." + name}) {
        ComRef<IUnknown> part;
        ASSERT_EQ(page->GetPagePart(text::ToUtf16(uri).c_str(), part.Receive()), S_OK) << uri;
        EXPECT_EQ(tags_[part.get()], tag) << uri;
      }
    }
    ComRef<IUnknown> none;
    EXPECT_EQ(page->GetPagePart(u"/R/none.png", none.Receive()), kNotFound);
  }
}

// A sheet made of two pages gets the resources of both, as a filter copies them: a part
// both require is listed once, where the first page put it, and is the second page's.
TEST_F(PageResourcesTest, TheSameResourceFromTwoPagesIsListedOnceInItsFirstPlace) {
  ComRef<IFixedPage> first = ReadPage(0);
  ComRef<IFixedPage> second = ReadPage(1);
  ComRef<IUnknown> firstFont, secondFont;
  ASSERT_EQ(first->GetPagePart(u"/Resources/font.ttf", firstFont.Receive()), S_OK);
  ASSERT_EQ(second->GetPagePart(u"/Resources/font.ttf", secondFont.Receive()), S_OK);
  ASSERT_NE(firstFont.get(), secondFont.get());
  Tag(firstFont.get(), "font of page 1");
  Tag(secondFont.get(), "font of page 2");
  ComRef<IUnknown> image =
      NewPart<IPartImage>(PartKind::kImage, "/Resources/only1.png").Query<IUnknown>();
  Tag(image.get(), "image of page 1");
  ASSERT_EQ(first->SetPagePart(image.get()), S_OK);

  ComRef<IFixedPage> sheet =
      NewPart<IFixedPage>(PartKind::kFixedPage, "/Documents/1/Pages/9.fpage");
  for (IFixedPage* source : {first.get(), second.get()}) {
    ForEachResource(source, [&](const std::string&, IUnknown* part) {
      EXPECT_EQ(sheet->SetPagePart(part), S_OK);
    });
  }
  EXPECT_EQ(Walk(sheet.get()), (Listed{{"/Resources/font.ttf", "font of page 2"},
                                       {"/Resources/only1.png", "image of page 1"}}));
}

}  // namespace
