// The form file: its 224-byte header built field by field, the ZIP archive wrapper's
// rules, the form file written from header and archive, and the user's temporary folder.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/filter/filters/formc/form_fixture.h"
#include "tests/support/dom_documents.h"
#include "tests/support/fake_read_stream.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_folder.h"
#include "xps/filter/filters/formc/form_file.h"
#include "xps/filter/filters/formc/form_file_header.h"
#include "xps/filter/filters/formc/form_zip_archive.h"
#include "xps/filter/filters/formc/user_temp_folder.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/platform/win32/security.h"

using namespace xps_test;

namespace {

using Header = std::vector<BYTE>;

// Header fields are stored low byte first, so the byte at the higher offset is shifted up.
uint16_t Get16(const Header& h, size_t at) {
  return static_cast<uint16_t>(h[at] | (h[at + 1] << 8));
}

int32_t Get32(const Header& h, size_t at) {
  // The top byte is widened to unsigned before the shift, because a byte of 0x80 or more shifted
  // by 24 would not fit a signed int. Four bytes of 0xFF read back as -1, which the negative width
  // case relies on.
  return static_cast<int32_t>(h[at] | (h[at + 1] << 8) | (h[at + 2] << 16) |
                              (static_cast<uint32_t>(h[at + 3]) << 24));
}

// The bytes a header must hold, built here from the fields, independent of the code.
Header ExpectedHeader(const std::string& ansiName,
                      const std::u16string& wideName,
                      int32_t width,
                      int32_t height,
                      uint16_t orientation) {
  // Bytes not set below stay zero and are compared too, so the gaps between fields and the unused
  // tails of both name fields must be zero.
  Header h(224, 0);
  std::memcpy(h.data(), "ZFO3", 4);
  h[0x04] = 2;
  // The size is a two-byte field; 224 fits in the low byte and the high byte stays 0.
  h[0x06] = 224;
  // The field runs from 0x10 to 0x50, 64 bytes. Callers pass at most 63 characters, which leaves a
  // terminating zero; a longer name here would run on into the width.
  std::memcpy(h.data() + 0x10, ansiName.data(), ansiName.size());
  for (int i = 0; i < 4; ++i) {
    // The cast to unsigned makes the shifts well defined for negative sizes. A width of 2100 is
    // 0x0834 and is laid down as 34 08 00 00.
    h[0x50 + i] = static_cast<BYTE>(static_cast<uint32_t>(width) >> (8 * i));
    h[0x54 + i] = static_cast<BYTE>(static_cast<uint32_t>(height) >> (8 * i));
  }
  h[0x58] = 2;
  h[0x5A] = static_cast<BYTE>(orientation);
  for (size_t i = 0; i < wideName.size(); ++i) {
    // Each UTF-16 unit takes two bytes, low byte first, so U+03A9 becomes A9 03. The field from
    // 0x60 to the end of the header has room for 63 units and a zero.
    h[0x60 + 2 * i] = static_cast<BYTE>(wideName[i] & 0xFF);
    h[0x61 + 2 * i] = static_cast<BYTE>(wideName[i] >> 8);
  }
  return h;
}

// Sizes go in at ten times the value the header holds: the default 21000 by 29700 comes out as
// 2100 by 2970.
CXDFormSettingsHolder Holder(const std::u16string& overlayName,
                             int32_t width = 21000,
                             int32_t height = 29700,
                             int32_t orientation = kOrientationPortrait) {
  CXDFormCreateSettings settings;
  settings.overlayName.Assign(overlayName.c_str());
  CXDPaperSizes paper;
  paper.input.width = width;
  paper.input.height = height;
  return CXDFormSettingsHolder(settings, paper, orientation);
}

TEST(FormFileHeaderTest, NamesGoToTheFieldThatHoldsThem) {
  const std::u16string omega70 = std::u16string(70, u'\u03A9');
  // 62 letters, then a character outside the basic plane: its pair would straddle the cut.
  const std::u16string pairAtCut = std::u16string(62, u'\u03A9') + u"\U0001F600";
  struct Case {
    std::u16string name;
    std::string ansi;
    std::u16string wide;
  };
  const Case cases[] = {
      {u"Letterhead", "Letterhead", u""},
      {u"", "", u""},
      {std::u16string(63, u'a'), std::string(63, 'a'), u""},
      {std::u16string(70, u'b'), std::string(63, 'b'), u""},
      {u"Caf\u00e9 \u20ac", "Caf\xe9 \x80", u""},
      {u"Form \u03A9", "", u"Form \u03A9"},
      {omega70, "", omega70.substr(0, 63)},
      {pairAtCut, "", pairAtCut.substr(0, 62)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8Of(c.name.data(), c.name.size()));
    // Filling with 0xCC first shows up any byte the builder leaves untouched, since the whole
    // header is compared.
    Header header(224, 0xCC);
    ASSERT_EQ(BuildFormFileHeader(Holder(c.name), header.data()), S_OK);
    EXPECT_EQ(header, ExpectedHeader(c.ansi, c.wide, 2100, 2970, 1));
  }
}

TEST(FormFileHeaderTest, PaperInTenthsOfAMillimetreAndOrientationCodes) {
  struct Case {
    int32_t width;
    int32_t height;
    int32_t orientation;
    int32_t tenthsWidth;
    int32_t tenthsHeight;
    uint16_t code;
  };
  // The division by ten drops the remainder towards zero: 21005 gives 2100, 29709 gives 2970, -15
  // gives -1 and 9 gives 0. Orientations other than portrait and landscape, here 7 and -1, get
  // code 0 and are not an error.
  const Case cases[] = {
      {21000, 29700, kOrientationPortrait, 2100, 2970, 1},
      {29700, 21000, kOrientationLandscape, 2970, 2100, 2},
      {21005, 29709, kOrientationPortrait, 2100, 2970, 1},
      {21590, 27940, 7, 2159, 2794, 0},
      {-15, 9, -1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    Header header(224, 0);
    ASSERT_EQ(BuildFormFileHeader(Holder(u"F", c.width, c.height, c.orientation), header.data()),
              S_OK);
    EXPECT_EQ(Get32(header, 0x50), c.tenthsWidth);
    EXPECT_EQ(Get32(header, 0x54), c.tenthsHeight);
    EXPECT_EQ(Get16(header, 0x5A), c.code);
    EXPECT_EQ(Get16(header, 0x06), 224);
  }
  EXPECT_EQ(BuildFormFileHeader(Holder(u"F"), nullptr), E_POINTER);
}

class FormZipArchiveTest : public testing::Test {
 protected:
  std::unique_ptr<CXDFormZipArchive> NewArchive(const std::string& name = "package.zip") {
    const CXDBstr path(Utf16Of(scratch_.Path(name)).c_str());
    return std::make_unique<CXDFormZipArchive>(path.Get());
  }

  // A fixture member outlives the locals of a test body, so the folder is still there when an
  // archive is destroyed at the end of a test.
  ScratchFolder scratch_;
};

TEST_F(FormZipArchiveTest, StreamsAroundOneBlockCopyWhole) {
  // The sizes sit on and beside multiples of 65536, where a copy loop can lose or repeat data: an
  // empty stream, a lone partial block, exact multiples, and full blocks with a short tail.
  const size_t sizes[] = {0, 1, 65535, 65536, 65537, 3 * 65536, 3 * 65536 + 5};
  auto archive = NewArchive();
  ASSERT_EQ(archive->Open(1), S_OK);
  std::vector<std::string> contents;
  for (size_t size : sizes) {
    std::string bytes(size, '\0');
    // Neighbouring bytes differ, so a lost or doubled byte shifts the rest and breaks the
    // comparison. Index 1 gives 7919 >> 3 = 989, stored as its low byte 0xDD.
    for (size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<char>((i * 7919) >> 3);
    contents.push_back(bytes);
    const CXDBstr name(Utf16Of("entry" + std::to_string(size)).c_str());
    ASSERT_EQ(archive->AddEntryFromStream(FakeReadStream::Create(bytes), name.Get()), S_OK);
  }
  ASSERT_EQ(archive->Close(), S_OK);
  const auto entries = ReadZipEntries(scratch_.Path("package.zip"));
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), std::size(sizes));
  // Entries are matched by index, so this also requires them to come back in the order they were
  // added.
  for (size_t i = 0; i < std::size(sizes); ++i) {
    EXPECT_EQ((*entries)[i].first, "entry" + std::to_string(sizes[i]));
    EXPECT_EQ((*entries)[i].second, contents[i]) << sizes[i];
  }
}

TEST_F(FormZipArchiveTest, AStreamThatStopsShortBeforeItsEndFails) {
  auto archive = NewArchive();
  ASSERT_EQ(archive->Open(1), S_OK);
  ComRef<FakeReadStream> shortReads = FakeReadStream::Create(std::string(1000, 'x'));
  // The stream holds 1000 bytes but gives at most 100 per read. The result must be an error, not
  // success with a truncated entry.
  shortReads->LimitReadSize(100);
  const CXDBstr name(u"short");
  EXPECT_EQ(archive->AddEntryFromStream(shortReads, name.Get()), E_FAIL);
  ComRef<FakeReadStream> failing = FakeReadStream::Create(std::string(200000, 'x'));
  // The error comes after the first 65536 bytes, in the middle of the copy, and the stream's own
  // code must reach the caller unchanged.
  failing->FailReadsAfter(65536, E_ACCESSDENIED);
  EXPECT_EQ(archive->AddEntryFromStream(failing, name.Get()), E_ACCESSDENIED);
  EXPECT_EQ(archive->AddEntryFromStream(nullptr, name.Get()), E_POINTER);
  EXPECT_EQ(archive->AddEntryFromStream(FakeReadStream::Create("x"), nullptr), E_INVALIDARG);
}

TEST_F(FormZipArchiveTest, EntriesOpenCloseAndWriteByTheRules) {
  auto archive = NewArchive();
  const CXDBstr first(u"first.txt");
  const CXDBstr second(u"second.txt");
  EXPECT_EQ(archive->IsOpen(), 0);
  EXPECT_EQ(archive->OpenEntry(first.Get()), E_PENDING) << "no archive open";
  ASSERT_EQ(archive->Open(1), S_OK);
  // Opening an archive that is already open succeeds and leaves it open.
  EXPECT_EQ(archive->Open(1), S_OK);
  EXPECT_EQ(archive->IsOpen(), 1);
  // Without an open entry nothing is written, and that is no failure.
  EXPECT_EQ(archive->Write(reinterpret_cast<const BYTE*>("lost"), 4), S_OK);
  EXPECT_EQ(archive->WriteString(u"lost", 4), S_OK);
  // The pointer is checked before the state: with no entry open a valid buffer gives S_OK, yet a
  // null one still fails.
  EXPECT_EQ(archive->Write(nullptr, 4), E_POINTER);
  EXPECT_EQ(archive->WriteString(nullptr, 4), E_POINTER);

  const CXDBstr outside(u"\u03A9.txt");
  EXPECT_EQ(archive->OpenEntry(nullptr), E_INVALIDARG);
  EXPECT_EQ(archive->OpenEntry(outside.Get()), E_INVALIDARG) << "not in the ANSI code page";
  ASSERT_EQ(archive->OpenEntry(first.Get()), S_OK);
  // Bytes, not characters: the euro sign is one byte in the code page, "\r\n" two.
  EXPECT_EQ(archive->WriteString(u"Caf\u00e9=\u20ac\r\nignored", 8), S_OK);
  // A character the code page lacks fails the call, and the contents checked below show that it
  // adds nothing to the entry.
  EXPECT_EQ(archive->WriteString(u"\u03A9", 1), E_INVALIDARG);
  // A second entry finishes the first.
  ASSERT_EQ(archive->OpenEntry(second.Get()), S_OK);
  EXPECT_EQ(archive->Write(reinterpret_cast<const BYTE*>("<x/>"), 4), S_OK);
  EXPECT_EQ(archive->CloseEntry(), S_OK);
  // Closing twice is harmless, for an entry here and for the archive below.
  EXPECT_EQ(archive->CloseEntry(), S_OK);
  EXPECT_EQ(archive->Close(), S_OK);
  EXPECT_EQ(archive->IsOpen(), 0);
  EXPECT_EQ(archive->Close(), S_OK);

  const auto entries = ReadZipEntries(scratch_.Path("package.zip"));
  ASSERT_TRUE(entries);
  // The limit of 8 covers C, a, f, 0xE9, =, 0x80, CR and LF, so "ignored" is left out. The "lost"
  // writes made before any entry was open appear nowhere.
  EXPECT_EQ(*entries, (ZipEntries{{"first.txt", "Caf\xe9=\x80\r\n"}, {"second.txt", "<x/>"}}));
  CXDBstr name;
  ASSERT_EQ(archive->GetFileName(name.Put()), S_OK);
  EXPECT_EQ(Utf8Of(name.Text(), name.Length()), scratch_.Path("package.zip"));
}

TEST_F(FormZipArchiveTest, AnArchiveThatCannotBeMadeFails) {
  EXPECT_THROW(CXDFormZipArchive(nullptr), CXDException);
  // A path in a folder that does not exist is accepted by the constructor; the failure comes from
  // Open, and the archive then counts as closed.
  auto missing = NewArchive("missing/package.zip");
  EXPECT_EQ(missing->Open(1), E_FAIL);
  EXPECT_EQ(missing->IsOpen(), 0);
  // An entry left open is finished when the archive closes.
  auto archive = NewArchive();
  ASSERT_EQ(archive->Open(1), S_OK);
  const CXDBstr name(u"open.txt");
  ASSERT_EQ(archive->OpenEntry(name.Get()), S_OK);
  ASSERT_EQ(archive->Write(reinterpret_cast<const BYTE*>("abc"), 3), S_OK);
  // Neither CloseEntry nor Close has been called, so destruction alone has to leave a readable
  // zip.
  archive.reset();
  const auto entries = ReadZipEntries(scratch_.Path("package.zip"));
  ASSERT_TRUE(entries);
  EXPECT_EQ(*entries, (ZipEntries{{"open.txt", "abc"}}));
}

class FormFileTest : public FormZipArchiveTest {
 protected:
  // A closed archive of one entry.
  std::unique_ptr<CXDFormZipArchive> ClosedArchive() {
    auto archive = NewArchive();
    EXPECT_EQ(archive->Open(1), S_OK);
    const CXDBstr name(u"content.bin");
    EXPECT_EQ(
        archive->AddEntryFromStream(FakeReadStream::Create(std::string(140000, 'z')), name.Get()),
        S_OK);
    // The archive must be closed before a form file is made from it, as Create answers E_PENDING
    // for an open one.
    EXPECT_EQ(archive->Close(), S_OK);
    return archive;
  }
  CXDFormFile FormFile(const std::string& name) {
    return CXDFormFile(CXDBstr(Utf16Of(scratch_.Path(name)).c_str()).Get());
  }

  const Header header_ = ExpectedHeader("Letterhead", u"", 2100, 2970, 1);
};

TEST_F(FormFileTest, IsTheHeaderFollowedByTheWholeZip) {
  auto archive = ClosedArchive();
  CXDFormFile form = FormFile("form.zfo");
  ASSERT_EQ(form.Create(header_.data(), archive.get(), 1), S_OK);
  // After a successful Create the form file is closed again, so it can be read back at once.
  EXPECT_EQ(form.IsOpen(), 0);
  const std::string bytes = ReadWholeFile(scratch_.Path("form.zfo"));
  const std::string zip = ReadWholeFile(scratch_.Path("package.zip"));
  ASSERT_EQ(bytes.size(), 224 + zip.size());
  EXPECT_EQ(bytes.substr(0, 224), std::string(header_.begin(), header_.end()));
  EXPECT_EQ(bytes.substr(224), zip);
  const auto entries = ReadZipEntries(scratch_.Path("form.zfo"), 224);
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->size(), 1u);

  Header read(224, 0);
  ASSERT_EQ(form.ReadHeader(read.data()), S_OK);
  EXPECT_EQ(read, header_);
  int32_t valid = 0;
  ASSERT_EQ(CXDFormFile::IsValidHeader(read.data(), &valid), S_OK);
  EXPECT_EQ(valid, 1);
  // Byte 4 holds 2 in a good header. Changing it makes the header invalid, but the call itself
  // still succeeds: the verdict is in the out parameter, not in the HRESULT.
  read[4] = 3;
  ASSERT_EQ(CXDFormFile::IsValidHeader(read.data(), &valid), S_OK);
  EXPECT_EQ(valid, 0);
  int32_t exists = 0;
  ASSERT_EQ(form.Exists(&exists), S_OK);
  EXPECT_EQ(exists, 1);
  ASSERT_EQ(FormFile("none.zfo").Exists(&exists), S_OK);
  EXPECT_EQ(exists, 0);
  EXPECT_EQ(FormFile("none.zfo").ReadHeader(read.data()), E_FAIL);
}

TEST_F(FormFileTest, AnOpenArchiveIsNotCopied) {
  auto archive = NewArchive();
  ASSERT_EQ(archive->Open(1), S_OK);
  CXDFormFile form = FormFile("form.zfo");
  // The header is written before the archive's state stops the copy, so the file is left with just
  // its 224 header bytes.
  EXPECT_EQ(form.Create(header_.data(), archive.get(), 1), E_PENDING);
  EXPECT_EQ(form.IsOpen(), 1) << "kept open until destroyed";
  EXPECT_EQ(ReadWholeFile(scratch_.Path("form.zfo")), std::string(header_.begin(), header_.end()));
  EXPECT_EQ(form.Create(nullptr, archive.get(), 1), E_POINTER);
  EXPECT_EQ(form.Create(header_.data(), nullptr, 1), E_POINTER);
}

TEST_F(FormFileTest, NeverWritesThroughALinkNorOverAFileItMayNotReplace) {
  auto archive = ClosedArchive();
  WriteWholeFile(scratch_.Path("elsewhere"), "kept");
  ASSERT_EQ(symlink(scratch_.Path("elsewhere").c_str(), scratch_.Path("link.zfo").c_str()), 0);
  CXDFormFile linked = FormFile("link.zfo");
  // Mode 1 may create or replace a file, but a link in its place is refused and the link's target
  // keeps its contents.
  EXPECT_EQ(linked.Create(header_.data(), archive.get(), 1), E_FAIL);
  EXPECT_EQ(ReadWholeFile(scratch_.Path("elsewhere")), "kept");

  WriteWholeFile(scratch_.Path("existing.zfo"), "old");
  CXDFormFile existing = FormFile("existing.zfo");
  EXPECT_EQ(existing.Create(header_.data(), archive.get(), 0), E_FAIL) << "mode 0 makes new files";
  EXPECT_EQ(ReadWholeFile(scratch_.Path("existing.zfo")), "old");
  CXDFormFile missing = FormFile("missing/form.zfo");
  EXPECT_EQ(missing.Create(header_.data(), archive.get(), 1), E_FAIL);
  EXPECT_THROW(CXDFormFile(nullptr), CXDException);
}

TEST(UserTempFolderTest, TmpFirstThenTheProfileFolder) {
  UserToken token;
  ScopedEnvironment tmpdir("TMPDIR", std::nullopt);
  WCHAR folder[246];
  {
    ScopedEnvironment tmp("TMP", std::string("/var/tmp/user"));
    ASSERT_EQ(GetUserTempFolder(token.handle(), 246, folder), S_OK);
    EXPECT_EQ(std::u16string(folder), u"/var/tmp/user\\");
  }
  // With TMP unset for the rest of the test, the folder has to come from HOME.
  ScopedEnvironment tmp("TMP", std::nullopt);
  {
    ScopedEnvironment home("HOME", std::string("/home/user"));
    ASSERT_EQ(GetUserTempFolder(token.handle(), 246, folder), S_OK);
    EXPECT_EQ(std::u16string(folder), u"/home/user\\");
    // A size of 261 is refused even though the path itself is short.
    EXPECT_EQ(GetUserTempFolder(token.handle(), 261, folder), E_FAIL);
    EXPECT_EQ(GetUserTempFolder(nullptr, 246, folder), E_FAIL) << "no token";
    // The value is 251 characters long, more than the 246 the buffer holds, so the call fails.
    ScopedEnvironment longHome("HOME", "/" + std::string(250, 'h'));
    EXPECT_EQ(GetUserTempFolder(token.handle(), 246, folder), E_FAIL) << "too long";
  }
  ScopedEnvironment home("HOME", std::nullopt);
  EXPECT_EQ(GetUserTempFolder(token.handle(), 246, folder), E_FAIL);
}

}  // namespace
