#pragma once
// The camera of the OpenGL view as read at one moment: every generation step
// projects and unprojects with the stored viewport and matrices, whatever the
// GL matrices are when it runs.
#include <array>
#include <vector>

#include "util/KxCSingleton.h"

namespace KxUtils {

class KxCOGLProjector : public KxCSingleton<KxCOGLProjector> {
public:
    /// Reads viewport and projection unless Project_Locked, the model-view unless View_Locked.
    void Init_Project();
    /// Init_Project, then reads the depth buffer of the viewport (bottom row first).
    void Init_UnProject();
    /// Depth of window pixel (x, y); 0 when no depth was read. The pixel must lie in the viewport.
    float Depth(int x, int y) const;

    /// Object point to window coordinates (x, y in pixels, z depth in [0, 1]).
    void Project(double x, double y, double z, double out[3]) const;
    void Project(double x, double y, double z, double* wx, double* wy, double* wz) const;
    /// Window point to object space, with the depth read by Init_UnProject.
    void UnProject(double wx, double wy, double out[3]) const;
    /// Window point with the given depth to object space.
    void UnProject(double wx, double wy, double wz, double out[3]) const;
    void UnProject(double wx, double wy, double wz, double* x, double* y, double* z) const;

    /// The captured viewport (x, y, width, height) in window pixels.
    std::array<int, 4>& Viewport() { return m_Viewport; }
    /// The captured projection matrix, column-major.
    std::array<double, 16>& ProjectionMatrix() { return m_Projection; }
    /// The captured model-view matrix, column-major.
    std::array<double, 16>& ModelviewMatrix() { return m_Modelview; }
    /// While set, Init_Project keeps the captured viewport and projection: Generate sets it so
    /// that every step projects with the view the user pressed Generate on, whatever the steps
    /// draw in between; cleared when the generation ends.
    bool& Project_Locked() { return m_Project_Locked; }
    /// While set, Init_Project keeps the captured model-view matrix (set and cleared with
    /// Project_Locked).
    bool& View_Locked() { return m_View_Locked; }
    /// The depth read by Init_UnProject over the viewport, bottom row first.
    const std::vector<float>& Depth_Buffer() const { return m_Depth; }

private:
    std::vector<float> m_Depth;
    std::array<int, 4> m_Viewport{0, 0, 0, 0};
    std::array<double, 16> m_Projection{};
    std::array<double, 16> m_Modelview{};
    bool m_Project_Locked = false;
    bool m_View_Locked = false;
};

} // namespace KxUtils
