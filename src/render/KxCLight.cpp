#include "render/KxCLight.h"

#include "gl/KxCGLStateScope.h"
#include "gl/KxOGL.h"

namespace KxUtils {

void KxCLight::Update(const double m[16])
{
    m_Matrix = KxCMatrix4d(m);
    const Vec3d t(m[12], m[13], m[14]);
    // Column c of R^T is row c of R, i.e. (m[c], m[c+4], m[c+8]).
    for (int r = 0; r < 3; ++r) m_Light_Pos[r] = -(m[r * 4] * t[0] + m[r * 4 + 1] * t[1] + m[r * 4 + 2] * t[2]);
    m_Up_Vec = Normalized(Vec3d(m[1], m[5], m[9]));
    m_Light_Vec = Normalized(Vec3d(-m[2], -m[6], -m[10]));
}

void KxCLight::Render(const double view[16]) const
{
    const KxOGLExt::KxCGLStateScope state(GL_LIGHTING_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-1.0, 1.0, -1.0, 1.0, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The direction towards the light, turned into the view's eye space (column c of the
    // matrix's rotation is its image of object axis c).
    GLfloat towards[4] = {0, 0, 0, 0};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) towards[r] -= static_cast<GLfloat>(view[c * 4 + r] * m_Light_Vec[c]);
    // Lit, shaded and highlighted parts all stay below white, which a panel's background may be.
    const GLfloat white[4] = {1, 1, 1, 1}, dim[4] = {0.12f, 0.12f, 0.12f, 1}, shine[4] = {0.3f, 0.3f, 0.3f, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, towards);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, dim);
    // A highlight that shows at a glance where the light falls.
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, shine);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 24.0f);
    glColor3d(0.55, 0.55, 0.55);
    GLUquadric* sphere = gluNewQuadric();
    gluSphere(sphere, 1.0, 30, 30);
    gluDeleteQuadric(sphere);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

} // namespace KxUtils
