// A host for the resources library, with its directories in a temporary one: "installed" is the
// resource directory and "user" the application-support directory.
#pragma once

#include "Keel/OS/AppMain.h"
#include "Reflection/Database.h"
#include "Resources/LoaderService.h"
#include "Resources/Platform/DesktopImageIO.h"
#include "Resources/Resources.h"
#include "Support/CacheFixture.h"
#include "Support/TemporaryDirectory.h"
#include "Trellis/PropertyList/Reflection.h"
#include "Trellis/PropertyList/Value.h"
#include "Trellis/Services/Messages.h"
#include "Trellis/Services/Registry.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

// The default pixel is opaque, with three different colour bytes, so swapped channels would show
// in a comparison.
inline hy::Reference<zoRES::Byte4Image> filledImage(int width, int height,
                                                    hyImage::Byte4 pixel = {1, 2, 3, 255})
{
    auto image = hy::make<zoRES::Byte4Image>(width, height);
    std::fill_n(image->pixels(), image->pixelCount(), pixel);
    return image;
}

// A null image gives a readable text in place of bytes, so a failed comparison says what went
// wrong. The dimensions are not included: 2 by 3 and 3 by 2 images of one colour compare equal.
inline std::string bytesOf(const hy::Reference<hyImage::Image>& image)
{
    return image ? std::string(image->bytes(), image->bytes() + image->byteSize()) : "no image";
}

// GoogleTest allows one capture of standard output at a time, so these calls must not be nested.
// Failures reported inside the action end up in the returned text as well.
template <class Action>
std::string printedBy(Action action)
{
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name)
    {
        // Copied at once, because setenv may invalidate the pointer from getenv. The optional
        // keeps a variable that was empty apart from one that was not set.
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { m_previous ? setenv(m_name, m_previous->c_str(), 1) : unsetenv(m_name); }

private:
    // Kept as a pointer, so the name must outlive this object; string literals do.
    const char* m_name;
    std::optional<std::string> m_previous;
};

class ResourcesFixture : public CacheFixture {
protected:
    struct SandboxIO : zoRES::DesktopImageIO {
        explicit SandboxIO(const TemporaryDirectory& root) : root(root) {}

        std::wstring getResourceDirectory() override
        {
            return hyString::asIString(root / "installed");
        }
        std::wstring getAppSupportDirectory() override
        {
            return hyString::asIString(root / "user");
        }

        const TemporaryDirectory& root;
    };

    ResourcesFixture()
    {
        // This body runs after the members are initialised, so the service has already started by
        // the time these files appear. A test that needs them at startup must restart the service.
        std::filesystem::create_directories(root / "installed");
        std::filesystem::copy(built("Resources/Resources"), root / "installed/Resources");
    }

    static std::string built(const std::string& name)
    {
        // Follows the current runtime directory, so it finds the build's files only while that
        // setting is unchanged.
        return hyString::asUTF8(hyOS::AppMain::getInstance().getRuntimeDirectory()) + "/" + name;
    }

    static zoSupport::RunningService<zoRES::LoaderService> start()
    {
        zoRES::initialize();
        return zoSupport::addService<zoRES::LoaderService>();
    }

    std::wstring path(const std::string& name) const { return hyString::asIString(root / name); }

    std::string png(int width, int height)
    {
        const auto bytes = io.encodePNG(filledImage(width, height));
        return {bytes.begin(), bytes.end()};
    }

    // Installs a catalog of these paths and contents, made by the build's own packer.
    void pack(const std::string& name, const std::map<std::string, std::string>& files)
    {
        // Clears what an earlier call packed under this name, so old files do not slip into the
        // new catalog.
        std::filesystem::remove_all(root / name);
        for (const auto& [file, contents] : files)
            root.write(name + "/" + file, contents);
        const std::string command = "'" + built("tools/PackCatalog") + "' '" + root / name + "' '" +
                                    root / ("installed/" + name + ".kres") + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    void setScreenScale(double scale)
    {
        // The loader reads its scale from this dictionary in the registry.
        const auto capabilities = zoPLST::Value().set("screenScaleFactor", scale).item();
        registry.setKey("zo.NativeUI.deviceCapabilities",
                        zoRFL::Value::of(&database, capabilities));
    }

    // The order of the members matters. The root comes first because io refers to it, and the
    // published services must exist before start() creates the loader. Destruction runs backwards,
    // so the service goes before what it uses and the directory goes last.
    TemporaryDirectory root;
    SandboxIO io{root};
    zoRFL::Database database;
    zoSupport::Broadcaster broadcaster;
    zoSupport::Registry registry;
    zoSupport::Published<zoRES::ImageIO> publishedIO{io};
    zoSupport::Published<zoSupport::Broadcaster> publishedBroadcaster{broadcaster};
    zoSupport::Published<zoSupport::Registry> publishedRegistry{registry};
    zoSupport::RunningService<zoRES::LoaderService> service = start();
    // Bound once, to the first service's loader; resetting or replacing the service does not
    // update it.
    zoRES::Loader& loader = *service->get();
};
