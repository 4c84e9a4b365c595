#pragma once
// The median of a benchmark's measured rounds.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Qx::Bench {

inline double QxMedian(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace Qx::Bench
