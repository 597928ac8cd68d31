#pragma once
// What a mesh is drawn with: colours, point and line sizes, shading, lighting
// and whether vertex colours replace the style's colour.
#include <array>

namespace KxMesh {

/// Colours, sizes and switches shared by every drawing style of a mesh.
class KxCRenderInfo {
public:
    enum COLOR_MODE { COLOR_INTERNAL = 0, COLOR_VERTEX = 1 };
    using RGBA = std::array<unsigned char, 4>;

    KxCRenderInfo() { set_Default_Info(); }
    virtual ~KxCRenderInfo() = default;
    /// Restores every field to its default.
    virtual void set_Default_Info();

    /// COLOR_VERTEX draws the mesh's vertex colours, COLOR_INTERNAL the style's own colour.
    COLOR_MODE get_Color_Mode() const { return m_Color_Mode; }
    /// Chooses vertex colours or the style's colour.
    void set_Color_Mode(COLOR_MODE m) { m_Color_Mode = m; }
    /// The GL shade model (GL_SMOOTH by default, or GL_FLAT).
    unsigned int get_Shade_Mode() const { return m_Shade_Mode; }
    /// Sets the GL shade model.
    void set_Shade_Mode(unsigned int m) { m_Shade_Mode = m; }
    /// Whether the mesh is lit; masks and importance images switch it off to draw flat values.
    bool get_Light_Mode() const { return m_Light_Mode; }
    /// Switches lighting on or off.
    void set_Light_Mode(bool on) { m_Light_Mode = on; }
    /// Point size in pixels of the point style.
    float get_Point_Size() const { return m_Point_Size; }
    /// Sets the point size in pixels.
    void set_Point_Size(float s) { m_Point_Size = s; }
    /// Line width in pixels of the wireframe style and the box.
    float get_Line_Size() const { return m_Line_Size; }
    /// Sets the line width in pixels.
    void set_Line_Size(float s) { m_Line_Size = s; }

    /// The colours of each style (solid mesh, wireframe, points, picked face, picked edge),
    /// RGBA bytes; each setter replaces all four channels.
    const RGBA& get_Mesh_Color() const { return m_Mesh_Color; }
    void set_Mesh_Color(unsigned char r, unsigned char g, unsigned char b, unsigned char a) { m_Mesh_Color = {r, g, b, a}; }
    const RGBA& get_Wire_Color() const { return m_Wire_Color; }
    void set_Wire_Color(unsigned char r, unsigned char g, unsigned char b, unsigned char a) { m_Wire_Color = {r, g, b, a}; }
    const RGBA& get_Vertex_Color() const { return m_Vertex_Color; }
    void set_Vertex_Color(unsigned char r, unsigned char g, unsigned char b, unsigned char a) { m_Vertex_Color = {r, g, b, a}; }
    const RGBA& get_Face_Color() const { return m_Face_Color; }
    void set_Face_Color(unsigned char r, unsigned char g, unsigned char b, unsigned char a) { m_Face_Color = {r, g, b, a}; }
    const RGBA& get_Edge_Color() const { return m_Edge_Color; }
    void set_Edge_Color(unsigned char r, unsigned char g, unsigned char b, unsigned char a) { m_Edge_Color = {r, g, b, a}; }
    /// The uniform colour in effect; each style copies its own colour here before drawing.
    const RGBA& get_Internal_Color() const { return m_Internal_Color; }
    /// Sets the colour in effect for the next draw.
    void set_Internal_Color(const RGBA& c) { m_Internal_Color = c; }

private:
    COLOR_MODE m_Color_Mode;
    unsigned int m_Shade_Mode;
    bool m_Light_Mode;
    float m_Point_Size;
    float m_Line_Size;
    RGBA m_Mesh_Color;
    RGBA m_Wire_Color;
    RGBA m_Vertex_Color;
    RGBA m_Face_Color;
    RGBA m_Edge_Color;
    RGBA m_Internal_Color;
};

} // namespace KxMesh
