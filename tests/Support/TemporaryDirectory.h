// A fresh directory for one test, deleted with all that it holds when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

class TemporaryDirectory {
public:
    // mkdtemp replaces the six X characters in place, so m_path must be writable here and holds
    // the real name only afterwards.
    TemporaryDirectory() : m_path(std::filesystem::temp_directory_path() / "layerdesk-test-XXXXXX")
    {
        if (!mkdtemp(m_path.data()))
            throw std::runtime_error("Cannot create " + m_path);
    }

    // A copy would delete the directory while the other object still used it.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    ~TemporaryDirectory()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    // Creates the file and the folders above it, and returns its path.
    std::string write(const std::string& name, std::string_view bytes) const
    {
        const std::filesystem::path file = *this / name;
        std::filesystem::create_directories(file.parent_path());
        // The flush belongs to the condition: without it, bytes still in the buffer could fail to
        // reach the file after the check had passed.
        if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush))
            throw std::runtime_error("Cannot write " + file.native());
        return file;
    }

    std::string read(const std::string& name) const
    {
        const std::ifstream file(*this / name, std::ios::binary);
        if (!file)
            throw std::runtime_error("Cannot read " + *this / name);
        // An empty file gives an empty string: inserting no characters sets only the fail bit of
        // this stream, which is not looked at.
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

private:
    std::string m_path;
};
