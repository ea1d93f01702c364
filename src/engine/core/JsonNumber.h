#pragma once
// JsonNumber: a JSON number into a C++ number only when it fits. JSON numbers from outside
// data can be anything: converting 1e10 or 1.5e41 to an int, or 1e300 to a float, is undefined
// behaviour, and 99999999999 would wrap. FitsIn gives false for those (and for a fraction
// meant for a whole number, or a value that is no number at all), leaving the field as it was.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

class JsonNumber {
public:
    template <class T>
    static bool FitsIn(const nlohmann::json& v, T& out) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        using L = std::numeric_limits<T>;
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if constexpr (std::is_integral_v<T>) {
                if (u > static_cast<std::make_unsigned_t<T>>(L::max())) return false;
            }
            out = static_cast<T>(u);
            return true;
        }
        if (v.is_number_integer()) {
            const auto s = v.get<std::int64_t>();
            if constexpr (std::is_integral_v<T>) {
                if constexpr (std::is_unsigned_v<T>) {
                    if (s < 0 || static_cast<std::uint64_t>(s) > L::max()) return false;
                } else {
                    if (s < static_cast<std::int64_t>(L::min()) || s > static_cast<std::int64_t>(L::max())) return false;
                }
            }
            out = static_cast<T>(s);
            return true;
        }
        if (!v.is_number_float()) return false;
        const double d = v.get<double>();
        if (!std::isfinite(d)) return false;
        if constexpr (std::is_integral_v<T>) {
            // Compared as doubles: L::max() + 1 is exact as a power of two, L::max() may not be.
            if (d != std::trunc(d) || d < static_cast<double>(L::min()) || d >= 2.0 * static_cast<double>(L::max() / 2 + 1))
                return false;
        } else {
            if (std::fabs(d) > static_cast<double>(L::max())) return false;
        }
        out = static_cast<T>(d);
        return true;
    }
};

}  // namespace engine
