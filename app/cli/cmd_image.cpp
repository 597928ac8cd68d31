// orvane image: make a camouflage picture of a still model.
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "KxCViewCommand.h"
#include "KxCliCommon.h"
#include "KxMeterOutput.h"
#include "pipeline/driver/KxCOrvaneDriver.h"
#include "pipeline/driver/KxItemMeter.h"
#include "meter/KxMeterText.h"
#include "pipeline/driver/KxModelLoading.h"
#include "util/KxLimits.h"
#include "ui/KxCHeadlessPanel.h"

namespace KxCli {

namespace {

using namespace OrvaneImage;
using KxOGLPanel::KxCHeadlessPanel;

const std::vector<std::string> kOutput_Types = {".eps", ".svg", ".pdf", ".png", ".bmp"};

class KxCImageCommand : public KxCViewCommand {
public:
    explicit KxCImageCommand(CLI::App& app);
    int Run() override;

private:
    int Load(KxCOrvaneDriver& driver, KxCHeadlessPanel& view, KxCHeadlessPanel& light);
    int Generate_And_Save(KxCOrvaneDriver& driver);
    int Score(KxCOrvaneDriver& driver);
    void Show_Variants(const KxCOrvaneDriver& driver) const;

    std::string m_Model;
    int m_Best_Of = 1;
};

KxCImageCommand::KxCImageCommand(CLI::App& app)
    : KxCViewCommand(app, "image", "make a camouflage picture of a still model",
                     "Loads MODEL as a still model: centred, scaled to a largest side of 1, dropped onto the\n"
                     "ground; MODEL.view and MODEL_light.view beside it set the camera and the light. Runs the\n"
                     "five generation steps on the view and saves the picture; -v also prints the step timings.\n\n"
                     "The tracer is utils/potrace beside the program, else potrace on PATH.\n"
                     "Exit status: 0 success, 1 a step or the save failed (a picture of what was made is\n"
                     "still saved when only a step failed), 2 usage error, 3 unreadable model or view file.")
{
    Add_Positional("MODEL", "the model: OBJ, OFF, PLY, STL, OM, glTF, FBX, Collada, 3DS, MD2, MD3\nor another type Assimp reads", m_Model);
    Add_Value("-o", "OUT",
              "the picture (default: the model's name with .eps, here). By type:\n"
              ".eps, .svg, .pdf traced by potrace; .png, .bmp written directly.\n"
              "In the scene mode a traced type becomes OUT's name with .bmp.",
              "a file name", Store_Text(m_View.Out));
    Declare_View_Options("still-image", "the default: the whole\nmodel, centred, seen from the front");
    Declare_Assignments();
    Add_Resolution(m_View.Assignments);
    Add_Up_Axis("IOProp", m_View.Assignments);
    Declare_View_Saving();
    Declare_Score_Options();
    Add_Value("--best-of", "N",
              "make N variants from the seeds S, S + 1, ... (S: --seed), measure\n"
              "each and keep the one with the lowest adversary among those whose\n"
              "shape figure z is at least 2 (else the highest z), 1 .. " + std::to_string(kMax_Best_Of),
              "a whole number, 1 .. " + std::to_string(kMax_Best_Of),
              [this](const std::string& text) { return Parse_Whole(text, 1, kMax_Best_Of, m_Best_Of); }, "1");
}

// Opens the model in driver with its camera, light and assignments; Exit_Ok or the exit code.
int KxCImageCommand::Load(KxCOrvaneDriver& driver, KxCHeadlessPanel& view, KxCHeadlessPanel& light)
{
    driver.IOProp() = Still_Image_Options();
    if (const int code = Begin_Load(driver, view, light); code != Exit_Ok) return code;
    driver.OIParam().set_Best_Of(m_Best_Of);
    if (const KxCStatus read = driver.Read_OrvImage(&driver.IOProp(), m_Model); !read)
        return Fail(Model_Problem(m_Model, read.Reason()), Exit_Input);
    return End_Load(driver, view, light);
}

// Runs the generation (not in the scene mode) and saves the picture of the chosen mode.
int KxCImageCommand::Generate_And_Save(KxCOrvaneDriver& driver)
{
    const KxEnumOrvaneMode mode = m_View.Mode;
    KxCAppItem& item = *driver.AppItem();
    // On a terminal a bar follows the five steps; elsewhere the summary line is all.
    const bool bar = isatty(STDERR_FILENO) && mode != KxEnumOrvaneMode::Scene;
    if (bar)
        driver.set_Step_Handler([&driver](const std::string& step, int index) {
            if (index == 0) driver.ProgressBar_Init(step + "...", 0, 5, 0);
            else driver.ProgressBar_Update(step + "...", index);
        });
    const bool created = mode == KxEnumOrvaneMode::Scene || driver.ToolBarExecuBtn_Click();
    if (bar) driver.ProgressBar_Update(created ? "Made the picture" : "A step failed", 5);
    Show_Variants(driver);
    item.AppProp().set_Orvane_Mode(mode);
    std::string written;
    if (!driver.Save_Image(&item, m_View.Out, mode, &written)) return Fail("the picture was not saved", Exit_Failure);
    std::cout << "Wrote " << written << std::endl;
    if (!created) return Fail("a generation step failed; the picture shows what was made", Exit_Failure);
    return Exit_Ok;
}

int KxCImageCommand::Run()
{
    if (m_View.Out.empty()) m_View.Out = std::filesystem::path(m_Model).stem().string() + ".eps";
    if (const std::string error = Check_View_Options(kOutput_Types); !error.empty()) return Usage_Error(error);
    std::unique_ptr<KxCHeadlessPanel> view, light;
    if (!Create_Panels(view, light)) return Exit_Failure;
    KxCOrvaneDriver driver(Program_Folder(), *view, *light);
    if (const int code = Load(driver, *view, *light); code != Exit_Ok) return code;
    if (const int code = Save_Views(driver); code != Exit_Ok) return code;
    const int code = Generate_And_Save(driver);
    if (code != Exit_Ok || !Wants_Score()) return code;
    return Score(driver);
}

// One line per variant --best-of made, then the one kept and why.
void KxCImageCommand::Show_Variants(const KxCOrvaneDriver& driver) const
{
    const auto& variants = driver.Variants();
    if (m_Best_Of < 2 || variants.empty()) return;
    for (const KxCVariant& v : variants)
        std::cout << "Seed " << v.Seed << ": " << (v.Measured ? Meter_Line(v.Report) : "not made") << "\n";
    const int kept = driver.Kept_Variant();
    if (kept < 0) return;
    const KxCVariant& k = variants[kept];
    std::cout << "Kept seed " << k.Seed << ": "
              << (k.Report.Shape.Z >= Min_Kept_Shape_Z ? "the lowest adversary with shape z at least 2"
                                                        : "no variant reached shape z 2, the highest z")
              << std::endl;
}

// Measures the composed picture of the view just generated and shows the report.
int KxCImageCommand::Score(KxCOrvaneDriver& driver)
{
    KxCMeterReport report;
    if (const KxCStatus measured = Measure_Item(driver.AppItem(), report); !measured)
        return Fail(measured.Reason(), Exit_Failure);
    return Show_Meter_Report(*this, report, m_View.Json);
}

} // namespace

std::unique_ptr<KxCCommand> Add_Image_Command(CLI::App& app)
{
    return std::make_unique<KxCImageCommand>(app);
}

} // namespace KxCli
