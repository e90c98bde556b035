// Owns the name of an OpenGL object. Its context must be current when it is made and destroyed.
#pragma once

namespace hyRen {

class Name {
public:
    enum class Kind { Buffer, Texture, FrameBuffer, RenderBuffer, Program };

    explicit Name(Kind kind);
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;
    ~Name();

    operator unsigned() const { return m_name; }

private:
    Kind m_kind;
    unsigned m_name = 0;
};

} // namespace hyRen
