/*
 * Each constructor pushes its GL state and the destructor pops it, so scopes can nest.
 */
#include "gl/KxCGLStateScope.h"

#include "gl/KxOGL.h"

namespace KxOGLExt {

KxCGLStateScope::KxCGLStateScope(unsigned int attribs, unsigned int client_attribs)
    : m_Attribs(attribs), m_Client_Attribs(client_attribs)
{
    if (m_Client_Attribs != 0) glPushClientAttrib(m_Client_Attribs);
    if (m_Attribs != 0) glPushAttrib(m_Attribs);
}

KxCGLStateScope::~KxCGLStateScope()
{
    // Pops in the reverse of the push order: the attribute groups went on last, so they come off
    // first.
    if (m_Attribs != 0) glPopAttrib();
    if (m_Client_Attribs != 0) glPopClientAttrib();
}

KxCGLMatrixScope::KxCGLMatrixScope() { glPushMatrix(); }

KxCGLMatrixScope::~KxCGLMatrixScope() { glPopMatrix(); }

} // namespace KxOGLExt
