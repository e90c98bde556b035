// A shader's text, compiled and linked on the device.
#pragma once

#include "Render/Device/Name.h"
#include "Render/Shaders/Shader.h"

#include <map>

namespace hyRen {

class Program {
public:
    static constexpr int kUnused = -1;

    // Prints the compiler's messages if it fails.
    Program(const zoGR::Shader& shader, bool clipping);

    bool isLinked() const { return m_linked; }
    void use() const;

    // The location, or kUnused for an input that the program does not read.
    int findAttribute(const std::string& name) const;
    int findUniform(const std::string& name) const;

    // For the program in use. A colour is sent only when it differs from the one held.
    void set(int location, float value);
    void set(int location, const hyUtil::Color& color);
    void set(int location, const hyLinear::ProjMatrix& matrix);

private:
    void attach(unsigned stage, const std::string& text) const;

    Name m_name{Name::Kind::Program};
    bool m_linked = false;
    std::map<int, hyUtil::Color> m_colors; // by location
};

} // namespace hyRen
