/*
 * Checks which part names the package writer counts as taken and how it refuses a second use. Each
 * test writes small parts and relationships through one writer, then asks about names or repeats a
 * step and compares the error code. One test also finishes the archive and reads it back, to see
 * that refused steps changed nothing already written.
 */
#include "xps/host/package_writer.h"

#include <gtest/gtest.h>

#include "tests/host/package_fixture.h"
#include "xps/host/host_error.h"
#include "xps/host/xps_names.h"

namespace {

const std::vector<PackageWriter::Link> kLinks = {
    {xps_names::kRequiredResource, "/Resources/font.ttf"}};

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// HRESULT of a step, S_OK when it throws nothing.
template <class Step>
HRESULT Outcome(Step step) {
  // Only HostError becomes a code; another exception passes through and fails the test.
  try {
    step();
    return S_OK;
  } catch (const HostError& error) {
    return error.code();
  }
}

class PackageWriterTest : public testing::Test {
 public:
  void WritePart(const std::string& name) {
    writer_.WritePart(name, "application/x-test", *StoredContent::Hold(Bytes("x")),
                      Compression_Normal);
  }

  ScratchFolder folder_;
  // Declared after folder_, whose path it needs; it is also destroyed first, before the folder is
  // removed.
  PackageWriter writer_{folder_.Path("out.xps")};
};

// A relationships part name is taken once the writer has written those
// relationships, under any spelling of the name, and not before.
TEST_F(PackageWriterTest, KnowsTheRelationshipsItWroteUnderAnySpelling) {
  WritePart("/a/b.fpage");
  writer_.WriteRelationships("/a/b.fpage", kLinks);
  WritePart("/a/c.fpage");  // no relationships written
  // %25 is an escaped percent sign, so the name decodes once to d%41. Decoding twice would give
  // dA, which the cases below keep apart.
  WritePart("/a/d%2541.fpage");
  writer_.WriteRelationships("/a/d%2541.fpage", kLinks);
  writer_.WriteRelationships("/", kLinks);
  writer_.WriteRelationships("/e.fdseq", kLinks);  // of a part not written here
  const struct {
    const char* name;
    bool written;
  } cases[] = {
      {"/a/b.fpage", true},
      {"/a/_rels/b.fpage.rels", true},
      {"/A/_RELS/B.FPAGE.RELS", true},
      {"/a/%5frels/b.fpage.rels", true},
      {"/a/_rels/b.fpage.rels2", false},
      {"/a/_rels/c.fpage.rels", false},
      {"/a/_rels/d%2541.fpage.rels", true},
      {"/a/_rels/d%41.fpage.rels", false},  // names the part "/a/dA.fpage"
      {"/a/_rels/da.fpage.rels", false},
      {"/_rels/.rels", true},
      {"/_rels/e.fdseq.rels", true},
      {"/e.fdseq", false},
      {"/_rels/f.rels", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(writer_.IsWritten(c.name), c.written) << c.name;
}

TEST_F(PackageWriterTest, RefusesANameWrittenBefore) {
  WritePart("/a/b.fpage");
  writer_.WriteRelationships("/a/b.fpage", kLinks);
  WritePart("/a/c.fpage");
  WritePart("/a/_rels/c.fpage.rels");  // as a part, before any relationships of c
  const HRESULT kTaken = HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
  EXPECT_EQ(Outcome([&] { WritePart("/A/B.fpage"); }), kTaken);
  EXPECT_EQ(Outcome([&] { WritePart("/a/_rels/B.fpage.rels"); }), kTaken);
  // Repeated relationships give E_UNEXPECTED, whether relationships or a plain part took the name;
  // a repeated part gives kTaken.
  EXPECT_EQ(Outcome([&] { writer_.WriteRelationships("/a/b.fpage", kLinks); }), E_UNEXPECTED);
  EXPECT_EQ(Outcome([&] { writer_.WriteRelationships("/a/c.fpage", kLinks); }), E_UNEXPECTED);
  writer_.Finish();
  const auto output = ReadZip(folder_.Path("out.xps"));
  EXPECT_EQ(output.count("a/_rels/b.fpage.rels"), 1u);
  // Still the part's own content, not the refused relationships.
  EXPECT_EQ(output.at("a/_rels/c.fpage.rels"), "x");
}

}  // namespace
