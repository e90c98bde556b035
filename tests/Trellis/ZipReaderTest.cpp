/*
 * Builds small archives with libzip, some of them damaged or hostile, and checks what
 * hyZip::Reader puts on disk. The helpers write an archive either stored, so that its bytes can be
 * found and altered, or deflated, so that a small file claims a large size. Most tests then go
 * through unpack, which expects no error: a bad entry is left out while the others are still
 * extracted. Only archives over the size bounds are refused as a whole.
 */
#include "Trellis/ZipReader.h"

#include "Support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <zip.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kContents = "solid bed";

// Stored, not deflated, so that a test can find the contents and damage them.
void writeArchive(const std::string& path, const std::vector<std::string>& names)
{
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE, nullptr);
    for (const std::string& name : names) {
        // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so it
        // must stay alive until then.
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
    std::vector<hyOS::Filename> extracted;
    // An entry that is skipped does not count as an error, so the message is empty even for the
    // damaged archives below.
    EXPECT_EQ(reader.unZipFiles(directory, extracted).message(), "");
    return extracted;
}

// Deflated: zeros pack about a thousand to one.
void writeZeros(const std::string& path, const std::vector<std::pair<std::string, size_t>>& files)
{
    // One buffer as long as the largest file serves them all, each taking as much as it needs. The
    // list must not be empty, because the maximum is dereferenced.
    const std::string zeros(std::max_element(files.begin(), files.end(),
                                             [](auto& a, auto& b) { return a.second < b.second; })
                                ->second,
                            '\0');
    // Truncates because several cases write to the same path, and the entries of the previous one
    // would otherwise remain.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, size] : files)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, zeros.data(), size, 0), 0);
    ASSERT_EQ(zip_close(archive), 0);
}

} // namespace

TEST(ZipReader, NothingIsWrittenOutsideTheDirectory)
{
    const TemporaryDirectory root;
    fs::create_directories(root / "out");
    // The link leads out of the target directory, so a name without any ".." can still escape
    // through it.
    fs::create_directory_symlink(root.path(), root / "out/link");
    writeArchive(root / "a.zip", {"bed.stl", "../up", "a/../../up", "..\\up", root / "absolute",
                                  "link/through", "./parts//clip.stl"});

    // The absolute name, those with ".." and the one through the link are dropped. The "./" and
    // the doubled slash are merely tidied up.
    EXPECT_THAT(unpack(root / "a.zip", root / "out"),
                testing::ElementsAre(root / "out/bed.stl", root / "out/parts/clip.stl"));
    EXPECT_EQ(root.read("out/parts/clip.stl"), kContents);
    // Just the archive and "out". A file that escaped would be a third entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(root.path()), {}), 2);
}

TEST(ZipReader, DamageIsNotPassedOn)
{
    const TemporaryDirectory root;
    writeArchive(root / "a.zip", {"damaged", "sound"});
    std::string bytes = root.read("a.zip");
    // The first match belongs to "damaged", which was added first. One flipped bit keeps the
    // length but no longer fits the stored checksum.
    bytes[bytes.find(kContents)] ^= 1;

    EXPECT_THAT(unpack(root.write("a.zip", bytes), root / "out"),
                testing::ElementsAre(root / "out/sound"));
    EXPECT_FALSE(fs::exists(root / "out/damaged"));
    EXPECT_TRUE(hyZip::Reader().openZipFile(root.write("b.zip", "not an archive")));
}

// Each file may unpack to 1 MiB and fifty times its packed bytes, and all of them together to 1 MiB
// and fifty times the archive. Beyond that nothing is written; within it, nothing unpacks to more
// than it claims.
TEST(ZipReader, AnArchiveUnpacksToNoMoreThanItsBound)
{
    constexpr size_t kMiB = 1 << 20;
    const TemporaryDirectory root;
    const struct {
        std::vector<std::pair<std::string, size_t>> files;
        const char* refusal;
    } cases[] = {
        {{{"bed.obj", 1000}, {"zeros.bin", 3 * kMiB}}, "\"zeros.bin\" claims to unpack "},
        {{{"bed.obj", 1000}, {"a", kMiB}, {"b", kMiB}, {"c", kMiB}},
         "its files claim to unpack to 2098152 bytes in all, more than 50 times the archive"},
        {{{"bed.obj", 1000}, {"texture.png", kMiB}}, ""},
    };
    for (const auto& [files, refusal] : cases) {
        writeZeros(root / "bomb.zip", files);
        hyZip::Reader reader;
        ASSERT_FALSE(reader.openZipFile(root / "bomb.zip"));
        std::vector<hyOS::Filename> extracted;
        EXPECT_THAT(reader.unZipFiles(root / "out", extracted).message(),
                    testing::StartsWith(refusal));
        // An empty refusal marks the case that must succeed, with all its files extracted. In the
        // others not even the directory may appear.
        EXPECT_EQ(extracted.size(), *refusal ? 0 : files.size()) << refusal;
        EXPECT_EQ(fs::exists(root / "out"), !*refusal) << refusal;
        // The next case tests whether the directory exists, so it must start without one.
        fs::remove_all(root / "out");
    }

    // An entry that claims less than it holds is damaged, and never written past its claim.
    writeZeros(root / "a.zip", {{"liar", 3 * kMiB}, {"sound", 1000}});
    std::string bytes = root.read("a.zip");
    for (const std::string_view header : {"PK\x03\x04", "PK\x01\x02"}) {
        // The unpacked size is at offset 22 in a local header and at 24 in the central directory.
        // Each search finds the first header of its kind, which belongs to "liar".
        const size_t claimed = bytes.find(header) + (header[2] == 3 ? 22 : 24);
        // Both places now claim 16 bytes, so they agree with each other and pass the bounds. The
        // lie can only come out while unpacking.
        bytes.replace(claimed, 4, std::string("\x10\0\0\0", 4));
    }
    EXPECT_THAT(unpack(root.write("a.zip", bytes), root / "out"),
                testing::ElementsAre(root / "out/sound"));
    EXPECT_FALSE(fs::exists(root / "out/liar"));
}
