// The site's directory: made when new, refused when it holds someone else's files, brought up
// to date without stale pages, and never a byte written outside it, not even through a link.
#include "site/site_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One run of the writer over these files; the first error, if any.
std::optional<std::string> WriteSite(const fs::path& dir, const std::vector<std::string>& languages,
                                     const std::vector<std::string>& files) {
  site::SiteWriter writer;
  if (auto error = writer.Open(dir.string(), languages)) return error;
  for (const std::string& file : files) {
    if (auto error = writer.Write(file, "page " + file)) return error;
  }
  return writer.Finish();
}

TEST(SiteWriter, MakesANewDirectoryButNotItsParents) {
  testsupport::TempDir tmp;
  ASSERT_EQ(WriteSite(tmp.Path() / "site", {"en"}, {"index.html", "en/types/ECC83.html"}),
            std::nullopt);
  EXPECT_EQ(Read(tmp.Path() / "site/en/types/ECC83.html"), "page en/types/ECC83.html");
  EXPECT_TRUE(fs::exists(tmp.Path() / "site" / site::kMarkerFile));
  const std::optional<std::string> error = WriteSite(tmp.Path() / "no/such/site", {"en"}, {});
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("cannot make"), std::string::npos) << *error;
  EXPECT_FALSE(fs::exists(tmp.Path() / "no"));
}

TEST(SiteWriter, RefusesADirectoryOfOtherFilesAndLeavesItAlone) {
  testsupport::TempDir tmp;
  tmp.Write("home/letter.txt", "mine");
  const std::optional<std::string> error = WriteSite(tmp.Path() / "home", {"en"}, {"index.html"});
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("holds other files"), std::string::npos) << *error;
  EXPECT_EQ(Read(tmp.Path() / "home/letter.txt"), "mine");
  EXPECT_FALSE(fs::exists(tmp.Path() / "home/index.html"));
  EXPECT_FALSE(fs::exists(tmp.Path() / "home" / site::kMarkerFile));
  // A file where the directory should be.
  tmp.Write("file", "x");
  EXPECT_TRUE(WriteSite(tmp.Path() / "file", {"en"}, {}));
  // An empty directory is taken.
  fs::create_directory(tmp.Path() / "empty");
  EXPECT_EQ(WriteSite(tmp.Path() / "empty", {"en"}, {"index.html"}), std::nullopt);
}

TEST(SiteWriter, ARefreshRemovesWhatThisRunDidNotWrite) {
  testsupport::TempDir tmp;
  const fs::path dir = tmp.Path() / "site";
  ASSERT_EQ(WriteSite(dir, {"en", "de"},
                      {"index.html", "en/index.html", "en/types/ECC83.html", "en/types/EL84.html",
                       "en/old/page.html", "de/index.html"}),
            std::nullopt);
  // Left by a run that stopped half-way.
  tmp.Write("site/en/types/EL84.html.tmp", "half");
  ASSERT_EQ(WriteSite(dir, {"en"}, {"index.html", "en/index.html", "en/types/ECC83.html"}),
            std::nullopt);
  EXPECT_TRUE(fs::exists(dir / "en/types/ECC83.html"));
  EXPECT_FALSE(fs::exists(dir / "en/types/EL84.html"));  // the type left the library
  EXPECT_FALSE(fs::exists(dir / "en/types/EL84.html.tmp"));
  EXPECT_FALSE(fs::exists(dir / "en/old"));
  EXPECT_FALSE(fs::exists(dir / "de"));  // the language left the installation
  EXPECT_EQ(Read(dir / site::kMarkerFile), "zelvo site\nen\n");
}

TEST(SiteWriter, NeverWritesOrRemovesThroughALink) {
  testsupport::TempDir tmp;
  const fs::path dir = tmp.Path() / "site";
  ASSERT_EQ(WriteSite(dir, {"en"}, {"en/index.html"}), std::nullopt);
  tmp.Write("outside/keep.html", "outside");
  // A folder of the site that is a link to another place.
  fs::create_directory_symlink(tmp.Path() / "outside", dir / "en/types");
  const std::optional<std::string> error = WriteSite(dir, {"en"}, {"en/types/ECC83.html"});
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("is not a folder of the site"), std::string::npos) << *error;
  EXPECT_FALSE(fs::exists(tmp.Path() / "outside/ECC83.html"));
  // A page that is a link is replaced by the page; what it pointed at stays as it was.
  fs::remove(dir / "en/types");
  fs::create_directory(dir / "en/types");
  fs::create_symlink(tmp.Path() / "outside/keep.html", dir / "en/types/ECC83.html");
  fs::create_symlink(tmp.Path() / "outside", dir / "en/types/stale-link");
  ASSERT_EQ(WriteSite(dir, {"en"}, {"en/types/ECC83.html"}), std::nullopt);
  EXPECT_FALSE(fs::is_symlink(dir / "en/types/ECC83.html"));
  EXPECT_FALSE(fs::exists(dir / "en/types/stale-link"));
  EXPECT_EQ(Read(tmp.Path() / "outside/keep.html"), "outside");
}

TEST(SiteWriter, AMarkerNamingAPathOutsideIsNotFollowed) {
  testsupport::TempDir tmp;
  const fs::path dir = tmp.Path() / "site";
  tmp.Write("precious/file", "keep");
  tmp.Write("site/.zelvo-site", "zelvo site\n../precious\n..\n/\nen\n");
  ASSERT_EQ(WriteSite(dir, {"de"}, {"de/index.html"}), std::nullopt);
  EXPECT_EQ(Read(tmp.Path() / "precious/file"), "keep");
}

}  // namespace
