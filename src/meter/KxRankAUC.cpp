/*
 * Computes the folded Mann-Whitney AUC by ranking both groups together, and computes the spread
 * the AUC would have by chance.
 */
#include "meter/KxRankAUC.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace OrvaneImage {

double Folded_AUC(const std::vector<double>& a, const std::vector<double>& b)
{
    const std::size_t na = a.size(), nb = b.size(), n = na + nb;
    if (na == 0 || nb == 0) return std::numeric_limits<double>::quiet_NaN();
    std::vector<double> all(a);
    all.insert(all.end(), b.begin(), b.end());
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&all](std::size_t i, std::size_t j) { return all[i] < all[j]; });
    // Sum of the ranks of a, tied values sharing the mean of their ranks.
    double rank_sum_a = 0.0;
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j < n && all[order[j]] == all[order[i]]) ++j;
        // Positions i to j-1 in sorted order hold equal values whose ranks run from i+1 to j, and
        // all of them get the mean; for example, i=2 and j=4 give 3.5 to both.
        const double midrank = 0.5 * static_cast<double>(i + 1 + j);
        for (std::size_t k = i; k < j; ++k)
            if (order[k] < na) rank_sum_a += midrank;
        i = j;
    }
    // Subtracting a's smallest possible rank sum leaves the count of pairs that a wins. Example:
    // a={3} and b={1,2} give rank 3, u=2, and AUC 1.
    const double u = rank_sum_a - 0.5 * static_cast<double>(na) * static_cast<double>(na + 1);
    const double auc = u / (static_cast<double>(na) * static_cast<double>(nb));
    return std::max(auc, 1.0 - auc);
}

double Chance_AUC_Sd(std::size_t n_a, std::size_t n_b)
{
    if (n_a == 0 || n_b == 0) return std::numeric_limits<double>::quiet_NaN();
    const double a = static_cast<double>(n_a), b = static_cast<double>(n_b);
    return std::sqrt((a + b + 1.0) / (12.0 * a * b));
}

} // namespace OrvaneImage
