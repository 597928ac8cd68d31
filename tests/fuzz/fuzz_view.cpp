// A view file, read into a panel as the camera and light options and companion files are.
#include <cstdint>

#include "fuzz_support.h"
#include "ui/KxOGLPanelControl.h"

namespace {

// A panel with no context: reading a view file draws nothing.
class KxCPaperPanel : public KxOGLPanel::KxOGLPanelControl {
public:
    bool Make_Current() override { return true; }
    void Repaint() override {}
    int Width() const override { return 640; }
    int Height() const override { return 480; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxCPaperPanel panel;
    if (panel.Read_Modelview(orvane_fuzz::Input_File(data, size, ".view"))) {
        // What was read must be usable as a camera.
        volatile double m = panel.Modelview_Matrix()(0, 0) + panel.Projection_Matrix()(0, 0);
        (void)m;
    }
    return 0;
}
