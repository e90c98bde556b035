#include "Trellis/ZipReader.h"

#include "Support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <zip.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kContents = "solid bed";

// Stored, not deflated, so that a test can find the contents and damage them.
void writeArchive(const std::string& path, const std::vector<std::string>& names)
{
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE, nullptr);
    for (const std::string& name : names) {
        zip_source_t* source = zip_source_buffer(archive, kContents.data(), kContents.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
        zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

std::vector<hyOS::Filename> unpack(const std::string& archive, const std::string& directory)
{
    hyZip::Reader reader;
    EXPECT_FALSE(reader.openZipFile(archive));
    return reader.unZipFiles(directory);
}

} // namespace

TEST(ZipReader, NothingIsWrittenOutsideTheDirectory)
{
    const TemporaryDirectory root;
    fs::create_directories(root / "out");
    fs::create_directory_symlink(root.path(), root / "out/link");
    writeArchive(root / "a.zip", {"bed.stl", "../up", "a/../../up", "..\\up", root / "absolute",
                                  "link/through", "./parts//clip.stl"});

    EXPECT_THAT(unpack(root / "a.zip", root / "out"),
                testing::ElementsAre(root / "out/bed.stl", root / "out/parts/clip.stl"));
    EXPECT_EQ(root.read("out/parts/clip.stl"), kContents);
    EXPECT_EQ(std::distance(fs::directory_iterator(root.path()), {}), 2);
}

TEST(ZipReader, DamageIsNotPassedOn)
{
    const TemporaryDirectory root;
    writeArchive(root / "a.zip", {"damaged", "sound"});
    std::string bytes = root.read("a.zip");
    bytes[bytes.find(kContents)] ^= 1;

    EXPECT_THAT(unpack(root.write("a.zip", bytes), root / "out"),
                testing::ElementsAre(root / "out/sound"));
    EXPECT_FALSE(fs::exists(root / "out/damaged"));
    EXPECT_TRUE(hyZip::Reader().openZipFile(root.write("b.zip", "not an archive")));
}
