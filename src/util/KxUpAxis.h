#pragma once
// Which way is up in a model file. The program works with +Y up (the ground
// is y = 0, the default camera looks along -Z); a model whose file has another
// up axis is turned on loading.
#include "util/KxMath.h"

namespace KxUtils {

/// The up axis of a model file. File: what the file, or its format, declares; +Y when it
/// declares none.
enum class KxEnumUpAxis { File = 0, Pos_Y = 1, Neg_Y = 2, Pos_Z = 3, Neg_Z = 4, Pos_X = 5, Neg_X = 6 };

/// p turned so that up (File counts as +Y) becomes +Y: a quarter or half turn about X for the
/// Y and Z axes (+Z up: the file's -Y, its front in a Z-up tool, faces +Z, the default
/// camera), about Z for the X axes. A rotation, so the winding of faces is kept.
inline Vec3d Turn_Up_To_Y(KxEnumUpAxis up, const Vec3d& p)
{
    switch (up) {
    case KxEnumUpAxis::Neg_Y: return Vec3d(p[0], -p[1], -p[2]);
    case KxEnumUpAxis::Pos_Z: return Vec3d(p[0], p[2], -p[1]);
    case KxEnumUpAxis::Neg_Z: return Vec3d(p[0], -p[2], p[1]);
    case KxEnumUpAxis::Pos_X: return Vec3d(-p[1], p[0], p[2]);
    case KxEnumUpAxis::Neg_X: return Vec3d(p[1], -p[0], p[2]);
    default: return p;
    }
}

} // namespace KxUtils
