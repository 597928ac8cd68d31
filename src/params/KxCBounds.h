#pragma once
// The numbers a bounded parameter takes, in one place for both of its users:
// its setter keeps every value within them, whoever calls it, and its
// descriptor refuses text outside them and shows them (KxCClassBuilder::Within).
#include <cmath>
#include <limits>
#include <type_traits>

#include "params/KxCRange.h"

namespace OrvaneImage {

struct KxCBounds {
    double Lowest = -std::numeric_limits<double>::infinity();
    double Highest = std::numeric_limits<double>::infinity();

    /// No upper bound.
    static constexpr KxCBounds At_Least(double lowest) { return {lowest, std::numeric_limits<double>::infinity()}; }
    /// No lower bound.
    static constexpr KxCBounds At_Most(double highest) { return {-std::numeric_limits<double>::infinity(), highest}; }

    /// v moved to the nearer bound when it lies beyond one; a value that is not a number
    /// changes nothing: the result is kept, the value before.
    template <class V>
    V Clamp(V v, V kept) const
    {
        if constexpr (std::is_floating_point_v<V>)
            if (std::isnan(v)) return kept;
        if (v < Lowest) return static_cast<V>(Lowest);
        if (v > Highest) return static_cast<V>(Highest);
        return v;
    }
    /// Each end of a range clamped as a number is.
    KxCRange Clamp(const KxCRange& v, const KxCRange& kept) const
    {
        return {Clamp(v.Minimum(), kept.Minimum()), Clamp(v.Maximum(), kept.Maximum())};
    }
};

} // namespace OrvaneImage
