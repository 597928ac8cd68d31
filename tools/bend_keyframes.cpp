// bend_keyframes: makes a keyframe animation of a still model by bending its upper part
// sideways, a little more in each keyframe, for videos of models that come without one (the
// video benchmark bends ../shared/models/armadillo.obj).
//
//   build/bin/bend_keyframes MODEL.obj OUT_DIR [KEYFRAMES] [DEGREES]
//
// Writes OUT_DIR/NAME_bent_0.obj ... NAME_bent_{K-1}.obj (the file's lines with only the
// positions changed) and OUT_DIR/NAME_bent.ov (three frames between keyframes; its camera
// file need not exist). Points above 40 % of the
// model's height turn about the z axis through that height's centre, by an angle growing
// from 0 at that height to DEGREES (default 35) x k / (K - 1) at the top.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct KxCPoint {
    double X, Y, Z;
};

/// The model's lines, with the positions of its "v" lines apart.
struct KxCObj {
    std::vector<std::string> Lines; ///< every line; a "v" line is replaced by the next point
    std::vector<KxCPoint> Points;
};

bool Read_Obj(const std::string& file, KxCObj& obj)
{
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("v ", 0) == 0) {
            std::istringstream v(line.substr(2));
            KxCPoint p{};
            if (!(v >> p.X >> p.Y >> p.Z)) return false;
            obj.Points.push_back(p);
        }
        obj.Lines.push_back(line);
    }
    return static_cast<bool>(in.eof()) && !obj.Points.empty();
}

/// Turns a point above the pivot about the z axis, the more the higher it lies.
KxCPoint Bent(KxCPoint p, double pivot, double top, double centre, double degrees)
{
    if (p.Y <= pivot) return p;
    const double a = degrees * M_PI / 180.0 * (p.Y - pivot) / (top - pivot);
    const double x = p.X - centre, y = p.Y - pivot;
    return {centre + std::cos(a) * x - std::sin(a) * y, pivot + std::sin(a) * x + std::cos(a) * y, p.Z};
}

bool Write_Keyframe(const KxCObj& obj, double degrees, const std::string& file)
{
    double lo = 1e300, hi = -1e300, x_lo = 1e300, x_hi = -1e300;
    for (const KxCPoint& p : obj.Points) {
        lo = std::min(lo, p.Y), hi = std::max(hi, p.Y);
        x_lo = std::min(x_lo, p.X), x_hi = std::max(x_hi, p.X);
    }
    const double pivot = lo + 0.4 * (hi - lo), centre = 0.5 * (x_lo + x_hi);
    std::ofstream out(file);
    out.precision(9);
    out << "# bent by bend_keyframes, " << degrees << " degrees at the top\n";
    std::size_t next = 0;
    for (const std::string& line : obj.Lines) {
        if (line.rfind("v ", 0) != 0) {
            out << line << "\n";
            continue;
        }
        const KxCPoint p = Bent(obj.Points[next++], pivot, hi, centre, degrees);
        out << "v " << p.X << " " << p.Y << " " << p.Z << "\n";
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: bend_keyframes MODEL.obj OUT_DIR [KEYFRAMES] [DEGREES]\n");
        return 2;
    }
    const int keys = argc > 3 ? std::atoi(argv[3]) : 10;
    const double degrees = argc > 4 ? std::atof(argv[4]) : 35.0;
    if (keys < 2 || keys > 1000) {
        std::fprintf(stderr, "bend_keyframes: KEYFRAMES must be 2 .. 1000\n");
        return 2;
    }
    KxCObj obj;
    if (!Read_Obj(argv[1], obj)) {
        std::fprintf(stderr, "bend_keyframes: cannot read the OBJ file '%s'\n", argv[1]);
        return 1;
    }
    const std::filesystem::path dir(argv[2]);
    const std::string name = std::filesystem::path(argv[1]).stem().string() + "_bent";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (int k = 0; k < keys; ++k)
        if (!Write_Keyframe(obj, degrees * k / (keys - 1), (dir / (name + "_" + std::to_string(k) + ".obj")).string())) {
            std::fprintf(stderr, "bend_keyframes: cannot write into '%s'\n", argv[2]);
            return 1;
        }
    std::ofstream ov(dir / (name + ".ov"));
    ov << name << "\n0\n" << keys - 1 << "\n0\n3\n" << name << ".view\n";
    return ov ? 0 : 1;
}
