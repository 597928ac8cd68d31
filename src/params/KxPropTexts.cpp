/*
 * Holds a label and a sentence for each property, keyed by class name and property name, and looks
 * them up by exact match. The keys are spelled as the Describe specializations spell their class
 * and entry names, such as KxCDecalParam and Radius_Ratio. Rows for the summary classes use those
 * class names as well. Sentences that several rows share are named constants, so one edit reaches
 * every row that uses them. Find_Prop_Text scans the fixed table in order and returns a pointer
 * into it, or nullptr.
 */
#include "params/KxPropTexts.h"

namespace OrvaneImage {

namespace {

// One table row: Class and Prop together form the lookup key, and Text is what Find_Prop_Text
// hands out. Text is brace-initialised from two strings, a short label and a sentence. Every
// member points to a string literal or a constant with static storage, so the rows, and any
// pointer returned to one, stay valid for the whole process.
struct KxCPropTextRow {
    // The class name exactly as spelled in code, such as "KxCRandSParam"; it is compared
    // case-sensitively.
    const char* Class;
    // Property names repeat across classes (Enabled, Rectangle, Inter_Frames, Up_Axis), so Prop
    // alone does not pick a row; only the pair with Class does.
    const char* Prop;
    // Find_Prop_Text returns the address of this member, so callers read the table's own object.
    KxCPropText Text;
};

// Sentences more than one property says.
const char* const kUnread = "Kept with the settings; nothing reads it.";
// Used by the Enabled rows of KxCBrkParam and KxCOIBrkParam. In classic mode the still-image
// mapping sets the breaker's Enabled from the summary's breaking Enabled, so the two switches
// share one sentence.
const char* const kCuts = "Cuts the outline into pieces, so that it cannot be followed.";
// Used by KxCAppProp's Orvane_Mode and KxCOIParam's Render_Mode, which Shared_Sys2App copies one
// into the other. KxCOVParam's Render_Mode row has a sentence of its own.
const char* const kRender_Mode =
    "What a picture shows: Orvane the camouflage, Develop every working layer, Scene the shaded model.";
// Shared by KxCDecalParam's Radius_Ratio and the Splat_Size of both summary sets. Shared_Sys2App
// copies Splat_Size into Radius_Ratio, and Shared_App2Sys copies it back truncated.
const char* const kSplat_Size = "The radius of a splat, in average edge lengths of the mesh.";
// Shared by the Inter_Frames rows of KxCAnimeProp, where the descriptor gives a getter only, and
// of KxCAIOProp, where it gives a setter too.
const char* const kFrames_Between = "The frames made between two keyframes.";
// Shared by KxCDGFilterParam's Enabled row and KxCDecalGParam's Filter row; an edit must fit both.
const char* const kSmall_Splats = "Leaves out splat pictures too small to be seen.";
// Shared by KxCSGFilterParam's Enabled row and KxCStampGParam's Filter row.
const char* const kClear_Band = "Thins out the stamps' splats close to the object.";
// Shared by KxCStampGParam's Perturb_DG and the Splat_Perturb rows of both summary sets, which
// Shared_Sys2App assigns into Perturb_DG and Shared_App2Sys reads back.
const char* const kSplat_Jitter = "Turns and shifts the splats inside each stamp; shifts are shares of the window's side.";
// Shared by KxCStampGParam's Perturb_SG and the Stamp_Perturb rows of both summary sets, the pair
// Shared_Sys2App and Shared_App2Sys copy between.
const char* const kStamp_Jitter = "Turns and shifts each stamp; shifts are shares of the window's side.";
// Used only by the Classic rows of KxCOIParam and KxCOVParam. The mapping functions read Classic
// to choose their branch but never set it.
const char* const kClassic =
    "The first version's pictures: stamps of single splats, seams left open, its own presets.";
// Shared by KxCImptSParam's Floor and both summaries' Floor. Composition_Sys2App writes the
// summary Floor into the importance floor when quilted and 0.0 when classic. Composition_App2Sys
// reads it back only for quilted summaries.
const char* const kFloor = "The least weight any visible part of the surface has: lit, flat parts still get splats.";
// Shared by KxCQuiltParam's Scale and both summaries' Background_Scale. Composition_Sys2App copies
// Background_Scale into the quilt's Scale only when Classic is off, and Composition_App2Sys reads
// it back on the same condition.
const char* const kBackground_Scale =
    "The size of the background's texture against the object's: 1 matches it, smaller lets the object stand out.";
// Shared by the Up_Axis rows of KxCIOProp and KxCAIOProp.
const char* const kUp_Axis = "Which way is up in the files opened: the file's own word, or one of six axes.";
// Shared by KxCDecalGParam's Perturb and KxCOIParam's Silhouette_Perturb. The still-image
// Param_Sys2App assigns the latter into M.DecalGrid().Perturb(), and Param_App2Sys copies it back.
const char* const kOutline_Jitter =
    "Turns and shifts the splats on the outline; shifts are shares of the object's diagonal.";

// By class, in the order the classes declare their properties. "Splat" is the user's word for
// what the code calls a decal; a splat grid is the picture of one splat, a window a square cut
// from the object's splats, a stamp a copy of a window laid on the background.
const KxCPropTextRow kTexts[] = {
    // Shared parts.
    {"KxCXFormParam", "Enabled", {"Enabled", "Turns and shifts each piece by a random amount within the limits below."}},
    {"KxCXFormParam", "Rotate_Factor", {"Turn", "How far each piece may turn at random, in degrees."}},
    {"KxCXFormParam", "Move_Factor",
     {"Shift", "How far each piece may shift at random, as a share of the size the setting above names."}},
    {"KxCFilterParam", "Enabled", {"Enabled", "Switches this step on."}},
    {"KxCLightParam", "Enabled", {"Enabled", "Computes this field and lets it weigh where splats go."}},

    // Sampling: where splats go.
    {"KxCSilhoParam", "Enabled", {"Enabled", "Gives the parts near the outline more splats."}},
    {"KxCSilhoParam", "Margin",
     {"Outline margin", "How far from edge-on, in degrees, a surface still counts as part of the outline."}},
    {"KxCSilhoParam", "Ratio",
     {"Outline band", "The width of the band inside the outline that gets more splats, as a share of the "
                      "distance from the outline to the object's deepest point."}},
    {"KxCShadeParam", "Enabled", {"Enabled", "Gives shaded parts more splats, following the light."}},
    {"KxCShadeParam", "Dot_Range",
     {"Shading thresholds", "Two limits on how directly the light falls on the surface (0 grazing, 1 head-on) that "
                            "split it into shadow, half light and full light."}},
    {"KxCShadeParam", "Dot_Value",
     {"Shading weights", "The importance of full light and of half light; shadow always counts fully."}},
    {"KxCImptSParam", "Density",
     {"Density", "How many splats a still picture places: more makes the object's pattern denser."}},
    {"KxCImptSParam", "Silhouette", {"Outline", "How the outline weighs where splats go."}},
    {"KxCImptSParam", "Shading", {"Shading", "How the light weighs where splats go."}},
    {"KxCRandSParam", "Density",
     {"Density", "The percentage of the vertex share below that a video frame places splats on."}},
    {"KxCRandSParam", "Vertex_Ratio",
     {"Vertex share", "The share of the mesh's vertices that may carry a splat at full density."}},
    {"KxCRandSParam", "Cur_Ratio", {"Share in use", "Density times the vertex share: the share of vertices in use."}},
    {"KxCRandSParam", "Radius_Ratio",
     {"Splat spacing", "The least distance between two splats of a video frame, in average edge lengths."}},
    {"KxCRandSParam", "Depth_Ratio",
     {"Depth tolerance", "How far behind the visible surface a splat may lie and still count as seen, as a share "
                         "of the model's diagonal."}},
    {"KxCRandSParam", "Ring_Size",
     {"Move reach", "How many rings of neighbouring vertices a splat may move across from one frame to the next."}},
    {"KxCRandSParam", "Respace",
     {"Keep spread", "A splat that moves too near another moves on to a free place, so frames keep their density."}},
    {"KxCImptSParam", "Floor", {"Least weight", kFloor}},
    {"KxCSampleParam", "Importance", {"Still pictures", "Where the splats of a still picture go."}},
    {"KxCSampleParam", "Random", {"Video frames", "Where the splats of a video frame go and how they move."}},

    // Splats.
    {"KxCDecalParam", "Number", {"Splats placed", "How many splats the last picture placed."}},
    {"KxCDecalParam", "Use_Jitter", {"Vary sizes", "Makes each splat randomly larger or smaller."}},
    {"KxCDecalParam", "Jitter_Range",
     {"Size variation", "The least and the most a splat's radius changes, as a share of it."}},
    {"KxCDecalParam", "Jitter_Scale", {"Sample factor", "A size factor drawn at random, as the next splat would get."}},
    {"KxCDecalParam", "Radius_Ratio", {"Splat size", kSplat_Size}},
    {"KxCDecalParam", "Radius_Scale", {"Drawn size", "A factor on every splat's radius when the splats are drawn."}},
    {"KxCDecalParam", "Texture_Scale",
     {"Texture scale", "A factor on the splat picture's size on the surface: above 1 shrinks the picture."}},
    {"KxCDecalParam", "Imptn_Range",
     {"Size by importance", "The factor on a still picture's splat radius at the least and at the most important "
                             "places."}},

    // Splat grids: the splats as pictures, the broken outline and the windows.
    {"KxCBrkParam", "Enabled", {"Enabled", kCuts}},
    {"KxCBrkParam", "Mag_Ratio",
     {"Cut threshold", "Outline points whose edge strength is at most this share of the strongest may be cut."}},
    {"KxCBrkParam", "Smpl_Ratio", {"Cut spacing", "The spacing of the cuts, as a share of the outline's length."}},
    {"KxCBrkParam", "Lnth_Ratio", {"Cut length", "The length of a cut, as a share of the cut spacing."}},
    {"KxCBrkParam", "Dist_Ratio",
     {"Cut depth", "How far a cut reaches into the object, as a share of the outline's length."}},
    {"KxCBrkParam", "Area_Ratio",
     {"Cut coverage", "A splat with at least this share of its ink on a cut is left out."}},
    {"KxCBrkParam", "Line_Thick", {"Cut width", "The width of a cut in pixels."}},
    {"KxCMultiResParam", "Layer", {"Window sizes", "How many window sizes are cut from the object, each twice the last."}},
    {"KxCMultiResParam", "Base_Ratio",
     {"Smallest window", "The side of the smallest window, as a share of the object's larger side."}},
    {"KxCMultiResParam", "Perturb",
     {"Window shift", "Shifts the windows off a regular grid at random; shifts are shares of the window's side."}},
    {"KxCDGFilterParam", "Enabled", {"Enabled", kSmall_Splats}},
    {"KxCDGFilterParam", "Thin_Aspect", {"Thin aspect", kUnread}},
    {"KxCDGFilterParam", "Thin_Ratio", {"Thin share", kUnread}},
    {"KxCDGFilterParam", "Area_Ratio",
     {"Least area", "A splat picture smaller than this share of the object's area is left out."}},
    {"KxCDecalGParam", "Gen_Texture",
     {"Make textures", "Makes a texture of each merged splat picture; without them the picture shows no splats."}},
    {"KxCDecalGParam", "Close_Seams",
     {"Close seams", "Pixels where splats meet belong to the blob beside them, and blobs are drawn over their "
                     "exact pixels: no hairline gaps."}},
    {"KxCDecalGParam", "Bdry_Ratio",
     {"Outline reach", "Splats closer to the outline than this share of the object's diagonal count as on the "
                       "outline."}},
    {"KxCDecalGParam", "Breaker", {"Outline breaking", "How the outline is cut into pieces."}},
    {"KxCDecalGParam", "Multi_Resolution", {"Windows", "The windows cut from the object's splats for the stamps."}},
    {"KxCDecalGParam", "Filter", {"Small splat filter", kSmall_Splats}},
    {"KxCDecalGParam", "Perturb", {"Outline jitter", kOutline_Jitter}},
    {"KxCMeshParam", "Sample", {"Sampling", "Where splats go on the surface."}},
    {"KxCMeshParam", "Decal", {"Splats", "The size of the splats."}},
    {"KxCMeshParam", "DecalGrid", {"Splat pictures", "The splats as pictures: the broken outline and the windows."}},

    // Stamps: the background.
    {"KxCSGFilterParam", "Enabled", {"Enabled", kClear_Band}},
    {"KxCSGFilterParam", "Distance_Ratio",
     {"Clear distance", "The mean width of the thinned band around the object, as a share of its diagonal."}},
    {"KxCStampGParam", "Base_Prob", {"Base chance", kUnread}},
    {"KxCStampGParam", "Perturb_SG", {"Stamp jitter", kStamp_Jitter}},
    {"KxCStampGParam", "Perturb_DG", {"Splat jitter", kSplat_Jitter}},
    {"KxCStampGParam", "Filter", {"Clear band", kClear_Band}},
    {"KxCQuiltParam", "Enabled",
     {"Enabled", "Quilts the background with patches of the object's own picture instead of stamps of splats."}},
    {"KxCQuiltParam", "Patch_Ratio", {"Patch size", "The side of a patch, as a share of the object's larger side."}},
    {"KxCQuiltParam", "Overlap_Ratio",
     {"Overlap", "How much a patch overlaps its neighbours, where the seam between them runs, as a share of it."}},
    {"KxCQuiltParam", "Source_Coverage",
     {"Patch on object", "The least share of a patch that lies on the object: below 1 patches reach over its rim."}},
    {"KxCQuiltParam", "Candidates", {"Patches compared", "How many patches of the object each tile is compared with."}},
    {"KxCQuiltParam", "Tolerance",
     {"Tolerance", "Any patch whose mismatch is within this share above the best one's may be taken."}},
    {"KxCQuiltParam", "Context_Weight",
     {"Object agreement", "How much a patch must agree with the object where the outline is to be hidden."}},
    {"KxCQuiltParam", "Band_Ratio",
     {"Blend band", "The width of the band inside the outline that the background may cover, as a share of the "
                    "object's larger side."}},
    {"KxCQuiltParam", "Outline_Share", {"Outline shown", "The share of the outline left to show, in pieces."}},
    {"KxCQuiltParam", "Outline_Period",
     {"Outline piece", "The length of one shown piece and the hidden stretch after it, as a share of the object's "
                       "larger side."}},
    {"KxCQuiltParam", "Gap_Ratio",
     {"Outline line", "The width of the line that marks the shown pieces of the outline, as a share of the "
                      "object's larger side."}},
    {"KxCQuiltParam", "Reuse_Weight",
     {"Reuse cost", "What taking a patch near one taken before costs, so that the background repeats no motif."}},
    {"KxCQuiltParam", "Density_Pull",
     {"Ink pull", "The share of tiles that take the patch bringing the background's ink nearest the object's."}},
    {"KxCQuiltParam", "Ink_Ratio", {"Ink share", "The background's ink asked for, as a share of the object's."}},
    {"KxCQuiltParam", "Scale", {"Texture scale", kBackground_Scale}},
    {"KxCStampGParam", "Quilt", {"Quilt", "How the background is quilted from the object's own picture."}},
    {"KxCAppParam", "StampGrid", {"Stamps", "How the background is filled with stamps."}},
    {"KxCAppParam", "Seed",
     {"Seed", "The seed every random step starts from: another seed makes another picture of the same view."}},
    {"KxCAppParam", "Fix_Rand",
     {"Repeatable", "Starts every random step from the same seed, so that the same settings make the same "
                    "picture."}},

    // What the view draws.
    {"KxCAppProp", "App_Mode", {"Kind", "A still picture or a video."}},
    {"KxCAppProp", "Orvane_Mode", {"Render mode", kRender_Mode}},
    {"KxCAppProp", "See_Through", {"Stamps over object", "Lays the stamps over the object too."}},
    {"KxCAppProp", "StampGrid_Cntr", {"Stamps", "How the stamps are drawn."}},
    {"KxCDecalGCntrProp", "Original", {"Unmerged", "Draws each splat's picture as made, before merging."}},
    {"KxCDecalGCntrProp", "Merged", {"Merged", "Draws the merged splat pictures, as the camouflage shows them."}},
    {"KxCDecalGCntrProp", "Grid", {"Content", "Draws the pictures' content."}},
    {"KxCDecalGCntrProp", "Rectangle", {"Rectangles", "Draws the pictures' rectangles."}},
    {"KxCDecalGCntrProp", "Boundary", {"Outlines", "Draws the pictures' outlines."}},
    {"KxCDecalGCntrProp", "Perturb", {"At jittered places", "Draws the pictures where the jitter moved them."}},
    {"KxCDecalGCntrProp", "Selected", {"Only one", "The index of the one picture to draw; -1 draws all."}},
    {"KxCWndGCntrProp", "Grid", {"Content", "Draws the windows' content."}},
    {"KxCWndGCntrProp", "Rectangle", {"Rectangles", "Draws the windows' rectangles."}},
    {"KxCWndGCntrProp", "Selected", {"Only one", "The index of the one window to draw; -1 draws all."}},
    {"KxCWndGCntrProp", "Layer", {"Only one size", "The window size to draw (0 the smallest); -1 draws all."}},
    {"KxCStampGCntrProp", "Grid", {"Content", "Draws the stamps' content."}},
    {"KxCStampGCntrProp", "Rectangle", {"Rectangles", "Draws the stamps' rectangles."}},
    {"KxCStampGCntrProp", "Perturb", {"At jittered places", "Draws the stamps where the jitter moved them."}},
    {"KxCStampGCntrProp", "Selected", {"Only one", "The index of the one stamp to draw; -1 draws all."}},
    {"KxCStampGCntrProp", "Layer", {"Only one size", "The stamp size to draw (0 the smallest); -1 draws all."}},
    {"KxCStampGCntrProp", "Perturb_DG", {"Jittered splats", "Draws the splats inside stamps where the jitter moved them."}},
    {"KxCRenderColorProp", "Line_Color", {"Line colour", "The colour of the wireframe."}},
    {"KxCRenderColorProp", "Point_Color", {"Point colour", "The colour of drawn vertices."}},
    {"KxCRenderColorProp", "Mesh_Color", {"Surface colour", "The colour of the solid surface."}},
    {"KxCRenderColorProp", "Alpha", {"Opacity", "The opacity of all three colours, 0 clear to 255 opaque."}},
    {"KxCRenderModeProp", "Line_Width", {"Line width", "The width of wireframe lines in pixels."}},
    {"KxCRenderModeProp", "Point_Size", {"Point size", "The size of drawn vertices in pixels."}},
    {"KxCRenderModeProp", "AABB", {"Bounding box", "Draws the box around the model."}},
    {"KxCRenderModeProp", "Light", {"Lit", "Shades the model by the light; off draws flat colours."}},
    {"KxCRenderModeProp", "Ring_Vertex", {"Vertex rings", kUnread}},
    {"KxCRenderModeProp", "Ring_Face", {"Face rings", kUnread}},
    {"KxCRenderModeProp", "Ring_Edge", {"Edge rings", kUnread}},
    {"KxCRenderModeProp", "Render_Mode", {"Style", "Solid, wireframe or points, or a solid with either over it."}},
    {"KxCRenderModeProp", "VtxColor_Mode",
     {"Colour by", "Colours the model by importance (where splats go), smoothed or not, or not at all."}},
    {"KxCSampleMaskProp", "Mask", {"Mask", "Draws the object's mask in the view."}},
    {"KxCSampleMaskProp", "Rectangle", {"Rectangle", "Draws the rectangle around the object."}},
    {"KxCSampleMaskProp", "Contour", {"Outline", "Draws the object's outline."}},
    {"KxCSampleMaskProp", "Break", {"Outline pieces", "Draws the pieces the breaking cut the outline into."}},
    {"KxCDecalCntrProp", "Decal", {"Splats", "Draws the splats on the surface."}},
    {"KxCDecalCntrProp", "Point2D", {"Centres in the view", "Draws each splat's centre in the view."}},
    {"KxCDecalCntrProp", "Point3D", {"Centres on the surface", "Draws each splat's centre on the surface."}},
    {"KxCDecalCntrProp", "Rectangle", {"Rectangles", "Draws each splat's rectangle in the view."}},
    {"KxCDecalCntrProp", "Boundary", {"Outlines", "Draws each splat's outline."}},
    {"KxCMeshProp", "Name", {"Name", "The model's file name."}},
    {"KxCMeshProp", "File", {"File", "The model's file."}},
    {"KxCMeshProp", "Edge_Number", {"Edges", "The edges of the working mesh."}},
    {"KxCMeshProp", "Vertex_Number", {"Vertices", "The vertices of the working mesh."}},
    {"KxCMeshProp", "Face_Number", {"Faces", "The faces of the working mesh."}},
    {"KxCMeshProp", "Render_Color", {"Colours", "The colours the model is drawn in."}},
    {"KxCMeshProp", "Render_Mode", {"Drawing", "How the model is drawn."}},
    {"KxCMeshProp", "Select_Mode", {"Pick", "What a pick in the view selects."}},
    {"KxCMeshProp", "Sample_Mask", {"Mask", "What the Develop mode draws of the object's mask."}},
    {"KxCMeshProp", "Decal_Cntr", {"Splats", "What the Develop mode draws of the splats."}},
    {"KxCMeshProp", "DecalGrid_Cntr", {"Splat pictures", "What the Develop mode draws of the splat pictures."}},
    {"KxCMeshProp", "WindowGrid_Cntr", {"Windows", "What the Develop mode draws of the windows."}},

    // The player and the options of opening.
    {"KxCAnimeProp", "Total_Keys", {"Keyframes", "The keyframes read."}},
    {"KxCAnimeProp", "Total_Frames", {"Frames", "The frames of the animation, keyframes and frames between them."}},
    {"KxCAnimeProp", "Inter_Frames", {"Frames between", kFrames_Between}},
    {"KxCAnimeProp", "Loop", {"Loop", "Play on from the first frame after the last."}},
    {"KxCAnimeProp", "Time_Interval", {"Pause", "The pause between two frames in milliseconds, from the next Play."}},
    {"KxCIOProp", "Centerize", {"Centre", "Moves the model's centre to the origin."}},
    {"KxCIOProp", "Normalize", {"Normalise", "Scales the model to a largest side of 1."}},
    {"KxCIOProp", "Use_VBO", {"Vertex buffers", "Keeps the mesh on the graphics card."}},
    {"KxCIOProp", "Gravity", {"Drop to ground", "Sets the model onto the ground."}},
    {"KxCIOProp", "Resolution",
     {"Resolution", "Working brings the mesh to the working edge length; Keep analyses it as read."}},
    {"KxCIOProp", "Working_Edge",
     {"Working edge", "The average edge length the mesh is brought to, as a share of its largest side."}},
    {"KxCIOProp", "Up_Axis", {"Up axis", kUp_Axis}},
    {"KxCAIOProp", "Inter_Frames", {"Frames between", kFrames_Between}},
    {"KxCAIOProp", "Up_Axis", {"Up axis", kUp_Axis}},

    // The summary sets.
    {"KxCOIBrkParam", "Enabled", {"Enabled", kCuts}},
    {"KxCOIBrkParam", "Degree",
     {"Degree", "How much of the outline is broken: the share of it hidden (classic: the cut length as a share "
                "of the spacing)."}},
    {"KxCOIBrkParam", "Gap",
     {"Outline line", "The width of the line that marks the outline left to show, as a share of the object's "
                      "larger side."}},
    {"KxCOIParam", "Render_Mode", {"Render mode", kRender_Mode}},
    {"KxCOIParam", "Density", {"Density", "How many splats cover the object: fewer hide it better."}},
    {"KxCOIParam", "Splat_Size", {"Splat size", kSplat_Size}},
    {"KxCOIParam", "Silhouette_Break", {"Outline breaking", "Cuts the outline into pieces."}},
    {"KxCOIParam", "Silhouette_Perturb", {"Outline jitter", kOutline_Jitter}},
    {"KxCOIParam", "Splat_Perturb", {"Splat jitter", kSplat_Jitter}},
    {"KxCOIParam", "Stamp_Perturb", {"Stamp jitter", kStamp_Jitter}},
    {"KxCOIParam", "Floor", {"Least weight", kFloor}},
    {"KxCOIParam", "Background_Scale", {"Background scale", kBackground_Scale}},
    {"KxCOIParam", "Difficulty",
     {"Difficulty", "Easy, Medium or Hard: fills density, breaking and jitter above at once."}},
    {"KxCOIParam", "Classic", {"Classic", kClassic}},
    {"KxCOIParam", "Best_Of",
     {"Best of", "How many variants Generate makes from consecutive seeds, keeping the one that hides best."}},
    {"KxCOVParam", "Render_Mode",
     {"Render mode", "What each played frame shows: Orvane makes the camouflage, Develop every working layer, Scene "
                     "only moves the shaded model."}},
    {"KxCOVParam", "Density", {"Density", "The percentage of the vertices that carry splats in a frame."}},
    {"KxCOVParam", "Splat_Size", {"Splat size", kSplat_Size}},
    {"KxCOVParam", "Splat_Perturb", {"Splat jitter", kSplat_Jitter}},
    {"KxCOVParam", "Stamp_Perturb", {"Stamp jitter", kStamp_Jitter}},
    {"KxCOVParam", "Floor", {"Least weight", kFloor}},
    {"KxCOVParam", "Background_Scale", {"Background scale", kBackground_Scale}},
    {"KxCOVParam", "Silhouette_Break", {"Outline breaking", "How much of the outline each frame hides."}},
    {"KxCOVParam", "Difficulty", {"Difficulty", "Easy, Medium or Hard: fills density and jitter above at once."}},
    {"KxCOVParam", "Classic", {"Classic", kClassic}},
};

} // namespace

// Scans kTexts from the first row and returns the address of the first row whose Class and Prop
// both equal the arguments. For example, ("KxCDecalParam", "Radius_Ratio") gives the row labelled
// "Splat size". There is no fallback to a base class: KxCSilhoParam's Enabled is found only
// through its own row, and KxCLightParam's Light, which has no row, gives nullptr. The pointer
// stays valid for the process, and each call costs time linear in the row count.
const KxCPropText* Find_Prop_Text(std::string_view cls, std::string_view prop)
{
    // The row's C string is turned into a string_view for each comparison, so the match is exact
    // and case-sensitive. A later row with the same pair would never be returned.
    for (const KxCPropTextRow& row : kTexts)
        if (cls == row.Class && prop == row.Prop) return &row.Text;
    // Returns nullptr when no row matches, which includes an empty class or property name, since
    // no row has an empty key.
    return nullptr;
}

} // namespace OrvaneImage
