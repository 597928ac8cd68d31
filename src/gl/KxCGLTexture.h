#pragma once
// Ownership of one OpenGL texture name: the name is deleted exactly once, by
// whoever holds it last. Holders need no GL entry points, only a current
// context when an owned name goes away.

namespace KxOGLExt {

class KxCGLTexture {
public:
    /// Owns nothing.
    KxCGLTexture() = default;
    /// Takes ownership of name (0 = nothing).
    explicit KxCGLTexture(unsigned int name) : m_Name(name) {}
    /// Deletes the owned name, if any.
    ~KxCGLTexture();
    /// Takes the other's name; the other is left owning nothing.
    KxCGLTexture(KxCGLTexture&& other) noexcept : m_Name(other.Release()) {}
    /// Deletes the owned name, then takes the other's; the other is left owning nothing.
    KxCGLTexture& operator=(KxCGLTexture&& other) noexcept;
    // Two owners of one name would delete it twice.
    KxCGLTexture(const KxCGLTexture&) = delete;
    KxCGLTexture& operator=(const KxCGLTexture&) = delete;

    /// The owned name, 0 when none.
    unsigned int Get() const { return m_Name; }
    /// Gives up ownership without deleting; returns the name.
    unsigned int Release();
    /// Deletes the owned name (unless it is name itself), then owns name.
    void Reset(unsigned int name = 0);

private:
    unsigned int m_Name = 0;
};

} // namespace KxOGLExt
