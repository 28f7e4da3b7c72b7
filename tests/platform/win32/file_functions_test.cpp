// The file stand-ins: paths with either separator, files by handle and by name, the
// temporary folder and file names, and the expansion of the user's folders.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/dom_documents.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_folder.h"

#include "xps/platform/com/hresult.h"
#include "xps/platform/win32/code_page.h"
#include "xps/platform/win32/environment.h"
#include "xps/platform/win32/file_io.h"
#include "xps/platform/win32/file_operations.h"
#include "xps/platform/win32/file_path.h"
#include "xps/platform/win32/last_error.h"
#include "xps/platform/win32/security.h"
#include "xps/platform/win32/temp_files.h"

using namespace xps_test;

namespace {

std::u16string Wide(const std::string& utf8) {
  return Utf16Of(utf8);
}

// Turns a name that may hold backslashes into one that lstat and the other POSIX calls accept. A
// failed conversion marks the test as failed but does not stop it.
std::string Narrow(const std::u16string& wide) {
  std::string path;
  EXPECT_TRUE(PosixPathFromWide(wide.c_str(), &path));
  return path;
}

class FileFunctionsTest : public testing::Test {
 protected:
  std::string Path(const std::string& name) const { return scratch_.Path(name); }
  // The same path written with backslashes.
  std::u16string WindowsPath(const std::string& name) const {
    std::string path = Path(name);
    for (char& c : path) {
      if (c == '/')
        c = '\\';
    }
    return Wide(path);
  }

  ScratchFolder scratch_;
  // Initialised from scratch_, so it must stay declared after it: members are initialised in the
  // order of declaration.
  const std::string& folder_ = scratch_.path();
};

TEST(FilePathTest, TakesEitherSeparator) {
  struct Case {
    std::u16string wide;
    bool ok;
    std::string posix;
  };
  // Only separators change: a drive letter stays as an ordinary first component, and the accented
  // letter becomes its two UTF-8 bytes. Empty text, a lone surrogate and an embedded null are
  // refused. The explicit length 8 keeps the null and the letter after it in the string; without
  // it the literal would end at "/tmp/a" and be a valid path.
  const Case cases[] = {
      {u"/tmp/form.zfo", true, "/tmp/form.zfo"},
      {u"\\tmp\\forms\\form.zfo", true, "/tmp/forms/form.zfo"},
      {u"/tmp\\mixed/form.zfo", true, "/tmp/mixed/form.zfo"},
      {u"C:\\forms\\x", true, "C:/forms/x"},
      {u"/tmp/caf\u00e9", true, "/tmp/caf\xc3\xa9"},
      {u"", false, ""},
      {std::u16string(u"/tmp/\xD800x"), false, ""},
      {std::u16string(u"/tmp/a\0b", 8), false, ""},
  };
  for (const Case& c : cases) {
    // A marker value shows that a refused path leaves the output as it was, not emptied or half
    // written.
    std::string out = "untouched";
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(PosixPathFromWideN(c.wide.data(), c.wide.size(), &out), c.ok ? TRUE : FALSE);
    EXPECT_EQ(out, c.ok ? c.posix : std::string("untouched"));
    if (!c.ok) {
      EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    }
  }
  std::string out;
  EXPECT_FALSE(PosixPathFromWide(nullptr, &out));
}

TEST_F(FileFunctionsTest, WritesAndReadsBackThroughBackslashPaths) {
  // 196625 bytes: three full blocks of 65536 and a remainder of 17, so the reading loop below
  // meets both a full and a short block.
  const std::string content(3 * 65536 + 17, 'x');
  HANDLE file = CreateFileW(WindowsPath("data.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                            nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(
      WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr));
  EXPECT_EQ(written, content.size());
  ASSERT_TRUE(CloseHandle(file));
  EXPECT_FALSE(CloseHandle(file)) << "a handle closes once";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // Read back by the slash path: the backslashes were taken as separators and did not end up
  // inside a file name.
  EXPECT_EQ(ReadWholeFile(Path("data.bin")), content);

  file = CreateFileW(WindowsPath("data.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::string block(65536, '\0');
  size_t total = 0;
  DWORD read = 0;
  // Full blocks until the end; the short block only at the end.
  do {
    // Runs four times here: 65536 bytes three times, then 17, which ends the loop. A size that was
    // an exact multiple of the block would end it with a read of 0 instead.
    ASSERT_TRUE(ReadFile(file, &block[0], 65536, &read, nullptr));
    total += read;
  } while (read == 65536);
  EXPECT_EQ(read, 17u);
  EXPECT_EQ(total, content.size());
  // Reading at the end of the file succeeds with a count of 0; the end is not an error.
  ASSERT_TRUE(ReadFile(file, &block[0], 65536, &read, nullptr));
  EXPECT_EQ(read, 0u);
  EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr)) << "opened for reading only";
  ASSERT_TRUE(CloseHandle(file));

  // CREATE_ALWAYS empties an existing file.
  file = CreateFileW(WindowsPath("data.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(CloseHandle(file));
  EXPECT_EQ(ReadWholeFile(Path("data.bin")), "");

  // A valid address that CreateFileW never returned: the call must refuse it, not treat it as one
  // of its own files.
  HANDLE foreign = reinterpret_cast<HANDLE>(&block);
  EXPECT_FALSE(ReadFile(foreign, &block[0], 1, &read, nullptr));
  EXPECT_FALSE(WriteFile(INVALID_HANDLE_VALUE, "x", 1, &written, nullptr));
  EXPECT_FALSE(CloseHandle(nullptr));
}

TEST_F(FileFunctionsTest, OpeningFailsWithTheWindowsError) {
  WriteWholeFile(Path("file"), "content");
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
  ASSERT_EQ(symlink(Path("file").c_str(), Path("link").c_str()), 0);
  ASSERT_EQ(symlink(Path("nowhere").c_str(), Path("dangling").c_str()), 0);
  struct Case {
    std::string name;
    DWORD access;
    DWORD disposition;
    DWORD flags;
    DWORD error;
  };
  // The error tells which part of the path is at fault: a missing last component gives
  // ERROR_FILE_NOT_FOUND, a missing parent ERROR_PATH_NOT_FOUND, and a parent that is a file
  // ERROR_DIRECTORY. With FILE_FLAG_OPEN_REPARSE_POINT a link is refused, not followed. The last
  // two rows name an existing file, so only the access of 0 and the disposition of 9 can be what
  // is rejected.
  const Case cases[] = {
      {"file", GENERIC_WRITE, CREATE_NEW, 0, ERROR_FILE_EXISTS},
      {"missing", GENERIC_READ, OPEN_EXISTING, 0, ERROR_FILE_NOT_FOUND},
      {"missing/inner", GENERIC_READ, OPEN_EXISTING, 0, ERROR_PATH_NOT_FOUND},
      {"missing/inner", GENERIC_WRITE, CREATE_ALWAYS, 0, ERROR_PATH_NOT_FOUND},
      {"file/inner", GENERIC_WRITE, CREATE_ALWAYS, 0, ERROR_DIRECTORY},
      {"folder", GENERIC_READ, OPEN_EXISTING, 0, ERROR_ACCESS_DENIED},
      {"folder", GENERIC_WRITE, CREATE_ALWAYS, 0, ERROR_ACCESS_DENIED},
      {"link", GENERIC_READ, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
       ERROR_CANT_RESOLVE_FILENAME},
      {"link", GENERIC_WRITE, CREATE_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT,
       ERROR_CANT_RESOLVE_FILENAME},
      // A link, even one that points nowhere, is an existing name to CREATE_NEW.
      {"dangling", GENERIC_WRITE, CREATE_NEW, 0, ERROR_FILE_EXISTS},
      {"file", 0, OPEN_EXISTING, 0, ERROR_INVALID_PARAMETER},
      {"file", GENERIC_READ, 9, 0, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CreateFileW(Wide(Path(c.name)).c_str(), c.access, 0, nullptr, c.disposition, c.flags,
                          nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // Checked after the loop, since these rows must leave no trace: a followed link would have
  // created "nowhere" or emptied "file".
  EXPECT_FALSE(PathExists(Path("nowhere"))) << "CREATE_NEW never wrote through the link";
  EXPECT_EQ(ReadWholeFile(Path("file")), "content") << "CREATE_ALWAYS did not follow the link";
}

TEST_F(FileFunctionsTest, DeletesFilesAndLinksButNoFolders) {
  WriteWholeFile(Path("file"), "content");
  WriteWholeFile(Path("target"), "kept");
  ASSERT_EQ(symlink(Path("target").c_str(), Path("link").c_str()), 0);
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);

  EXPECT_TRUE(DeleteFileW(WindowsPath("file").c_str()));
  EXPECT_FALSE(PathExists(Path("file")));
  // The same call a second time: the name is gone, so deleting is not silently repeated.
  EXPECT_FALSE(DeleteFileW(WindowsPath("file").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // Deleting a link removes the link's own name; the file it points to keeps its content.
  EXPECT_TRUE(DeleteFileW(WindowsPath("link").c_str()));
  EXPECT_EQ(ReadWholeFile(Path("target")), "kept");
  EXPECT_FALSE(DeleteFileW(WindowsPath("folder").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(FileFunctionsTest, MovesReplaceTheNameNeverWhatALinkPointsTo) {
  WriteWholeFile(Path("target"), "old target");
  ASSERT_EQ(symlink(Path("target").c_str(), Path("link").c_str()), 0);
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
  const DWORD replace = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

  WriteWholeFile(Path("new"), "new form");
  // Without the replace flag an existing name stops the move, and both files stay as they were.
  // The next move relies on "new" still being there.
  EXPECT_FALSE(MoveFileExW(WindowsPath("new").c_str(), WindowsPath("target").c_str(), 0));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(ReadWholeFile(Path("target")), "old target");

  EXPECT_TRUE(MoveFileExW(WindowsPath("new").c_str(), WindowsPath("link").c_str(), replace));
  EXPECT_FALSE(PathExists(Path("new")));
  // lstat is needed here: stat would follow a surviving link to "target" and report a regular file
  // as well.
  struct stat info {};
  ASSERT_EQ(lstat(Path("link").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode)) << "the link itself was replaced";
  EXPECT_EQ(ReadWholeFile(Path("link")), "new form");
  EXPECT_EQ(ReadWholeFile(Path("target")), "old target");

  // Even with the replace flag a folder is not replaced by a file. From here on "link" is the
  // regular file moved there above, and since each of these moves fails it stays available as a
  // source.
  EXPECT_FALSE(MoveFileExW(WindowsPath("link").c_str(), WindowsPath("folder").c_str(), replace));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(MoveFileExW(WindowsPath("missing").c_str(), WindowsPath("x").c_str(), replace));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(MoveFileExW(WindowsPath("link").c_str(), WindowsPath("none/x").c_str(), replace));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // The source exists and the new name is free, so the refusal can only come from the flag value.
  EXPECT_FALSE(MoveFileExW(WindowsPath("link").c_str(), WindowsPath("y").c_str(), 0x2));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << "files are never copied";
}

TEST_F(FileFunctionsTest, AttributesTellFoldersLinksAndFiles) {
  WriteWholeFile(Path("file"), "content");
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
  // Points to a folder on purpose: the expected answer is the reparse point attribute alone, so a
  // call that looked through the link would be caught by the directory attribute.
  ASSERT_EQ(symlink(Path("folder").c_str(), Path("link").c_str()), 0);
  struct Case {
    const char* name;
    DWORD attributes;
    DWORD error;
  };
  const Case cases[] = {
      {"file", FILE_ATTRIBUTE_NORMAL, 0},
      {"folder", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"link", FILE_ATTRIBUTE_REPARSE_POINT, 0},
      {"missing", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
      {"none/missing", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the code left by the row before, so that a failing row passes only if the call itself
    // sets the error.
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesW(WindowsPath(c.name).c_str()), c.attributes);
    if (c.error != 0) {
      EXPECT_EQ(GetLastError(), c.error);
    }
  }
}

TEST_F(FileFunctionsTest, TempPathFollowsTmpdir) {
  WCHAR buffer[MAX_PATH];
  {
    ScopedEnvironment tmpdir("TMPDIR", folder_);
    // The returned length counts the added slash but not the terminator. Passing that length back
    // as the buffer size is therefore one unit short, and the answer is the size with the
    // terminator. For a folder of 7 characters the first call returns 8 and the second 9.
    const DWORD length = GetTempPathW(MAX_PATH, buffer);
    EXPECT_EQ(std::u16string(buffer), Wide(folder_ + "/"));
    EXPECT_EQ(length, folder_.size() + 1);
    EXPECT_EQ(GetTempPathW(length, buffer), length + 1) << "the size needed";
  }
  {
    // With TMPDIR unset the fixed folder is used; its 5 characters are the expected length.
    ScopedEnvironment tmpdir("TMPDIR", std::nullopt);
    EXPECT_EQ(GetTempPathW(MAX_PATH, buffer), 5u);
    EXPECT_EQ(std::u16string(buffer), u"/tmp/");
  }
}

TEST_F(FileFunctionsTest, TempFileNamesAreNewPrivateFiles) {
  WCHAR first[MAX_PATH];
  WCHAR second[MAX_PATH];
  // The number 0 asks for a unique name and also creates the file. Only the first three letters of
  // the prefix are used, so "Form" gives a name starting with "For". The second call covers a
  // folder that already ends in a separator and an empty prefix.
  const UINT a = GetTempFileNameW(Wide(folder_).c_str(), u"Form", 0, first);
  const UINT b = GetTempFileNameW(Wide(folder_ + "/").c_str(), u"", 0, second);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(std::u16string(first), std::u16string(second));
  EXPECT_EQ(std::u16string(first).find(Wide(folder_) + u"\\For"), 0u);
  EXPECT_EQ(std::u16string(first).substr(std::u16string(first).size() - 4), u".TMP");
  struct stat info {};
  // The name joins the folder and file with a backslash, so it goes through Narrow before lstat
  // can find it.
  ASSERT_EQ(lstat(Narrow(first).c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_size, 0);
  // The mask drops the file type bits; what remains must be read and write for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A given number makes the name only.
  WCHAR named[MAX_PATH];
  // The number is written as upper-case hexadecimal after the prefix and returned unchanged. No
  // file is created, so a free name is not promised.
  EXPECT_EQ(GetTempFileNameW(Wide(folder_).c_str(), u"ZO", 0x1A2B, named), 0x1A2Bu);
  EXPECT_EQ(std::u16string(named), Wide(folder_) + u"\\ZO1A2B.TMP");
  EXPECT_FALSE(PathExists(Narrow(named)));
}

TEST_F(FileFunctionsTest, TempFileNamesFailInFoldersThatAreNone) {
  WriteWholeFile(Path("file"), "content");
  struct Case {
    std::u16string folder;
    DWORD error;
  };
  // The first three rows separate a missing folder, a file in place of the folder, and a file
  // further up the path. The last folder name alone has MAX_PATH letters, so the result cannot fit
  // a buffer of MAX_PATH units.
  const Case cases[] = {
      {Wide(Path("missing")), ERROR_PATH_NOT_FOUND},
      {Wide(Path("file")), ERROR_DIRECTORY},
      {Wide(Path("file/below")), ERROR_DIRECTORY},
      {Wide(folder_ + "/" + std::string(MAX_PATH, 'a')), ERROR_BUFFER_OVERFLOW},
  };
  for (const Case& c : cases) {
    // The marker shows that a failed call leaves the caller's buffer alone.
    WCHAR name[MAX_PATH] = u"untouched";
    EXPECT_EQ(GetTempFileNameW(c.folder.c_str(), u"", 0, name), 0u);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(std::u16string(name), u"untouched");
  }
}

TEST(ExpandEnvironmentTest, ExpandsTheUserFoldersOnly) {
  // TMPDIR and TMP differ so that the result shows which one %TMP% takes: TMPDIR comes first.
  ScopedEnvironment tmpdir("TMPDIR", std::string("/tmp/user"));
  ScopedEnvironment tmp("TMP", std::string("/tmp/other"));
  ScopedEnvironment home("HOME", std::string("/home/user"));
  // PATH is set so that %PATH% coming through unchanged means the name is not supported, not that
  // the variable has no value.
  ScopedEnvironment path("PATH", std::string("/usr/bin"));
  UserToken token;
  struct Case {
    std::u16string source;
    std::u16string expanded;
  };
  // Names match by exact case, and an unclosed name stays as text. In "100% %TMP%" the first
  // percent sign pairs with the second around a blank, which is no known name; the second sign
  // must still be able to open %TMP%, or the folder would not be expanded.
  const Case cases[] = {
      {u"%TMP%\\", u"/tmp/user\\"},
      {u"%USERPROFILE%\\", u"/home/user\\"},
      {u"%PATH%;%TMP%", u"%PATH%;/tmp/user"},
      {u"100% %TMP%", u"100% /tmp/user"},
      {u"%tmp%", u"%tmp%"},
      {u"%TMP", u"%TMP"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    WCHAR buffer[MAX_PATH];
    ASSERT_TRUE(
        ExpandEnvironmentStringsForUserW(token.handle(), c.source.c_str(), buffer, MAX_PATH));
    EXPECT_EQ(std::u16string(buffer), c.expanded);
  }
  // "/tmp/user" needs 9 units and a terminator, so 5 are too few, although the source text with
  // its terminator would just about need 6.
  WCHAR small[5];
  EXPECT_FALSE(ExpandEnvironmentStringsForUserW(token.handle(), u"%TMP%", small, 5));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  WCHAR buffer[MAX_PATH];
  // The same text and buffer size work with a valid token, so the null token is what fails.
  EXPECT_FALSE(ExpandEnvironmentStringsForUserW(nullptr, u"%TMP%", buffer, MAX_PATH));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(ExpandEnvironmentTest, FallsBackToTmpThenLeavesTheNameUnset) {
  UserToken token;
  WCHAR buffer[MAX_PATH];
  ScopedEnvironment tmpdir("TMPDIR", std::nullopt);
  {
    // Lives in its own block so that the old value of TMP is back before the declaration below
    // unsets it; the guards must be undone in reverse order.
    ScopedEnvironment tmp("TMP", std::string("/var/tmp"));
    ASSERT_TRUE(ExpandEnvironmentStringsForUserW(token.handle(), u"%TMP%\\", buffer, MAX_PATH));
    EXPECT_EQ(std::u16string(buffer), u"/var/tmp\\");
  }
  ScopedEnvironment tmp("TMP", std::nullopt);
  ScopedEnvironment home("HOME", std::nullopt);
  // With no value for either variable the call still succeeds and leaves the name in the text, so
  // a caller cannot tell from the return value that nothing was expanded.
  ASSERT_TRUE(ExpandEnvironmentStringsForUserW(token.handle(), u"%TMP%\\", buffer, MAX_PATH));
  EXPECT_EQ(std::u16string(buffer), u"%TMP%\\");
  ASSERT_TRUE(
      ExpandEnvironmentStringsForUserW(token.handle(), u"%USERPROFILE%\\", buffer, MAX_PATH));
  EXPECT_EQ(std::u16string(buffer), u"%USERPROFILE%\\");
}

}  // namespace
