// The Python module orvane: load a model, make camouflage pictures of it as NumPy
// arrays, measure them and play videos, on the library's public header alone.
// A failure raises with the library's reason: ValueError for a bad argument,
// OSError for an input that cannot be read, RuntimeError for a failed step.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <memory>
#include <string>
#include <vector>

#include "orvane/orvane.h"

namespace py = pybind11;

namespace {

/// Raises the Python exception of the status's kind, with its reason; nothing when it is ok.
void Raise_If(const orvane::Status& status)
{
    // A status that tests true is ok and raises nothing.
    if (status) return;
    switch (status.code()) {
    // Usage errors become ValueError through pybind11's value_error.
    case orvane::Code::Usage: throw py::value_error(status.reason());
    case orvane::Code::Input: {
        // The OSError is put into Python's error indicator directly. error_already_set then makes
        // pybind11 hand that pending exception to the caller unchanged.
        PyErr_SetString(PyExc_OSError, status.reason().c_str());
        throw py::error_already_set();
    }
    // Every other code becomes RuntimeError, through pybind11's translation of std::runtime_error.
    default: throw std::runtime_error(status.reason());
    }
}

// Turns a text into the enum E with orvane::parse. On failure the ValueError lists every name from
// orvane::names<E>(), in the form "mode 'x': expected one of a, b, c".
template <class E>
E Parse(const std::string& text, const char* what)
{
    E value{};
    if (!orvane::parse(text, value)) {
        std::string known;
        // A comma goes before every name but the first.
        for (const std::string& n : orvane::names<E>()) known += (known.empty() ? "" : ", ") + n;
        throw py::value_error(std::string(what) + " '" + text + "': expected one of " + known);
    }
    return value;
}

/// The image as an array of height x width (x channels) bytes, a copy.
py::array_t<std::uint8_t> To_Array(const orvane::Image& image)
{
    // A one-channel image becomes a 2-D array, and anything more gets a third axis of channels.
    std::vector<py::ssize_t> shape{image.height, image.width};
    if (image.channels > 1) shape.push_back(image.channels);
    py::array_t<std::uint8_t> array(shape);
    // The new array is C-ordered, so the pixels are copied in the same row-major order they are
    // stored in.
    std::copy(image.pixels.begin(), image.pixels.end(), array.mutable_data());
    return array;
}

/// An array of height x width (grey) or height x width x 3 (RGB) bytes as an image.
orvane::Image To_Image(const py::array_t<std::uint8_t, py::array::c_style | py::array::forcecast>& array,
                       const char* what)
{
    // The c_style and forcecast flags have already turned the argument into a contiguous uint8
    // array. Only the shape is left to check, and any channel count other than 3 in a 3-D array is
    // refused.
    const bool grey = array.ndim() == 2, rgb = array.ndim() == 3 && array.shape(2) == 3;
    if (!grey && !rgb) throw py::value_error(std::string(what) + ": expected height x width or height x width x 3 bytes");
    orvane::Image image;
    image.height = static_cast<int>(array.shape(0));
    image.width = static_cast<int>(array.shape(1));
    image.channels = grey ? 1 : 3;
    // The bytes are copied, so the Image does not refer to NumPy's memory after the call.
    image.pixels.assign(array.data(), array.data() + array.size());
    return image;
}

/// A report as a dict (its JSON parsed), or None when it was not measured.
py::object Report_Dict(const orvane::Report& report)
{
    // A report whose status is not ok counts as not measured and gives None instead of raising.
    if (!report.status) return py::none();
    // The library's JSON text is parsed by Python's own json module, so the caller gets an
    // ordinary dict.
    return py::module_::import("json").attr("loads")(report.json());
}

// eye, center and up each become a three-element list, and the other fields are passed as they
// are.
py::dict Pose_Dict(const orvane::Pose& pose)
{
    py::dict d;
    d["eye"] = std::vector<double>(pose.eye, pose.eye + 3);
    d["center"] = std::vector<double>(pose.center, pose.center + 3);
    d["up"] = std::vector<double>(pose.up, pose.up + 3);
    d["fov"] = pose.fov;
    d["zoom"] = pose.zoom;
    d["view_file"] = pose.view_file;
    return d;
}

/// The context the module's calls use when none is given: made at the first call.
std::shared_ptr<orvane::Context> Default_Context()
{
    // The function-local static holds one context for the whole process. If making it fails,
    // Raise_If throws before the assignment, so the next call tries again.
    static std::shared_ptr<orvane::Context> context;
    if (!context) {
        auto made = std::make_shared<orvane::Context>();
        Raise_If(made->status());
        context = made;
    }
    return context;
}

std::shared_ptr<orvane::Context> Context_Or_Default(const std::shared_ptr<orvane::Context>& context)
{
    // A context given by the caller wins. Python's None arrives here as a null pointer and selects
    // the shared default.
    return context ? context : Default_Context();
}

orvane::View Make_View(int width, int height, double yaw, double pitch, const std::string& camera,
                       const std::string& light)
{
    orvane::View view;
    view.width = width;
    view.height = height;
    view.yaw = yaw;
    view.pitch = pitch;
    view.camera = camera;
    view.light = light;
    // The view is checked while the GIL is still held, so a bad value raises before any GL work
    // starts.
    Raise_If(orvane::check(view));
    return view;
}

// difficulty and mode arrive as text and are parsed into enums, so an unknown name raises
// ValueError listing the known ones. orvane::check then validates the whole set.
orvane::Options Make_Options(const std::string& difficulty, bool classic, unsigned int seed, const std::string& mode,
                             int best_of, const std::vector<std::string>& settings, bool score)
{
    orvane::Options options;
    options.difficulty = Parse<orvane::Difficulty>(difficulty, "difficulty");
    options.classic = classic;
    options.seed = seed;
    options.mode = Parse<orvane::Mode>(mode, "mode");
    options.best_of = best_of;
    options.settings = settings;
    options.score = score;
    Raise_If(orvane::check(options));
    return options;
}

orvane::LoadOptions Make_Load(const std::string& resolution, const std::string& up,
                              const std::vector<std::string>& settings)
{
    orvane::LoadOptions load;
    load.resolution = resolution;
    load.up = up;
    load.settings = settings;
    // As with the view and options, the load settings are checked before the slow load begins.
    Raise_If(orvane::check(load));
    return load;
}

/// A Python-side video: the library's, with the context it was opened in kept alive.
struct PyVideo {
    // context is declared before video, so it is destroyed after it: the video never outlives the
    // context it was opened in.
    std::shared_ptr<orvane::Context> context;
    orvane::Video video;
};

void Bind_Picture(py::module_& m)
{
    py::class_<orvane::Picture>(m, "Picture", "A camouflage picture with its object's mask, counts and times.")
        .def_property_readonly("image", [](const orvane::Picture& p) { return To_Array(p.image); },
                               "the picture, height x width x 3 bytes (RGB)")
        .def_property_readonly("mask", [](const orvane::Picture& p) { return To_Array(p.mask); },
                               "the object's mask, height x width bytes (255: object); empty in the scene mode")
        .def_property_readonly("seed", [](const orvane::Picture& p) { return p.seed; })
        .def_property_readonly("counts",
                               [](const orvane::Picture& p) {
                                   py::dict d;
                                   d["splats"] = p.counts.splats;
                                   d["splat_grids"] = p.counts.splat_grids;
                                   d["windows"] = p.counts.windows;
                                   d["stamps"] = p.counts.stamps;
                                   d["object_pixels"] = p.counts.object_pixels;
                                   return d;
                               })
        .def_property_readonly("times",
                               [](const orvane::Picture& p) {
                                   py::dict d;
                                   d["sample"] = p.times.sample;
                                   d["parameterize"] = p.times.parameterize;
                                   d["analyze"] = p.times.analyze;
                                   d["stamp"] = p.times.stamp;
                                   d["total"] = p.times.total;
                                   return d;
                               })
        .def_property_readonly("camera", [](const orvane::Picture& p) { return Pose_Dict(p.camera); })
        .def_property_readonly("light", [](const orvane::Picture& p) { return Pose_Dict(p.light); })
        .def_property_readonly("report", [](const orvane::Picture& p) { return Report_Dict(p.report); },
                               "the meter's figures when generate was asked to score, else None")
        .def(
            "save", [](const orvane::Picture& p, const std::string& file) { Raise_If(orvane::save(p, file)); },
            py::arg("file"), "Writes the picture as the file's type asks (.png, .bmp; .eps, .svg, .pdf traced).")
        .def("__iter__", [](const orvane::Picture& p) { return py::iter(py::make_tuple(To_Array(p.image), To_Array(p.mask))); },
             "image, mask = picture");

    // Frame derives from Picture here, so every Picture property and save also work on a frame.
    py::class_<orvane::Frame, orvane::Picture>(m, "Frame", "A frame of a camouflage video.")
        .def_readonly("index", &orvane::Frame::index)
        .def_readonly("seconds", &orvane::Frame::seconds)
        .def_readonly("carried", &orvane::Frame::carried, "share of the splats seen before that are still seen");
}

void Bind_Model(py::module_& m)
{
    // The shared_ptr holder lets Python objects and the module's own shared_ptrs, including the
    // default and PyVideo's, share ownership of one context.
    py::class_<orvane::Context, std::shared_ptr<orvane::Context>>(
        m, "Context", "A headless GL context and the state of a run; one thread uses it at a time.")
        .def(py::init([](const std::string& resources) {
                 auto context = std::make_shared<orvane::Context>(orvane::ContextOptions{nullptr, resources});
                 // A context whose status is not ok is never returned to Python; its failure is
                 // raised instead.
                 Raise_If(context->status());
                 return context;
             }),
             py::arg("resources") = "");

    py::class_<orvane::Model>(m, "Model", "A model loaded into a context.")
        .def_property_readonly("path", &orvane::Model::path)
        .def_property_readonly("vertices", [](const orvane::Model& model) { return model.info().vertices; })
        .def_property_readonly("faces", [](const orvane::Model& model) { return model.info().faces; })
        .def("__repr__", [](const orvane::Model& model) {
            return "<orvane.Model '" + model.path() + "', " + std::to_string(model.info().faces) + " faces>";
        });

    m.def(
        "load",
        [](const std::string& path, const std::string& resolution, const std::string& up,
           const std::vector<std::string>& settings, const std::shared_ptr<orvane::Context>& context) {
            // The options are built and checked before the GIL is released, since raising needs
            // the GIL.
            const orvane::LoadOptions load = Make_Load(resolution, up, settings);
            std::shared_ptr<orvane::Context> c = Context_Or_Default(context);
            orvane::Model model;
            {
                // The GIL is released only around the library call, which touches no Python
                // object, so other Python threads run during the load. It is taken back at the
                // block's end before the status is raised.
                py::gil_scoped_release free;
                model = orvane::load(*c, path, load);
            }
            Raise_If(model.status());
            return model;
        },
        py::arg("path"), py::kw_only(), py::arg("resolution") = "auto", py::arg("up") = "",
        py::arg("settings") = std::vector<std::string>{}, py::arg("context") = nullptr,
        "Reads a model file of any type the program reads, brought to its working resolution.");
}

void Bind_Generate(py::module_& m)
{
    // All arguments after model are keyword-only. The view and options are checked first, then the
    // picture is made without the GIL.
    m.def(
        "generate",
        [](const orvane::Model& model, int width, int height, double yaw, double pitch, const std::string& camera,
           const std::string& light, const std::string& difficulty, bool classic, unsigned int seed,
           const std::string& mode, int best_of, const std::vector<std::string>& settings, bool score) {
            const orvane::View view = Make_View(width, height, yaw, pitch, camera, light);
            const orvane::Options options = Make_Options(difficulty, classic, seed, mode, best_of, settings, score);
            orvane::Picture picture;
            {
                py::gil_scoped_release free;
                picture = orvane::generate(model, view, options);
            }
            Raise_If(picture.status);
            return picture;
        },
        py::arg("model"), py::kw_only(), py::arg("width") = 1024, py::arg("height") = 768, py::arg("yaw") = 0.0,
        py::arg("pitch") = 0.0, py::arg("camera") = "", py::arg("light") = "", py::arg("difficulty") = "easy",
        py::arg("classic") = false, py::arg("seed") = 1024u, py::arg("mode") = "orvane", py::arg("best_of") = 1,
        py::arg("settings") = std::vector<std::string>{}, py::arg("score") = false,
        "Makes a camouflage picture of the model, seen from yaw and pitch (degrees) or a camera file.");

    // This overload is registered first, so pybind11 tries it before the array form. A Picture
    // argument matches here and arrays fall through to the next overload.
    m.def(
        "score",
        [](const orvane::Picture& picture) {
            orvane::Report report;
            {
                py::gil_scoped_release free;
                report = orvane::score(picture);
            }
            Raise_If(report.status);
            return Report_Dict(report);
        },
        py::arg("picture"), "The meter's figures of a picture made by generate, as a dict.");
    m.def(
        "score",
        [](const py::array_t<std::uint8_t, py::array::c_style | py::array::forcecast>& image,
           const py::array_t<std::uint8_t, py::array::c_style | py::array::forcecast>& mask) {
            // Both arrays are converted, and their shapes checked, while the GIL is held. Only the
            // library's score runs without it.
            const orvane::Image p = To_Image(image, "image"), k = To_Image(mask, "mask");
            orvane::Report report;
            {
                py::gil_scoped_release free;
                report = orvane::score(p, k);
            }
            Raise_If(report.status);
            return Report_Dict(report);
        },
        py::arg("image"), py::arg("mask"),
        "The meter's figures of a picture (ink darker than middle grey) against its object's mask, as a dict.");
}

void Bind_Video(py::module_& m)
{
    py::class_<PyVideo>(m, "Video", "The frames of a camouflage video, made one by one as it is iterated.")
        .def_property_readonly("count", [](const PyVideo& v) { return v.video.count(); })
        .def("__len__", [](const PyVideo& v) { return v.video.count(); })
        .def("__iter__", [](PyVideo& v) -> PyVideo& { return v; })
        .def("__next__", [](PyVideo& v) {
            // StopIteration ends the Python for loop. Each further frame is made only when asked
            // for, in next().
            if (v.video.done()) throw py::stop_iteration();
            orvane::Frame frame;
            {
                py::gil_scoped_release free;
                frame = v.video.next();
            }
            Raise_If(frame.status);
            return frame;
        });

    m.def(
        "video",
        [](const std::vector<std::string>& inputs, int width, int height, double yaw, double pitch,
           const std::string& camera, const std::string& difficulty, bool classic, unsigned int seed,
           const std::vector<std::string>& settings, bool score, int first, int last,
           const std::shared_ptr<orvane::Context>& context) {
            // The video is returned by unique_ptr, so pybind11 takes ownership of it for the
            // Python object.
            auto v = std::make_unique<PyVideo>();
            // The context is stored before the video is opened, so it stays alive as long as this
            // object, even when it is the default.
            v->context = Context_Or_Default(context);
            const orvane::View view = Make_View(width, height, yaw, pitch, camera, "");
            // Videos always use the orvane mode and a single try (best_of 1); only the other
            // options come from the caller.
            const orvane::Options options = Make_Options(difficulty, classic, seed, "orvane", 1, settings, score);
            orvane::VideoOptions frames;
            frames.first = first;
            frames.last = last;
            {
                py::gil_scoped_release free;
                v->video = orvane::open_video(*v->context, inputs, {}, view, options, frames);
            }
            Raise_If(v->video.status());
            return v;
        },
        py::arg("inputs"), py::kw_only(), py::arg("width") = 1024, py::arg("height") = 768, py::arg("yaw") = 0.0,
        py::arg("pitch") = 0.0, py::arg("camera") = "", py::arg("difficulty") = "easy", py::arg("classic") = false,
        py::arg("seed") = 1024u, py::arg("settings") = std::vector<std::string>{}, py::arg("score") = false,
        py::arg("first") = 0, py::arg("last") = -1, py::arg("context") = nullptr,
        "Opens an animation (an .ov file, an animated model file, or keyframe files in order) as an iterator "
        "of frames.");

    m.def(
        "change",
        [](const orvane::Picture& before, const orvane::Picture& now) {
            orvane::Change c;
            // A failed comparison raises before the dict is built.
            Raise_If(orvane::change(before, now, c));
            py::dict d;
            d["flicker"] = c.flicker;
            d["coverage_swing"] = c.coverage_swing;
            d["motion"] = c.motion;
            return d;
        },
        py::arg("before"), py::arg("now"),
        "How a frame differs from the one before it: flicker, coverage swing and the motion figure.");
}

void Bind_Files(py::module_& m)
{
    m.def(
        "save",
        [](const py::array_t<std::uint8_t, py::array::c_style | py::array::forcecast>& image, const std::string& file) {
            // The array is converted and its shape checked before orvane::save runs.
            Raise_If(orvane::save(To_Image(image, "image"), file));
        },
        py::arg("image"), py::arg("file"),
        "Writes an array (height x width grey, or height x width x 3 RGB bytes) as .png or .bmp, whole or not at "
        "all.");
    // The library function is bound directly; pybind11's stl support converts its result.
    m.def("model_types", &orvane::model_types, "The model file types the program reads.");
}

} // namespace

PYBIND11_MODULE(orvane, m)
{
    m.doc() = "Camouflage pictures of 3D models: load, generate, score, video.";
    // ORVANE_VERSION is a value the build provides, the same one the desktop program reports.
    m.attr("__version__") = ORVANE_VERSION;
    // Picture and Frame are registered before the functions that return them are bound.
    Bind_Picture(m);
    Bind_Model(m);
    Bind_Generate(m);
    Bind_Video(m);
    Bind_Files(m);
}
