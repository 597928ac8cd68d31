#pragma once
// Guards for the GL state a drawing pass changes: what they save on
// construction comes back on destruction, however the pass is left. The
// masks are the GL attribute bits (GL_..._BIT); holders need no GL entry points.

namespace KxOGLExt {

/// Saves the attribute groups in attribs (glPushAttrib) and the client groups in
/// client_attribs (glPushClientAttrib) for the life of the object. A stack whose
/// mask is 0 is left alone.
class KxCGLStateScope {
public:
    /// Pushes the client groups, then the attribute groups.
    explicit KxCGLStateScope(unsigned int attribs, unsigned int client_attribs = 0);
    /// Pops the attribute groups, then the client groups.
    ~KxCGLStateScope();
    KxCGLStateScope(const KxCGLStateScope&) = delete;
    KxCGLStateScope& operator=(const KxCGLStateScope&) = delete;

private:
    unsigned int m_Attribs;
    unsigned int m_Client_Attribs;
};

/// Saves the current matrix of the current matrix stack for the life of the
/// object; the same stack must be current when it ends.
class KxCGLMatrixScope {
public:
    /// Pushes the current matrix stack.
    KxCGLMatrixScope();
    /// Pops the current matrix stack.
    ~KxCGLMatrixScope();
    KxCGLMatrixScope(const KxCGLMatrixScope&) = delete;
    KxCGLMatrixScope& operator=(const KxCGLMatrixScope&) = delete;
};

} // namespace KxOGLExt
