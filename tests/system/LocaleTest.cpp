#include "CommandLine.h"

#include <clocale>

namespace {

// A locale that writes 0,5 for a half, as many users have.
constexpr const char* kCommaLocale = "de_DE.UTF-8";

bool isInstalled(const char* name)
{
    const locale_t locale = newlocale(LC_ALL_MASK, name, locale_t(0));
    if (!locale)
        return false;
    freelocale(locale);
    return true;
}

} // namespace

// Settings are read, and numbers written, the same way whatever the user's locale.
TEST_F(CommandLine, AJobIsTheSameInALocaleThatWritesDecimalCommas)
{
    ASSERT_TRUE(isInstalled(kCommaLocale)) << "set-up installs it";
    writeMesh("disc.stl", meshes::cylinder(1, 0.3, 200));
    const struct {
        std::string arguments;
        std::string written;
    } jobs[] = {
        {"output=job.gcode layer_height=0.15 sparse_infill_density=35", "job.gcode"},
        {"output=layers printer=dlp", "layers/layer-00005.png"},
    };
    for (const auto& [arguments, written] : jobs) {
        const Outcome plain = prepared("disc.stl " + arguments, "LC_ALL=C");
        const std::string expected = directory.read(written);
        const Outcome local =
            prepared("disc.stl " + arguments, std::string("LC_ALL=") + kCommaLocale);
        EXPECT_FALSE(expected.empty()) << written;
        EXPECT_TRUE(directory.read(written) == expected) << written;
        EXPECT_EQ(local.out, plain.out) << arguments;
    }
}
