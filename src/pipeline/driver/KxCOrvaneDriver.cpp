/*
 * Loads still models and manages the driver's lifetime and current item. Form_Init makes the
 * driver the global progress sink, remembering the sink it replaces, wires both panels' paint
 * handlers and loads the splat texture into the main view's context. A load builds a new item to
 * one side: Read_OrvImage calls Open_Still_Item, which uses Read_Subject, which calls
 * Create_AppItem and then Read_Model, which calls Create_MeshItem. Replace_AppItem swaps the new
 * item in only after every step succeeded, so a failed load leaves the current item as it was.
 * Every change of the current item first waits for the keyframe reader and runs what it posted,
 * and drops the old item with the main view's context current.
 */
#include "pipeline/driver/KxCOrvaneDriver.h"

#include <filesystem>

#include "mesh/KxCIOManager.h"
#include "mesh/KxCRenderInfo.h"
#include "pipeline/driver/KxModelLoading.h"
#include "params/KxParamMapping.h"
#include "util/AppGlobal.h"
#include "util/KxDebug.h"
#include "gl/KxOGL.h"
#include "render/JdTexture.h"

namespace OrvaneImage {

namespace fs = std::filesystem;

KxCOrvaneDriver::KxCOrvaneDriver(std::string app_path, KxOGLPanel::KxOGLPanelControl& main_view,
                                 KxOGLPanel::KxOGLPanelControl& light_view)
    : m_AppPath(std::move(app_path)), m_MainView(main_view), m_LightView(light_view)
{
}

// The order matters: the reader is joined before its posted calls are discarded, so it cannot post
// after the discard, and the main view is made current before the item and its GL textures go.
KxCOrvaneDriver::~KxCOrvaneDriver()
{
    // What a reader posted is for a front end that may be going too.
    if (m_Reader.joinable()) m_Reader.join();
    m_Posted.Discard();
    // The item deletes GL textures of the main view's context.
    m_MainView.Make_Current();
    mp_AppItem.reset();
    // Hands back the sink that Form_Init replaced, but only while this driver is still the global
    // one, so a later driver's registration stays in place.
    if (AppGlobal::g_Form == this) AppGlobal::g_Form = mp_Display;
}

void KxCOrvaneDriver::Form_Init()
{
    // On a repeated Form_Init, mp_Display keeps the earlier sink rather than this driver, which
    // would send progress back to itself.
    if (AppGlobal::g_Form != this) {
        mp_Display = AppGlobal::g_Form;
        AppGlobal::g_Form = this;
    }
    m_MainView.set_Paint_Handler([this] { OGLPanel_Paint(); });
    m_LightView.set_Paint_Handler([this] { OGLLightTrack_Paint(); });
    OGLLightTrack_Load();
    // The textures are created here, in the main view's context, where items bind them.
    m_MainView.Make_Current();
    Create_Textures({m_AppPath + "/data/circle.png"});
}

void KxCOrvaneDriver::Create_Textures(const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        auto texture = std::make_unique<JdImage::JdTexture>(file);
        // A picture without a bitmap is dropped, so the list holds only readable textures and may
        // be empty.
        if (texture->has_Bitmap()) m_TextureList.push_back(std::move(texture));
        else Throw_Debug_Msg("Form", "Create_Textures", "Read texture failed");
    }
}

std::unique_ptr<KxCAppItem> KxCOrvaneDriver::Create_AppItem(KxEnumAppMode mode)
{
    auto item = std::make_unique<KxCAppItem>();
    item->AppProp().set_App_Mode(mode);
    // Each item made here shares the driver's texture list; Adopt_AppItem relies on items being
    // made this way.
    item->Bind_Textures(m_TextureList);
    return item;
}

KxCStatus KxCOrvaneDriver::Read_Model(KxCAppItem* item, const KxCIOProp* io, const std::string& path,
                                      const KxMesh::KxCClipRequest& clip)
{
    if (!item || !io) return KxCStatus::Input("there is no item to read into");
    KxCMeshItem* mesh_item = nullptr;
    // Create_MeshItem nulls mesh_item first, so on failure nothing is added to the item.
    if (KxCStatus read = Create_MeshItem(path, io, KxEnumMeshType::Subject, mesh_item, clip); !read) {
        Throw_Debug_Msg("Form1", "Read_Model", "Read mesh obj file failed");
        return read;
    }
    item->Subjects().push_back(mesh_item);
    // The newly read mesh becomes current, and later steps work on it.
    item->set_CurMeshItem(mesh_item);
    return {};
}

KxCStatus KxCOrvaneDriver::Create_MeshItem(const std::string& path, const KxCIOProp* io, KxEnumMeshType type,
                                           KxCMeshItem*& item, const KxMesh::KxCClipRequest& clip)
{
    item = nullptr;
    if (!io) return KxCStatus::Input("there are no load options");
    // Whether the current context offers VBOs is passed to the mesh loader.
    const bool vbo_offered = KxOGLExt::Has_VBO();
    std::unique_ptr<KxCAppMesh> mesh;
    if (KxCStatus read = Load_Model_Mesh(path, *io, vbo_offered, mesh, clip); !read) return read;
    // Only Subject gets Subject_Color; any other type gets Ground_Color. Alpha is always set to
    // 255.
    const KxCColor c = type == KxEnumMeshType::Subject ? Subject_Color : Ground_Color;
    mesh->get_RenderInfo()->set_Mesh_Color(c.r, c.g, c.b, 255);
    // item is set only after the mesh loaded, so every failure above leaves it null.
    item = new KxCMeshItem(mesh.release());
    item->MeshProp().set_File(path);
    // Keeps only the filename part, e.g. "/m/bunny.obj" gives "bunny.obj".
    item->MeshProp().set_Name(fs::path(path).filename().string());
    item->Update_MeshProp();
    return {};
}

void KxCOrvaneDriver::Active_AppItem(KxCAppItem* item)
{
    if (!item || !item->CurMeshItem()) return;
    const bool video = item->AppProp().App_Mode() == KxEnumAppMode::Orvane_Video;
    // The stamp grid's distance ratio is 0.05 in Orvane_Video mode and 0.1 in any other mode.
    item->AppParam().StampGrid().Filter().set_Distance_Ratio(video ? 0.05 : 0.1);
    for (KxCMeshItem* m : item->Subjects()) {
        // Each subject gets m_OVParam in video mode, and m_OIParam otherwise.
        if (video) OrvaneImage::Param_Sys2App(m_OVParam, m->MeshParam(), item->AppParam(), item->AppProp());
        else OrvaneImage::Param_Sys2App(m_OIParam, m->MeshParam(), item->AppParam(), item->AppProp());
    }
}

void KxCOrvaneDriver::Finish_Keyframe_Reading()
{
    // Joining first makes sure the reader's final post is queued, so it runs here.
    if (m_Reader.joinable()) m_Reader.join();
    m_Posted.Run_Posted();
}

void KxCOrvaneDriver::Replace_AppItem(std::unique_ptr<KxCAppItem> item)
{
    // Two unique_ptrs are equal only when both are null, and then nothing changes.
    if (item == mp_AppItem) return;
    // The reader of the current item's keyframes writes into its mesh; it ends first.
    Finish_Keyframe_Reading();
    m_MainView.Make_Current();
    mp_AppItem = std::move(item);
    // The picture was made for the old item's view; dropping it makes Shows_Picture false.
    m_Picture.reset();
    m_Show_Picture = false;
}

KxCStatus KxCOrvaneDriver::Read_Subject(KxEnumAppMode mode, const KxCIOProp* io, const std::string& path,
                                        std::unique_ptr<KxCAppItem>& item, const KxMesh::KxCClipRequest& clip)
{
    // item is cleared first, so every early return leaves it null.
    item.reset();
    // The reader of the current item's keyframes shares the mesh readers; it ends first.
    Finish_Keyframe_Reading();
    m_MainView.Make_Current();
    std::unique_ptr<KxCAppItem> read = Create_AppItem(mode);
    if (KxCStatus status = Read_Model(read.get(), io, path, clip); !status) return status;
    // Catches a read that reported success yet set no current mesh item.
    if (!read->CurMeshItem()) return KxCStatus::Input("cannot read '" + path + "'");
    item = std::move(read);
    return {};
}

void KxCOrvaneDriver::Adopt_AppItem(std::unique_ptr<KxCAppItem> item) { Replace_AppItem(std::move(item)); }

KxCStatus KxCOrvaneDriver::Open_Still_Item(const KxCIOProp& io, const std::string& path,
                                           std::unique_ptr<KxCAppItem>& item)
{
    if (KxCStatus read = Read_Subject(KxEnumAppMode::Orvane_Image, &io, path, item); !read) return read;
    KxCMeshItem* mesh_item = item->CurMeshItem();
    // Update_Mesh applies the importance-based vertex colouring just chosen.
    mesh_item->MeshProp().Render_Mode().set_VtxColor_Mode(KxEnumVColorMode::Importance_Smooth);
    mesh_item->Update_Mesh();
    Active_AppItem(item.get());
    return {};
}

KxCStatus KxCOrvaneDriver::Read_OrvImage(const KxCIOProp* io, const std::string& path)
{
    if (!io) return KxCStatus::Input("there are no load options");
    const fs::path p(path);
    // The type is checked before anything is read, so a wrong file never touches the current item.
    if (KxCStatus type = KxMesh::KxCIOManager::Readable_Type(path); !type) {
        Throw_Debug_Msg("Form1", "Read_OrvImage", "Invalid file type");
        return type;
    }
    std::unique_ptr<KxCAppItem> item;
    if (KxCStatus opened = Open_Still_Item(*io, path, item); !opened) return opened;
    Replace_AppItem(std::move(item));
    // The handler runs before the view files are read, so a view file overrides any framing the
    // handler does.
    if (m_Model_Loaded) m_Model_Loaded(*mp_AppItem->CurMeshItem()->Mesh());

    // For "/m/bunny.obj" the base is "/m/bunny", giving "/m/bunny.view" and "/m/bunny_light.view".
    const fs::path base = p.parent_path() / p.stem();
    if (Read_Companion_View(m_MainView, base.string() + ".view"))
        Throw_Debug_Msg("Form1", "Read_OrvImage", "Modelview setting loaded");
    if (Read_Companion_View(m_LightView, base.string() + "_light.view"))
        Throw_Debug_Msg("Form1", "Read_OrvImage", "Lighting setting loaded");
    return {};
}

} // namespace OrvaneImage
