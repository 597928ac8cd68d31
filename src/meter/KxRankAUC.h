#pragma once
// How well one number tells two groups apart: the Mann-Whitney area under the
// curve, folded so that chance is 0.5 whichever group is larger.
#include <vector>

namespace OrvaneImage {

/// The folded AUC of a against b: the share of pairs (x from a, y from b) with x > y,
/// ties counting one half (midranks), taken as max(AUC, 1 - AUC). 0.5: the groups are
/// indistinguishable by this number; 1.0: a threshold separates them. NaN when a group is empty.
double Folded_AUC(const std::vector<double>& a, const std::vector<double>& b);

/// The standard deviation of an AUC between groups of n_a and n_b values that do not differ
/// (before folding): sqrt((n_a + n_b + 1) / (12 n_a n_b)); NaN when a group is empty.
double Chance_AUC_Sd(std::size_t n_a, std::size_t n_b);

} // namespace OrvaneImage
